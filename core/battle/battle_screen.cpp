#include "core/battle/battle_screen.h"

#include "core/player/player_links.h"
#include "engine/assets/asset.h"
#include "engine/assets/audio_clip.h"
#include "engine/assets/prefab.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/tween/graphic_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace battle {
namespace {

constexpr float kBarSeconds = 1;
constexpr float kFramesPerSecond = 20;
constexpr float kTextRise = 80;
constexpr float kTextSeconds = 1;
constexpr float kTextGrowSeconds = 0.5F;
constexpr float kCriticalScale = 3;
constexpr float kNormalScale = 2;
constexpr engine::Vec2 kSideTextMove{20, 70};
/// A skill's name starts above the fighter's own name label, so the two never cover each other.
constexpr float kSideTextLift = 40;
constexpr engine::Vec2 kParked{5000, 5000};
constexpr float kPunch = 0.1F;
constexpr float kPunchSeconds = 0.5F;
constexpr size_t kMostSources = 16;
constexpr char kGround[] = "scene_p/battlefield";

const engine::ComponentType<BattlePage> kType("BattleManager");

engine::Color ToneColour(TextTone tone) {
    switch (tone) {
        case TextTone::Damage: return engine::Color::FromBytes(0xff, 0x3b, 0x30);
        case TextTone::Miss: return engine::Color::FromBytes(0x4a, 0xa8, 0xff);
        case TextTone::Heal: return engine::Color::FromBytes(0x52, 0xd2, 0x73);
        case TextTone::SkillName: return engine::Color::FromBytes(0xff, 0x5c, 0xe1);
    }
    return {};
}

/// Shows the frames of `sprites` one after another, over and over with `loop`.
engine::Tween Animate(engine::Image& image, std::vector<engine::SpritePtr> sprites, bool loop) {
    const float seconds = static_cast<float>(sprites.size()) / kFramesPerSecond;
    image.SetSprite(sprites.front());
    image.SetNativeSize();
    auto tween = engine::tween::Progress(image, seconds, [&image, sprites = std::move(sprites)](float share) {
                     const auto frame = std::min(sprites.size() - 1, static_cast<size_t>(share * sprites.size()));
                     if (image.GetSprite() != sprites[frame]) image.SetSprite(sprites[frame]);
                 }).SetEase(engine::Ease::Linear);
    if (loop) tween.SetLoops(engine::Tween::kForever);
    return tween;
}

std::vector<engine::SpritePtr> Frames(const std::string& atlas) {
    const auto found = engine::FindAsset<engine::Atlas>(atlas);
    return found ? found->sprites : std::vector<engine::SpritePtr>{};
}

/// The look of one fighter on its "battle/big" node.
class FighterScreen final : public FighterView {
public:
    FighterScreen(engine::Node& node, BattleScreen& screen)
        : node_(node),
          screen_(screen),
          picture_(&node.Get<engine::Image>("img")),
          name_(&node.Get<engine::Text>("name")),
          bars_{&node.Get<engine::Image>("hp/val"), &node.Get<engine::Image>("hp/valSlow"),
                &node.Get<engine::Image>("mp/val")} {}

    bool Shown() const override { return node_ && node_->ActiveInHierarchy(); }
    void SetShown(bool shown) override {
        if (node_) node_->SetActive(shown);
    }
    void SetScale(float scale) override {
        if (node_) node_->SetScale(scale);
    }
    void SetPicture(std::string_view sprite) override {
        if (!sprite.empty()) picture_->SetSprite("battle_p/battle:" + std::string(sprite));
    }
    void SetNameLabel(std::string_view name, bool shown) override {
        name_->SetText(std::string(name));
        name_->GetNode().SetActive(shown);
    }
    engine::Vec2 Size() const override { return node_ ? node_->Size() * node_->Scale() : engine::Vec2{}; }
    void SetPosition(engine::Vec2 position) override {
        if (node_) node_->SetAnchoredPosition(position);
    }
    void BringToFront() override {
        if (node_) node_->SetAsLastSibling();
    }
    void FillOwnBars() override {
        for (engine::Image* bar : bars_) bar->SetFillAmount(1);
    }
    void Dash(engine::Vec2 to, engine::Vec2 back, float out_seconds, float back_seconds) override {
        if (!node_) return;
        engine::Node& node = *node_;
        engine::tween::AnchoredMove(node, to, out_seconds)
            .SetEase(engine::Ease::Linear)
            .OnComplete([&node, back, back_seconds] {
                engine::tween::AnchoredMove(node, back, back_seconds).SetEase(engine::Ease::Linear);
            });
    }
    void Tint(bool red, float seconds) override {
        const engine::Color colour = red ? engine::Color{1, 0, 0, 1} : engine::Color{};
        if (seconds <= 0) return picture_->SetColor(colour);
        engine::tween::ColorTo(*picture_, colour, seconds);
    }
    void PunchScale() override {
        engine::tween::PunchScale(picture_->GetNode(), {kPunch, kPunch}, kPunchSeconds, 10, 1);
    }
    void HitText(TextTone tone, const std::string& text, bool critical) override {
        screen_.RiseText(text, tone, Head(), critical);
    }
    void SkillText(TextTone, const std::string& name, bool leftward) override {
        screen_.SideText(name, Head(), leftward);
    }
    void PlaySound(std::string_view clip, float volume) override { screen_.PlaySound(clip, volume); }
    /// The top bar plays it, over every page, where the fighter stands.
    void LevelUpEffect() override {
        if (!node_ || !Player::PlayerLinks::view) return;
        Player::PlayerLinks::view->LevelUpEffect(node_->WorldPosition());
    }

private:
    engine::Vec2 Head() const {
        if (!node_) return {};
        const engine::Rect bounds = node_->WorldBounds();
        return {bounds.Center().x, bounds.max.y};
    }

    engine::Handle<engine::Node> node_;
    BattleScreen& screen_;
    engine::Image* picture_;
    engine::Text* name_;
    engine::Image* bars_[3];
};

}  // namespace

BattleScreen::BattleScreen(engine::Node& page)
    : page_(&page),
      field_(&page.At("battleField/rolePool")),
      texts_(&page.At("hitTextPool")),
      boss_button_(&page.At("battleField/BossBtn")),
      map_name_(&page.Get<engine::Text>("battleField/mapName")),
      revival_(&page.At("deadProgress")),
      revival_bar_(&page.Get<engine::Image>("deadProgress/bar")),
      revival_text_(&page.Get<engine::Text>("deadProgress/value")) {
    for (auto [bar, path] :
         {std::pair{&main_bar_, "battleField/MainRoleHpBar"}, {&monster_bar_, "battleField/BossHpBar"}}) {
        engine::Node& node = page.At(path);
        *bar = {&node,
                &node.Get<engine::Image>("down"),
                &node.Get<engine::Image>("up"),
                &node.Get<engine::Image>("val"),
                &node.Get<engine::Text>("Text"),
                &node.At("buffList")};
    }
    boss_button_->SetActive(false);
    monster_bar_.node->SetActive(false);
    page.Get<engine::Image>("battleField/ground").SetSprite(kGround);
}

engine::Node& BattleScreen::Take(std::deque<engine::Node*>& pool, const char* prefab) {
    if (!pool.empty()) {
        engine::Node& node = *pool.front();
        pool.pop_front();
        node.SetActive(true);
        node.SetAsLastSibling();
        return node;
    }
    const auto found = engine::FindAsset<engine::Prefab>(std::string("prefab_p/") + prefab);
    if (!found) throw std::runtime_error(std::string("prefab not found in ：") + prefab);
    return engine::Instantiate(*found->root, *texts_);
}

void BattleScreen::Park(std::deque<engine::Node*>& pool, engine::Node& node) {
    node.SetWorldPosition(kParked);
    node.SetScale(1);
    node.SetActive(false);
    pool.push_back(&node);
}

std::unique_ptr<FighterView> BattleScreen::NewFighterView() {
    const auto found = engine::FindAsset<engine::Prefab>("prefab_p/battle/big");
    if (!found) {
        engine::log::Error("prefab not found in ：battle/big");
        return std::make_unique<NullFighterView>();
    }
    return std::make_unique<FighterScreen>(engine::Instantiate(*found->root, *field_), *this);
}

engine::Vec2 BattleScreen::FieldSize() const {
    return BattleSettings::crazyMode ? field_->SizeDelta() : field_->Size();
}

bool BattleScreen::Shown() const {
    return page_->ActiveInHierarchy();
}

void BattleScreen::ShowMapName(const std::string& name) {
    map_name_->SetText(name);
}

void BattleScreen::SetBossButton(std::function<void()> action) {
    boss_button_->SetActive(static_cast<bool>(action));
    auto& button = boss_button_->Get<engine::Button>();
    if (!action) return button.on_click.Clear();
    button.on_click.Set([node = boss_button_, action = std::move(action)] {
        // The press shows before the boss comes.
        engine::tween::PunchScale(*node, {kPunch / 2, kPunch / 2}, 0.05F).OnComplete(action);
    });
}

void BattleScreen::ShowHpBar(Bar which, float from, float to, const std::string& text) {
    HpBar& bar = BarOf(which);
    for (engine::Image* layer : {bar.down, bar.up, bar.val}) layer->SetFillAmount(from);
    bar.text->SetText(text);
    if (to < from) {
        engine::tween::Kill(*bar.down);
        engine::tween::Kill(*bar.val);
        engine::tween::Fill(*bar.down, to, kBarSeconds).SetEase(engine::Ease::Linear);
        bar.val->SetFillAmount(to);
    } else if (to > from) {
        engine::tween::Kill(*bar.val);
        engine::tween::Fill(*bar.val, to, kBarSeconds).SetEase(engine::Ease::Linear);
    }
    if (to != from) bar.up->SetFillAmount(to);
}

void BattleScreen::SetBarShown(Bar which, bool shown) {
    BarOf(which).node->SetActive(shown);
}

void BattleScreen::ShowBuffList(Bar which, const std::vector<std::string>& names) {
    engine::Node& list = *BarOf(which).buffs;
    for (int i = 0; i < list.ChildCount(); ++i) list.Child(i).SetActive(false);
    for (size_t i = 0; i < names.size(); ++i) {
        const int index = static_cast<int>(i);
        engine::Node& item = index < list.ChildCount() ? list.Child(index) : engine::Instantiate(list.Child(0), list);
        item.Get<engine::Text>("Text").SetText(names[i]);
        item.SetActive(true);
    }
}

void BattleScreen::ShowRevival(float seconds, const std::string& text) {
    revival_->SetActive(true);
    revival_text_->SetText(text);
    engine::tween::Kill(*revival_bar_);
    revival_bar_->SetFillAmount(1);
    engine::tween::Fill(*revival_bar_, 0, seconds).SetEase(engine::Ease::Linear);
}

void BattleScreen::HideRevival() {
    revival_->SetActive(false);
}

engine::Vec2 BattleScreen::ToScreen(engine::Vec2 field_point) const {
    return field_->ToWorld().Apply(field_point);
}

void BattleScreen::PlayEffect(const std::string& atlas, engine::Vec2 at, engine::Vec2 to, float flight_seconds,
                              std::function<void(bool)> done) {
    std::vector<engine::SpritePtr> sprites = Frames(atlas);
    if (sprites.empty()) {
        if (done) done(false);
        return;
    }
    engine::Node& node = Take(effect_pool_, "fly/fly");
    node.SetWorldPosition(ToScreen(at));
    node.SetRotation(0);
    auto& image = node.Get<engine::Image>();
    const auto finish = [this, &node, done = std::move(done)] {
        engine::tween::Kill(node.Get<engine::Image>());
        Park(effect_pool_, node);
        if (done) done(true);
    };
    if (flight_seconds <= 0) {
        Animate(image, std::move(sprites), false).OnComplete(finish);
        return;
    }
    const engine::Vec2 direction = to - at;
    node.SetRotation(std::atan2(direction.y, direction.x) / engine::kRadiansPerDegree);
    Animate(image, std::move(sprites), true);
    engine::tween::Move(node, ToScreen(to), flight_seconds).SetEase(engine::Ease::Linear).OnComplete(finish);
}

int BattleScreen::StartLoopingEffect(const std::string& atlas, engine::Vec2 at) {
    std::vector<engine::SpritePtr> sprites = Frames(atlas);
    if (sprites.empty()) return 0;
    engine::Node& node = Take(effect_pool_, "fly/fly");
    node.SetWorldPosition(ToScreen(at));
    Animate(node.Get<engine::Image>(), std::move(sprites), true);
    looping_[++next_effect_] = &node;
    return next_effect_;
}

void BattleScreen::MoveEffect(int effect, engine::Vec2 to) {
    if (const auto found = looping_.find(effect); found != looping_.end())
        found->second->SetWorldPosition(ToScreen(to));
}

void BattleScreen::EndEffect(int effect) {
    const auto found = looping_.find(effect);
    if (found == looping_.end()) return;
    engine::tween::Kill(found->second->Get<engine::Image>());
    Park(effect_pool_, *found->second);
    looping_.erase(found);
}

void BattleScreen::ShowItems(const std::vector<std::shared_ptr<Data::GameItem>>& items, const std::string& title) {
    if (Player::PlayerLinks::view) Player::PlayerLinks::view->ShowItems(items, title);
}

void BattleScreen::RiseText(const std::string& text, TextTone tone, engine::Vec2 at, bool critical) {
    if (afloat_ > kTextsAfloat) return;
    engine::Node& node = Take(hit_pool_, "fly/bloodHit");
    auto& label = node.Get<engine::Text>();
    label.SetText(text);
    label.SetColor(ToneColour(tone));
    node.SetWorldPosition(at);
    ++afloat_;
    const float grown = critical ? kCriticalScale : kNormalScale;
    engine::tween::Scale(node, {grown, grown}, kTextGrowSeconds);
    engine::tween::Move(node, at + engine::Vec2{0, kTextRise}, kTextSeconds).OnComplete([this, &node] {
        --afloat_;
        Park(hit_pool_, node);
    });
}

void BattleScreen::SideText(const std::string& name, engine::Vec2 at, bool leftward) {
    engine::Node& node = Take(name_pool_, "fly/skillText");
    auto& label = node.Get<engine::Text>();
    label.SetText(name);
    label.SetColor(ToneColour(TextTone::SkillName));
    at.y += kSideTextLift;
    node.SetWorldPosition(at);
    const engine::Vec2 move{leftward ? -kSideTextMove.x : kSideTextMove.x, kSideTextMove.y};
    engine::tween::Move(node, at + move, kTextSeconds).OnComplete([this, &node] { Park(name_pool_, node); });
}

void BattleScreen::PlaySound(std::string_view clip, float volume) {
    const auto found = engine::FindAsset<engine::AudioClip>("voice_p/" + std::string(clip));
    if (!found) return;
    engine::AudioSource* free = nullptr;
    for (engine::AudioSource* source : sources_) {
        if (!source->IsPlaying()) free = source;
    }
    if (!free) {
        // A burst of blows beyond the pool waits for a free source rather than growing it.
        if (sources_.size() >= kMostSources) return;
        free = &page_->AddComponent<engine::AudioSource>();
        free->SetPlayOnAwake(false);
        free->SetLoop(false);
        sources_.push_back(free);
    }
    free->SetClip(found);
    if (volume >= 0) free->SetVolume(volume);
    free->Play();
}

void BattlePage::Awake() {
    screen_ = std::make_unique<BattleScreen>(GetNode());
    manager_ = std::make_unique<BattleManager>(player_, timers_, *screen_);
}

void BattlePage::OnApplicationFocus(bool focused) {
    if (manager_) manager_->OnApplicationFocus(focused);
}

}  // namespace battle
