#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/battle/battle_manager.h"
#include "core/battle/store_player.h"
#include "core/battle/task_timers.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "foundation/screen/progress_bar_invoker.h"

namespace engine {
class AudioSource;
class Image;
class Text;
}  // namespace engine

namespace battle {

/// The battle drawn on the battle page's nodes (the template "battle/battlePage") over the stage's own scenery:
/// fighters from "battle/big", effects on pooled "fly/fly" images, rising texts from "fly/bloodHit" and
/// "fly/skillText". Everything it makes is pooled, so a long battle adds no nodes.
///
/// The layers, from the back: the scenery; the fighters' figures, by depth; their names and bars, in the same order,
/// over every figure; the health bars of the page; then the effects, and the rising texts over them.
class BattleScreen final : public BattleView {
public:
    /// `page` holds the paths of the template.
    explicit BattleScreen(engine::Node& page);

    std::unique_ptr<FighterView> NewFighterView() override;
    engine::Vec2 FieldSize() const override;
    bool Shown() const override;
    void ShowMapName(int32_t stage, const std::string& name) override;
    void SetBossButton(std::function<void()> action) override;
    void ShowHpBar(Bar bar, float from, float to, const std::string& text) override;
    void SetBarShown(Bar bar, bool shown) override;
    void ShowBuffList(Bar bar, const std::vector<std::string>& names) override;
    void ShowRevival(float seconds, const std::string& text) override;
    void HideRevival() override;
    void PlayEffect(const std::string& atlas, engine::Vec2 at, engine::Vec2 to, float flight_seconds,
                    std::function<void(bool)> done) override;
    int StartLoopingEffect(const std::string& atlas, engine::Vec2 at) override;
    void MoveEffect(int effect, engine::Vec2 to) override;
    void EndEffect(int effect) override;
    void ShowItems(const std::vector<std::shared_ptr<Data::GameItem>>& items, const std::string& title) override;

    // The effect images, pooled and never destroyed.

    /// An idle image, turned back to `zeroQuaternion`, or a new one of "fly/fly" under the effects, beneath the texts.
    engine::Node& getFlyImage();
    /// Stops what the image plays, parks it off the field and gives it back to the pool.
    void releaseFlyImage(engine::Node& image);
    /// How many images wait in the pool.
    size_t IdleFlyImages() const { return effect_pool_.size(); }
    /// The turn of an image taken from the pool: none.
    static constexpr engine::Quaternion zeroQuaternion{0, 0, 0, 0};

    // For the fighters' looks.

    /// A point of the field on the screen.
    engine::Vec2 ToScreen(engine::Vec2 field_point) const;
    /// The rising texts of one fighter: how many are afloat, and where the next one goes.
    struct TextLanes {
        int afloat = 0;
        size_t next = 0;
        /// Its healing afloat, which the next healing of the same word adds to while it rises: the word and the sum
        /// shown.
        engine::Node* heal = nullptr;
        std::string heal_word;
        int64_t heal_sum = 0;
    };

    /// A rising text whose lower edge starts at a point of the screen, beside those still rising from the same fighter
    /// where there is room; none while more than kTextsAfloat are afloat. In a crowd (Crowded) it is also none while
    /// too many rise from that fighter, or where it would cover a text afloat, and healing is drawn smaller, a few at a
    /// time over the field. The whole rise stays on the field: within the screen's sides and below the health bars. The
    /// text risen, or null.
    engine::Node* RiseText(const std::string& text, TextTone tone, engine::Vec2 at, bool critical,
                           const std::shared_ptr<TextLanes>& lanes);
    /// A fighter's healing of `amount` after `word` ("+N", or the word and "+N") rising as RiseText's do; in a crowd,
    /// while the fighter's last healing of the same word rises, it adds to that one's sum instead.
    void RiseHeal(std::string_view word, int64_t amount, engine::Vec2 at, const std::shared_ptr<TextLanes>& lanes);
    /// A skill's name that rises sideways with its lower edge starting at `at`, a name's height or two higher where
    /// that is clear of the texts afloat, kept on the field in the same way. In a crowd, none where no height is clear.
    void SideText(const std::string& name, engine::Vec2 at, bool leftward);
    /// A fighter's name label, which the rising numbers keep clear of while it shows.
    void KeepClear(engine::Node& label);
    void PlaySound(std::string_view clip, float volume);
    engine::Node& Field() const { return *field_; }

    /// No new hit text starts while more than this many float.
    static constexpr int kTextsAfloat = 200;
    /// Seconds that a text takes to rise.
    static constexpr float textFloatTimeDuration = 1;
    /// Seconds that a hit text takes to grow to its size: half its rise.
    static constexpr float shakeTextDuration = textFloatTimeDuration / 2;
    /// Two fifths of the rise; no text is timed by it.
    static constexpr float yTextDuration = textFloatTimeDuration * 2 / 5;
    /// The scale that a critical hit's text grows to, and any other hit text.
    static constexpr float criticalSize = 3;
    static constexpr float normalSize = 2;
    /// Hit texts always show: nothing turns them off.
    static constexpr bool showHitText = true;
    /// A field with more fighters than this is a crowd: there, the texts of late stages' hordes, hundreds a second,
    /// would cover one another until none could be read, so only those with room rise. With fewer, every text rises.
    static constexpr int kCrowd = 20;
    /// In a crowd, at most this many from one fighter, so that each can be read.
    static constexpr int kTextsPerFighter = 3;
    /// In a crowd, healing afloat at once over the whole field: a crowd regenerating every second would bury the blows.
    static constexpr int kHealsAfloat = 6;
    /// Whether more than kCrowd fighters stand on the field.
    bool Crowded() const;

    /// Fighters lower on the field are drawn over those above them, and their names and bars in the same order; a
    /// fighter's names and bars follow its figure. Run every frame.
    void SortByDepth();

private:
    struct HpBar {
        engine::Node* node = nullptr;
        engine::Image* down = nullptr;
        engine::Image* up = nullptr;
        engine::Image* val = nullptr;
        engine::Text* text = nullptr;
        engine::Node* buffs = nullptr;
    };

    HpBar& BarOf(Bar bar) { return bar == Bar::MainRole ? main_bar_ : monster_bar_; }
    /// A text afloat, with the size it grows to and where its rise ends.
    struct Afloat {
        engine::Node* node = nullptr;
        engine::Vec2 size;
        engine::Vec2 end;
    };

    /// Where a node taken from a pool stands among its layer's children.
    enum class Stand {
        /// Over all of them: a text that rises.
        OnTop,
        /// Made under all of them, and left in its place when taken again: an effect, under the texts afloat.
        Beneath,
    };
    /// A node of the pool, or a new one of the template in `layer`.
    static engine::Node& Take(std::deque<engine::Node*>& pool, const char* prefab, engine::Node& layer,
                              Stand stand = Stand::OnTop);
    static engine::Node& Make(const char* prefab, engine::Node& layer);
    /// A text of the template that is never shown, on which a text is measured before there is room for it: a text
    /// refused for want of room takes nothing from the pool.
    engine::Node& Measuring(engine::Node*& measuring, const char* prefab);
    /// Whether a text of `size` at `at` would cover one afloat, or cross a name label on its way by `move`.
    bool Covers(engine::Vec2 at, engine::Vec2 size, engine::Vec2 move) const;
    void Land(engine::Node& node);
    /// Moves the start `at` and shortens the rise of `move` so that a text of `size` (in screen units) stays on the
    /// field all the way. Near the bars the rise is cut short before the start is lowered.
    void KeepOnField(engine::Vec2& at, engine::Vec2& move, engine::Vec2 size) const;
    void Park(std::deque<engine::Node*>& pool, engine::Node& node);

    engine::Node* page_;
    engine::Node* field_;
    /// The fighters' names and bars, over all their figures.
    engine::Node* tags_;
    engine::Node* ground_;
    engine::Node* texts_;
    engine::Node* boss_button_;
    engine::Text* map_name_;
    engine::Node* revival_;
    /// The revival bar, "deadProgress".
    ProgressBarInvoker* deadProgress_;
    HpBar main_bar_;
    HpBar monster_bar_;
    /// Stands for flyBatleImgList, and is this screen's own: its images are nodes of this screen and go with it.
    std::deque<engine::Node*> effect_pool_;
    /// The idle hit texts and skill names, shared by every fighter.
    std::deque<engine::Node*> hitEffectTxt_;
    std::deque<engine::Node*> skillNameQueue_;
    engine::Node* hit_measuring_ = nullptr;
    engine::Node* name_measuring_ = nullptr;
    std::map<int, engine::Node*> looping_;
    std::vector<Afloat> rising_;
    std::vector<engine::Handle<engine::Node>> labels_;
    std::vector<engine::AudioSource*> sources_;
    /// The hit texts afloat.
    int hittextCnt_ = 0;
    int heals_afloat_ = 0;
    int next_effect_ = 0;
    /// One figure on the field and its names and bars, in the order they are drawn.
    struct Standing {
        engine::Node* figure = nullptr;
        engine::Node* tag = nullptr;
    };
    std::vector<Standing> fighters_;
};

/// The battle page's component: the battle of the run, on the player store, the task scheduler and the page's nodes.
/// The game starts it with BattleManager::GetInstance()->StartBattle().
class BattlePage final : public engine::Component {
public:
    BattleManager& Manager() { return *manager_; }

protected:
    void Awake() override;
    /// The page shown again shows the battle as it stands in its first frame.
    void OnEnable() override;
    void OnApplicationFocus(bool focused) override;
    void LateUpdate() override;

private:
    StorePlayer player_;
    TaskTimers timers_;
    std::unique_ptr<BattleScreen> screen_;
    std::unique_ptr<BattleManager> manager_;
};

}  // namespace battle
