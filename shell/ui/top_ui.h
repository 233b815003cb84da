#pragma once

#include <cstdint>
#include <deque>
#include <functional>

#include "engine/base/geometry.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace PlanTable {
struct LevelHP;
}

/// The status bar at the top of the game: coins, premium currency, combat power, name and level, the experience bar,
/// the buttons to the attribute, ranking and sign-in pages, the server notice and the premium advert, and the item
/// icons that fly to their counters. It is part of the UI root and registers itself as UIManager::UIType::TopUI.
/// `<TopUI/>` on the bar's node, whose parent holds "mainBtnGroup".
class TopUI final : public engine::Component {
public:
    static constexpr int32_t kPoolSize = 1000;
    static constexpr int64_t kMostPerCall = 150;
    static constexpr int64_t kMostInFlight = 900;
    /// Coin gains fly one icon for every (stage + this) coins.
    static constexpr int32_t kCoinThinning = 5;
    static constexpr float kBurstRange = 350;
    static constexpr float kBurstSeconds = 1;
    static constexpr float kFlightSeconds = 1;
    static constexpr int kFlightPoints = 150;
    static constexpr float kLevelBarSeconds = 0.5F;

    /// Null until the bar wakes.
    static inline TopUI* instance = nullptr;
    /// Icons between their request and their arrival.
    static inline int64_t maxCnt = 0;

    /// The four texts afresh from the record.
    void Show();
    /// Tweens the experience bar to the record's share of its level.
    void LevelShow();
    void FlashBattleCount();
    /// Flies icons of the item from the middle of the icon layer to its counter or the bag. `endInvoke` runs once
    /// for each icon that arrives. An item without a catalogue row or an icon flies nothing and counts nothing.
    void GoodsAnimation(int32_t itemId, int64_t cnt, std::function<void()> endInvoke = {});
    /// How many icons a gain of `cnt` flies now, within the limits.
    static int64_t IconCount(int32_t itemId, int64_t cnt, int32_t curMap);

    /// Plays the level-up frames once, looping until the last frame parks the object again, at `position` on the
    /// screen, over the fighters.
    void LevelUpEffect(engine::Vec2 position);

    /// Readies one icon of the item in the middle of the icon layer and bursts it out to a random place; once there,
    /// `end` gets it and the world position of the item's counter or the bag. Null, and nothing made, for an item
    /// without a catalogue row or an icon.
    engine::Node* getItemFlyImage(const std::function<void(engine::Node& icon, engine::Vec2 target)>& end,
                                  int32_t itemId);
    /// An idle item icon (`gold`), or an idle effect object over the battle, or a new one.
    engine::Node* getFlyImage(bool gold = true);
    /// Parks the object far off the screen, its frames stopped, and queues it again.
    void releaseFlyImage(engine::Node& fly, bool gold = true);
    size_t IdleIcons() const { return flyImgList.size(); }
    size_t IdleEffects() const { return flyBatleImgList.size(); }

private:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    engine::Routine MakeIcons();
    void Bind(const char* child, std::function<void()> action);
    void PremiumAdvert();
    /// Under `parent`, or under the icon layer.
    engine::Node* MakeIcon(engine::Node* parent = nullptr);

    engine::Handle<engine::Text> goldVal, battleCnt, diamondCnt, roleNameText;
    engine::Handle<engine::Image> expBarVal;
    engine::Handle<engine::Node> flyContent, goldCollection, diamonCollection, packagePosition;
    int32_t oldLevel = 0;
    const PlanTable::LevelHP* oldCnf = nullptr;
    std::deque<engine::Handle<engine::Node>> flyImgList;
    std::deque<engine::Handle<engine::Node>> flyBatleImgList;
    bool adInfoShown_ = false;
};
