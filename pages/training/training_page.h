#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "foundation/tasks/task_helper.h"
#include "net/records/attribute.h"
#include "net/records/training.h"
#include "pages/training/training_rules.h"

namespace engine {
class Node;
class Text;
class Toggle;
}  // namespace engine

/// The training page, "strengthBody/exercisePage", opened by the bottom bar's "strengthBtn": the fifteen exercises in
/// their groups, which the player unlocks and picks one of to train; the tick that trains it every ten seconds for the
/// whole run, shown or not; the totals that training gives; and the switch to the meridian chart on "jingMaiInfo".
/// What it made up for the time the game was closed, it makes up once, when the game starts.
class StrengthBody final : public engine::Component {
public:
    /// The tip grows from this scale as it rises.
    static constexpr float initSize = 0.3F;
    static constexpr float kTipGrowSeconds = 0.5F;
    static constexpr float kTipFadeDelay = 0.6F;
    static constexpr float kTipFadeSeconds = 0.3F;
    static constexpr float kTipRise = 100;
    static constexpr float kTipRiseSeconds = 1;
    /// A press held this long is taken for reading the details, not for a tap.
    static constexpr double kHoldSeconds = 0.5;
    static constexpr const char* kTrainingTitle = "练功加成";
    static constexpr const char* kMeridianTitle = "经脉加成";
    static constexpr const char* kToMeridians = "经脉";
    static constexpr const char* kToTraining = "练功";

    /// One training tick of `times` events, for the exercise being trained, and what it shows.
    void FlashSlotState(int32_t times);
    /// Fills the totals with what training gives, while the page is shown.
    void FlashLianGongAttribute();
    /// The details of an exercise: what it gives at its level.
    void ShowAttribute(const Data::KongFuInfo& info);
    void HideAttribute();
    /// Fills the totals list of the training page `page` with `totals`, or says that there are none.
    static void ShowTotals(const Data::Attribute& totals, const engine::Node& page);
    /// The card of an exercise; null for one that the list does not show.
    engine::Node* SlotOf(int32_t kind) const;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    /// The cards of every group, made once.
    void FlashLianGong();
    void SetUpSlot(engine::Node& slot, const PlanTable::LianGong& kind, size_t group);
    /// Binds a card to what its exercise allows now: unlocking while it is locked, then training and its details.
    void BindSlot(engine::Node& slot, const PlanTable::LianGong& kind, size_t group);
    void DrawSlot(engine::Node& slot, int32_t kind);
    void AskUnlock(const PlanTable::LianGong& kind, size_t group);
    void AskTrain(const PlanTable::LianGong& kind);
    /// Whether the exercise was unlocked in this run, after the cards were made.
    bool UnlockedNow(int32_t kind) const { return unlockedNow_.contains(kind); }
    void MarkSelected();
    void Show(const Pages::Training::Outcome& outcome, bool tip);
    void PlayTip(std::string text);
    void SwitchMeridians(bool on);
    /// Whether the press that ends in this tap was held to read the details.
    bool WasHeld() const;

    engine::Handle<engine::Node> lianGongDetail, lianGongTotalAttribute, lastOnObj;
    engine::Handle<engine::Node> kongfuList, jingMaiInfo;
    engine::Handle<engine::Text> expTip, attributeTitle, switchText;
    engine::Handle<engine::Toggle> jingMaiBtn;
    std::vector<Pages::Training::Group> lianGongGroup;
    std::map<int32_t, engine::Handle<engine::Node>> slotMap;
    std::set<int32_t> unlockedNow_;
    TaskHelper::Cell tick_;
    double pressedAt_ = 0;
    double releasedAt_ = 0;
    bool init = false;
};
