#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/battle/battle_kinds.h"
#include "core/config/rows.h"
#include "engine/base/geometry.h"
#include "net/records/game_item.h"

// What the battle shows, in its own words. The battle page implements it on the screen; a battle without a screen
// runs on the null views. Nothing here decides anything: every rule stays with the battle.
namespace battle {

/// The look of one pooled fighter.
class FighterView {
public:
    virtual ~FighterView() = default;

    /// Whether its object is shown in the scene: texts, sounds and drop animations play only then.
    virtual bool Shown() const = 0;
    virtual void SetShown(bool shown) = 0;
    virtual void SetScale(float scale) = 0;
    /// A sprite of "battle_p/battle"; an empty name keeps the picture.
    virtual void SetPicture(std::string_view sprite) = 0;
    virtual void SetNameLabel(std::string_view name, bool shown) = 0;
    /// Its size on the field, for placing it.
    virtual engine::Vec2 Size() const = 0;
    /// Where it stands, in the field's coordinates from its centre. Lower on the field is nearer: drawn over those
    /// above it.
    virtual void SetPosition(engine::Vec2 position) = 0;
    /// Both own bars full.
    virtual void FillOwnBars() = 0;

    /// A leap to `to` and back in the given seconds; the logic does not wait for it.
    virtual void Dash(engine::Vec2 to, engine::Vec2 back, float out_seconds, float back_seconds) = 0;
    /// The picture turns red over `seconds`, or back to white with 0.
    virtual void Tint(bool red, float seconds) = 0;
    virtual void PunchScale() = 0;

    virtual void HitText(TextTone tone, const std::string& text, bool critical) = 0;
    /// Healing of `amount`, after `word` (empty, or life steal's): the screen writes it, and may add it to the
    /// fighter's healing still afloat.
    virtual void HealText(std::string_view word, int64_t amount) = 0;
    virtual void SkillText(TextTone tone, const std::string& name, bool leftward) = 0;
    /// A clip by its whole path, such as "voice_p/被打"; a negative volume keeps the source's own.
    virtual void PlaySound(std::string_view clip, float volume) = 0;
    virtual void LevelUpEffect() = 0;
};

/// The battle page.
class BattleView {
public:
    virtual ~BattleView() = default;

    virtual std::unique_ptr<FighterView> NewFighterView() = 0;
    /// The size of the area in which fighters are placed.
    virtual engine::Vec2 FieldSize() const = 0;
    /// Whether the battle page is shown at all; effects play only then.
    virtual bool Shown() const = 0;

    /// The stage's name, shown as given, over the stage's own scenery.
    virtual void ShowMapName(int32_t stage, const std::string& name) = 0;
    /// The boss button: hidden with a null action.
    virtual void SetBossButton(std::function<void()> action) = 0;

    /// One of the two HP bars, from `from` to `to` (shares of full), with its line of text.
    enum class Bar { MainRole, Monster };
    virtual void ShowHpBar(Bar bar, float from, float to, const std::string& text) = 0;
    virtual void SetBarShown(Bar bar, bool shown) = 0;
    /// The buff names under one bar.
    virtual void ShowBuffList(Bar bar, const std::vector<std::string>& names) = 0;

    /// The revival bar: shown full, emptying over `seconds` with its text; or hidden.
    virtual void ShowRevival(float seconds, const std::string& text) = 0;
    virtual void HideRevival() = 0;

    /// Plays the atlas "skill_p/<effect>/<part>" once at `at` (or flying from `at` to `to`, looping, over
    /// `flight_seconds`). Calls `done` with true when it has played, or at once with false when it cannot.
    virtual void PlayEffect(const std::string& atlas, engine::Vec2 at, engine::Vec2 to, float flight_seconds,
                            std::function<void(bool)> done) = 0;

    /// Starts the atlas looping at `at`; 0 when it has no frames. The battle moves and ends it.
    virtual int StartLoopingEffect(const std::string& atlas, engine::Vec2 at) = 0;
    virtual void MoveEffect(int effect, engine::Vec2 to) = 0;
    virtual void EndEffect(int effect) = 0;

    /// The item window, such as a boss's first-kill drops.
    virtual void ShowItems(const std::vector<std::shared_ptr<Data::GameItem>>& items, const std::string& title) = 0;
};

/// Shows nothing: the battle runs as fast as it can.
class NullFighterView final : public FighterView {
public:
    bool Shown() const override { return false; }
    void SetShown(bool) override {}
    void SetScale(float) override {}
    void SetPicture(std::string_view) override {}
    void SetNameLabel(std::string_view, bool) override {}
    engine::Vec2 Size() const override { return {kSize, kSize}; }
    void SetPosition(engine::Vec2) override {}
    void FillOwnBars() override {}
    void Dash(engine::Vec2, engine::Vec2, float, float) override {}
    void Tint(bool, float) override {}
    void PunchScale() override {}
    void HitText(TextTone, const std::string&, bool) override {}
    void HealText(std::string_view, int64_t) override {}
    void SkillText(TextTone, const std::string&, bool) override {}
    void PlaySound(std::string_view, float) override {}
    void LevelUpEffect() override {}

    static constexpr float kSize = 120;
};

class NullBattleView : public BattleView {
public:
    std::unique_ptr<FighterView> NewFighterView() override { return std::make_unique<NullFighterView>(); }
    engine::Vec2 FieldSize() const override { return {kFieldWidth, kFieldHeight}; }
    bool Shown() const override { return false; }
    void ShowMapName(int32_t, const std::string&) override {}
    void SetBossButton(std::function<void()>) override {}
    void ShowHpBar(Bar, float, float, const std::string&) override {}
    void SetBarShown(Bar, bool) override {}
    void ShowBuffList(Bar, const std::vector<std::string>&) override {}
    void ShowRevival(float, const std::string&) override {}
    void HideRevival() override {}
    void PlayEffect(const std::string&, engine::Vec2, engine::Vec2, float, std::function<void(bool)> done) override {
        if (done) done(false);
    }
    int StartLoopingEffect(const std::string&, engine::Vec2) override { return 0; }
    void MoveEffect(int, engine::Vec2) override {}
    void EndEffect(int) override {}
    void ShowItems(const std::vector<std::shared_ptr<Data::GameItem>>&, const std::string&) override {}

    static constexpr float kFieldWidth = 1200;
    static constexpr float kFieldHeight = 460;
};

}  // namespace battle
