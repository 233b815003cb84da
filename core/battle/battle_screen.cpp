#include "core/battle/battle_screen.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>
#include <utility>

#include "core/battle/battle_kinds.h"
#include "core/player/player_links.h"
#include "engine/assets/asset.h"
#include "engine/assets/audio_clip.h"
#include "engine/assets/prefab.h"
#include "engine/audio/audio_source.h"
#include "engine/base/log.h"
#include "engine/tween/graphic_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/geometry/paths.h"
#include "foundation/saturating.h"

namespace battle {
namespace {

constexpr float kBarSeconds = 1;
constexpr auto kFramesPerSecond = static_cast<float>(BattleManager::animationSpeed);
constexpr float kTextRise = 80;
/// In a crowd healing matters less than blows, and the crowd heals every second.
constexpr float kCrowdHealScale = 1.4F;
/// A healing is placed with room for its sum to grow a hundredfold while it rises; beyond that the next one rises
/// apart.
constexpr char kHealRoom[] = "00";
/// What comes before a healing's number: a word, such as life steal's, and this sign.
constexpr char kHealSign[] = "+";
constexpr engine::Vec2 kSideTextMove{20, 70};
/// Where the texts rising from one fighter may start, from its head: over it, or a text's width to its left or right,
/// so that those afloat together do not cover one another.
constexpr float kTextLanes[] = {0, -1, 1};
constexpr float kLaneGap = 6;
/// Room kept between texts afloat, so that two numbers never meet.
constexpr float kTextGap = 6;
/// Room kept between a text and the screen's sides: a grown text's last glyph reaches a little past its measure.
constexpr float kSideGap = 12;
/// The heights, a name's height apart, at which a skill's name may start.
constexpr int kNameLevels = 3;
/// Room kept free between the field's texts and the health bars above them.
constexpr float kBarsGap = 8;
/// Wide enough for any single line that floats.
constexpr float kTextWidth = 2000;
constexpr engine::Vec2 kParked{5000, 5000};
/// How far a punch swells the picture.
constexpr engine::Vec2 punchScaleSize{0.1F, 0.1F};
constexpr float kPunchSeconds = static_cast<float>(rules::kPunchMills) / 1000;
constexpr size_t kMostSources = 16;
/// Each stage's own field; the plain one where a stage has none.
constexpr char kStageGround[] = "scene_p/field/";
constexpr char kGround[] = "scene_p/battlefield";

const engine::ComponentType<BattlePage> kType("BattleManager");

std::string HealLabel(std::string_view word, int64_t amount) {
    return std::string(word).append(kHealSign).append(std::to_string(amount));
}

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
    /// `tag` holds its names and bars, drawn in a layer of their own.
    FighterScreen(engine::Node& node, engine::Node& tag, BattleScreen& screen)
        : selfRect_(node),
          tag_(tag),
          screen_(screen),
          roleImg_(&node.Get<engine::Image>("img")),
          name_(&tag.Get<engine::Text>("name")),
          hpBarUp_(&tag.Get<engine::Image>("hp/val")),
          hpBarDown_(&tag.Get<engine::Image>("hp/valSlow")),
          mpBar_(&tag.Get<engine::Image>("mp/val")) {}

    bool Shown() const override { return selfRect_ && selfRect_->ActiveInHierarchy(); }
    void SetShown(bool shown) override {
        if (selfRect_) selfRect_->SetActive(shown);
        if (tag_) tag_->SetActive(shown);
    }
    void SetScale(float scale) override {
        if (selfRect_) selfRect_->SetScale(scale);
        if (tag_) tag_->SetScale(scale);
    }
    void SetPicture(std::string_view sprite) override {
        if (!sprite.empty()) roleImg_->SetSprite("battle_p/battle:" + std::string(sprite));
    }
    void SetNameLabel(std::string_view name, bool shown) override {
        name_->SetText(std::string(name));
        name_->GetNode().SetActive(shown);
        if (shown) screen_.KeepClear(name_->GetNode());
    }
    engine::Vec2 Size() const override { return selfRect_ ? selfRect_->Size() * selfRect_->Scale() : engine::Vec2{}; }
    void SetPosition(engine::Vec2 position) override {
        if (selfRect_) selfRect_->SetAnchoredPosition(Foot(position));
        if (tag_) tag_->SetAnchoredPosition(Foot(position));
    }
    void FillOwnBars() override {
        for (engine::Image* bar : {hpBarUp_, hpBarDown_, mpBar_}) bar->SetFillAmount(1);
    }
    void Dash(engine::Vec2 to, engine::Vec2 back, float out_seconds, float back_seconds) override {
        if (!selfRect_) return;
        engine::Node& node = *selfRect_;
        engine::tween::AnchoredMove(node, Foot(to), out_seconds)
            .SetEase(engine::Ease::Linear)
            .OnComplete([&node, back = Foot(back), back_seconds] {
                engine::tween::AnchoredMove(node, back, back_seconds).SetEase(engine::Ease::Linear);
            });
    }
    void Tint(bool red, float seconds) override {
        const engine::Color colour = red ? engine::Color{1, 0, 0, 1} : engine::Color{};
        if (seconds <= 0) return roleImg_->SetColor(colour);
        engine::tween::ColorTo(*roleImg_, colour, seconds);
    }
    void PunchScale() override { engine::tween::PunchScale(roleImg_->GetNode(), punchScaleSize, kPunchSeconds, 10, 1); }
    void HitText(TextTone tone, const std::string& text, bool critical) override {
        screen_.RiseText(text, tone, AboveName(), critical, lanes_);
    }
    void HealText(std::string_view word, int64_t amount) override {
        screen_.RiseHeal(word, amount, AboveName(), lanes_);
    }
    void SkillText(TextTone, const std::string& name, bool leftward) override {
        screen_.SideText(name, AboveName(), leftward);
    }
    void PlaySound(std::string_view clip, float volume) override { screen_.PlaySound(clip, volume); }
    /// The top bar plays it, over every page, where the fighter stands.
    void LevelUpEffect() override {
        if (!selfRect_ || !Player::PlayerLinks::view) return;
        Player::PlayerLinks::view->LevelUpEffect(selfRect_->WorldPosition());
    }

private:
    /// The battle places a fighter by the middle of its figure, which the node stands on its foot: so a fighter at
    /// the field's edge stays within the field.
    engine::Vec2 Foot(engine::Vec2 middle) const { return middle - engine::Vec2{0, Size().y / 2}; }
    engine::Vec2 Head() const {
        if (!selfRect_) return {};
        const engine::Rect bounds = selfRect_->WorldBounds();
        return {bounds.Center().x, bounds.max.y};
    }
    /// The top of the name label where it shows, else the head: the fighter's texts rise from there, clear of the
    /// label.
    engine::Vec2 AboveName() const {
        engine::Vec2 top = Head();
        if (selfRect_ && name_->GetNode().ActiveInHierarchy()) {
            top.y = std::max(top.y, name_->GetNode().WorldBounds().max.y);
        }
        return top;
    }

    engine::Handle<engine::Node> selfRect_;
    engine::Handle<engine::Node> tag_;
    BattleScreen& screen_;
    engine::Image* roleImg_;
    engine::Text* name_;
    /// Its own bars, full from every set-up: the HP bar's two fills and the MP bar's.
    engine::Image* hpBarUp_;
    engine::Image* hpBarDown_;
    engine::Image* mpBar_;
    /// Shared with the texts afloat, which may end after this view.
    std::shared_ptr<BattleScreen::TextLanes> lanes_ = std::make_shared<BattleScreen::TextLanes>();
};

}  // namespace

BattleScreen::BattleScreen(engine::Node& page)
    : page_(&page),
      field_(&page.At("battleField/rolePool")),
      tags_(&page.At("battleField/roleTags")),
      ground_(&page.At("battleField/ground")),
      texts_(&page.At("hitTextPool")),
      boss_button_(&page.At("battleField/BossBtn")),
      map_name_(&page.Get<engine::Text>("battleField/mapName")),
      revival_(&page.At("deadProgress")),
      deadProgress_(&page.Get<ProgressBarInvoker>("deadProgress")) {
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
    ground_->Get<engine::Image>().SetSprite(kGround);
}

engine::Node& BattleScreen::Take(std::deque<engine::Node*>& pool, const char* prefab, engine::Node& layer,
                                 Stand stand) {
    if (!pool.empty()) {
        engine::Node& node = *pool.front();
        pool.pop_front();
        node.SetActive(true);
        if (stand == Stand::OnTop) node.SetAsLastSibling();
        return node;
    }
    engine::Node& node = Make(prefab, layer);
    if (stand == Stand::Beneath) node.SetAsFirstSibling();
    return node;
}

engine::Node& BattleScreen::Make(const char* prefab, engine::Node& layer) {
    const auto found = engine::FindAsset<engine::Prefab>(std::string("prefab_p/") + prefab);
    if (!found) throw std::runtime_error(std::string("prefab not found in ：") + prefab);
    return engine::Instantiate(*found->root, layer);
}

engine::Node& BattleScreen::Measuring(engine::Node*& measuring, const char* prefab) {
    if (!measuring) {
        measuring = &Make(prefab, *texts_);
        measuring->SetWorldPosition(kParked);
        measuring->SetActive(false);
    }
    return *measuring;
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
    engine::Node& figure = engine::Instantiate(*found->root, *field_);
    engine::Node& tag = figure.At("tag");
    tag.SetParent(*tags_);
    tag.SetAnchoredPosition(figure.AnchoredPosition());
    fighters_.push_back({&figure, &tag});
    return std::make_unique<FighterScreen>(figure, tag, *this);
}

engine::Vec2 BattleScreen::FieldSize() const {
    return BattleSettings::crazyMode ? field_->SizeDelta() : field_->Size();
}

bool BattleScreen::Shown() const {
    return page_->ActiveInHierarchy();
}

void BattleScreen::ShowMapName(int32_t stage, const std::string& name) {
    map_name_->SetText(name);
    // Only the stage on the screen has its picture loaded.
    engine::SpritePtr field = engine::FindSprite(kStageGround + std::to_string(stage));
    if (!field) engine::log::Warning("There is no field for the stage {}", stage);
    auto& ground = ground_->Get<engine::Image>();
    if (field) return ground.SetSprite(std::move(field));
    ground.SetSprite(kGround);
}

void BattleScreen::SetBossButton(std::function<void()> action) {
    boss_button_->SetActive(static_cast<bool>(action));
    // As every button of the game: it clicks, and the boss comes once its press has shown.
    if (Player::PlayerLinks::view) Player::PlayerLinks::view->BindButton(*boss_button_, std::move(action));
}

void BattleScreen::ShowHpBar(Bar which, float from, float to, const std::string& text) {
    HpBar& bar = BarOf(which);
    for (engine::Image* layer : {bar.down, bar.up, bar.val}) layer->SetFillAmount(from);
    bar.text->SetText(text);
    if (to == from) {
        // The layers hold what they were just set to: a fill still on its way to an older share would undo it.
        engine::tween::Kill(*bar.down);
        engine::tween::Kill(*bar.val);
    } else if (to < from) {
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
    // Full, then empty over the revival time.
    deadProgress_->SetSize(1);
    deadProgress_->Show(text, 0, seconds);
}

void BattleScreen::HideRevival() {
    revival_->SetActive(false);
}

engine::Vec2 BattleScreen::ToScreen(engine::Vec2 field_point) const {
    return field_->ToWorld().Apply(field_point);
}

engine::Node& BattleScreen::getFlyImage() {
    engine::Node& node = Take(effect_pool_, "fly/fly", *texts_, Stand::Beneath);
    node.SetRotation(zeroQuaternion.EulerZ());
    return node;
}

void BattleScreen::releaseFlyImage(engine::Node& image) {
    engine::tween::Kill(image.Get<engine::Image>());
    Park(effect_pool_, image);
}

void BattleScreen::PlayEffect(const std::string& atlas, engine::Vec2 at, engine::Vec2 to, float flight_seconds,
                              std::function<void(bool)> done) {
    std::vector<engine::SpritePtr> sprites = Frames(atlas);
    if (sprites.empty()) {
        if (done) done(false);
        return;
    }
    engine::Node& node = getFlyImage();
    node.SetWorldPosition(ToScreen(at));
    auto& image = node.Get<engine::Image>();
    const auto finish = [this, &node, done = std::move(done)] {
        releaseFlyImage(node);
        if (done) done(true);
    };
    if (flight_seconds <= 0) {
        Animate(image, std::move(sprites), false).OnComplete(finish);
        return;
    }
    node.SetRotation(UtilsExtend::AngleByVector(at, to).EulerZ());
    Animate(image, std::move(sprites), true);
    engine::tween::Move(node, ToScreen(to), flight_seconds).SetEase(engine::Ease::Linear).OnComplete(finish);
}

int BattleScreen::StartLoopingEffect(const std::string& atlas, engine::Vec2 at) {
    std::vector<engine::SpritePtr> sprites = Frames(atlas);
    if (sprites.empty()) return 0;
    engine::Node& node = getFlyImage();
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
    releaseFlyImage(*found->second);
    looping_.erase(found);
}

void BattleScreen::ShowItems(const std::vector<std::shared_ptr<Data::GameItem>>& items, const std::string& title) {
    if (Player::PlayerLinks::view) Player::PlayerLinks::view->ShowItems(items, title);
}

void BattleScreen::KeepOnField(engine::Vec2& at, engine::Vec2& move, engine::Vec2 size) const {
    const engine::Rect screen = page_->WorldBounds();
    float top = screen.max.y;
    // The strip of buffs under a shown bar counts even while empty, since buffs come and go under a rising text.
    for (const HpBar* bar : {&main_bar_, &monster_bar_}) {
        if (bar->node->ActiveInHierarchy()) {
            top =
                std::min({top, bar->node->WorldBounds().min.y - kBarsGap, bar->buffs->WorldBounds().min.y - kBarsGap});
        }
    }
    const engine::Vec2 half = size / 2;
    const float left = screen.min.x + half.x + kSideGap - std::min(move.x, 0.0F);
    const float right = screen.max.x - half.x - kSideGap - std::max(move.x, 0.0F);
    if (left <= right) at.x = std::clamp(at.x, left, right);
    // Near the bars the rise is cut short first, so that the start stays clear of what lies below it.
    const float highest = top - half.y;
    at.y = std::min(at.y, highest);
    move.y = std::min(move.y, highest - at.y);
}

bool BattleScreen::Covers(engine::Vec2 at, engine::Vec2 size, engine::Vec2 move) const {
    // Texts afloat rise much as this one will, so where they are now counts, and where they end: a rise cut short
    // under the bars ends where a later one may come to.
    const bool on_text = std::ranges::any_of(rising_, [&](const Afloat& text) {
        const engine::Vec2 room = (text.size + size) / 2 + engine::Vec2{kTextGap, kTextGap};
        const auto meet = [&room](engine::Vec2 apart) {
            return std::abs(apart.x) < room.x && std::abs(apart.y) < room.y;
        };
        return meet(text.node->WorldPosition() - at) || meet(text.end - (at + move));
    });
    if (on_text) return true;
    // A label stands still, so the whole way counts.
    const engine::Vec2 half = size / 2;
    const engine::Rect way{{std::min(at.x, at.x + move.x) - half.x, std::min(at.y, at.y + move.y) - half.y},
                           {std::max(at.x, at.x + move.x) + half.x, std::max(at.y, at.y + move.y) + half.y}};
    return std::ranges::any_of(labels_, [&](const engine::Handle<engine::Node>& label) {
        if (!label || !label->ActiveInHierarchy()) return false;
        const engine::Rect bounds = label->WorldBounds();
        return bounds.min.x < way.max.x && way.min.x < bounds.max.x && bounds.min.y < way.max.y &&
               way.min.y < bounds.max.y;
    });
}

void BattleScreen::KeepClear(engine::Node& label) {
    std::erase_if(labels_, [](const engine::Handle<engine::Node>& kept) { return !kept; });
    if (std::ranges::find(labels_, &label) == labels_.end()) labels_.emplace_back(label);
}

void BattleScreen::Land(engine::Node& node) {
    std::erase_if(rising_, [&node](const Afloat& text) { return text.node == &node; });
}

bool BattleScreen::Crowded() const {
    const auto standing =
        std::ranges::count_if(fighters_, [](const Standing& fighter) { return fighter.figure->ActiveSelf(); });
    return standing > kCrowd;
}

void BattleScreen::RiseHeal(std::string_view word, int64_t amount, engine::Vec2 at,
                            const std::shared_ptr<TextLanes>& lanes) {
    if (lanes && lanes->heal && lanes->heal_word == word && Crowded()) {
        const int64_t sum = SaturatingAdd(lanes->heal_sum, amount);
        auto& label = lanes->heal->Get<engine::Text>();
        const std::string before = label.GetText();
        label.SetText(HealLabel(word, sum));
        const auto afloat = std::ranges::find(rising_, lanes->heal, &Afloat::node);
        // Within the room it was placed with, so that it stays clear of the others and on the field.
        if (afloat != rising_.end() && label.PreferredSize(kTextWidth).x * kCrowdHealScale <= afloat->size.x) {
            lanes->heal_sum = sum;
            return;
        }
        label.SetText(before);
    }
    engine::Node* risen = RiseText(HealLabel(word, amount), TextTone::Heal, at, false, lanes);
    if (!risen || !lanes) return;
    lanes->heal = risen;
    lanes->heal_word = word;
    lanes->heal_sum = amount;
}

engine::Node* BattleScreen::RiseText(const std::string& text, TextTone tone, engine::Vec2 at, bool critical,
                                     const std::shared_ptr<TextLanes>& lanes) {
    const bool heal = tone == TextTone::Heal;
    if (hittextCnt_ > kTextsAfloat) return nullptr;
    const bool crowd = Crowded();
    if (crowd && heal && heals_afloat_ >= kHealsAfloat) return nullptr;
    if (crowd && lanes && lanes->afloat >= kTextsPerFighter) return nullptr;
    auto& measuring = Measuring(hit_measuring_, "fly/bloodHit").Get<engine::Text>();
    measuring.SetText(heal && crowd ? text + kHealRoom : text);
    const float grown = heal && crowd ? kCrowdHealScale : critical ? criticalSize : normalSize;
    const engine::Vec2 size = measuring.PreferredSize(kTextWidth) * grown;
    // Its lower edge starts at `at`, as a skill's name does. The fighter's lanes are tried in turn from the one after
    // the last taken. Without room in any, a text rises in the first all the same, but not in a crowd.
    at.y += size.y / 2;
    engine::Vec2 move;
    const size_t tries = lanes ? std::size(kTextLanes) : 1;
    const size_t first = lanes ? lanes->next % std::size(kTextLanes) : 0;
    const auto start_in = [&](size_t lane, engine::Vec2& start, engine::Vec2& way) {
        start = at + engine::Vec2{kTextLanes[lane] * (size.x + kLaneGap), 0};
        way = {0, kTextRise};
        KeepOnField(start, way, size);
    };
    size_t tried = 0;
    for (; tried < tries; ++tried) {
        const size_t lane = (first + tried) % std::size(kTextLanes);
        engine::Vec2 start;
        start_in(lane, start, move);
        if (Covers(start, size, move)) continue;
        at = start;
        if (lanes) lanes->next = lane + 1;
        break;
    }
    if (tried == tries) {
        if (crowd) return nullptr;
        start_in(first, at, move);
        if (lanes) lanes->next = first + 1;
    }
    engine::Node& node = Take(hitEffectTxt_, "fly/bloodHit", *texts_);
    auto& label = node.Get<engine::Text>();
    label.SetText(text);
    label.SetColor(ToneColour(tone));
    node.SetWorldPosition(at);
    rising_.push_back({&node, size, at + move});
    ++hittextCnt_;
    if (lanes) ++lanes->afloat;
    if (heal) ++heals_afloat_;
    engine::tween::Scale(node, {grown, grown}, shakeTextDuration);
    engine::tween::Move(node, at + move, textFloatTimeDuration).OnComplete([this, &node, lanes, heal] {
        --hittextCnt_;
        if (heal) --heals_afloat_;
        if (lanes) --lanes->afloat;
        if (lanes && lanes->heal == &node) lanes->heal = nullptr;
        Land(node);
        Park(hitEffectTxt_, node);
    });
    return &node;
}

void BattleScreen::SideText(const std::string& name, engine::Vec2 at, bool leftward) {
    engine::Node& measuring = Measuring(name_measuring_, "fly/skillText");
    measuring.Get<engine::Text>().SetText(name);
    // Its lower edge starts at `at`, so that the whole name stays above what lies below.
    const engine::Vec2 size{measuring.Get<engine::Text>().PreferredSize(kTextWidth).x,
                            measuring.WorldBounds().Size().y};
    const engine::Vec2 way{leftward ? -kSideTextMove.x : kSideTextMove.x, kSideTextMove.y};
    // A name cast while another still rises there goes above it where there is room.
    engine::Vec2 start;
    engine::Vec2 move;
    bool room = false;
    for (int level = 0; level < kNameLevels && !room; ++level) {
        engine::Vec2 higher = at + engine::Vec2{0, size.y / 2 + static_cast<float>(level) * size.y};
        engine::Vec2 higher_move = way;
        KeepOnField(higher, higher_move, size);
        room = !Covers(higher, size, higher_move);
        if (level == 0 || room) std::tie(start, move) = std::pair{higher, higher_move};
    }
    // In a crowd, without room a name would be written over other names and numbers, and none of them could be read.
    if (!room && Crowded()) return;
    engine::Node& node = Take(skillNameQueue_, "fly/skillText", *texts_);
    auto& label = node.Get<engine::Text>();
    label.SetText(name);
    label.SetColor(ToneColour(TextTone::SkillName));
    node.SetWorldPosition(start);
    // The numbers keep clear of it.
    rising_.push_back({&node, size, start + move});
    engine::tween::Move(node, start + move, textFloatTimeDuration).OnComplete([this, &node] {
        Land(node);
        Park(skillNameQueue_, node);
    });
}

void BattleScreen::SortByDepth() {
    for (const Standing& fighter : fighters_) {
        // A dash moves the figure alone.
        if (fighter.tag->AnchoredPosition() != fighter.figure->AnchoredPosition()) {
            fighter.tag->SetAnchoredPosition(fighter.figure->AnchoredPosition());
        }
    }
    // By the feet: a fighter stands on its node's anchored point, and y rises up the field.
    const auto drawn_before = [](const Standing& a, const Standing& b) {
        return a.figure->AnchoredPosition().y > b.figure->AnchoredPosition().y;
    };
    if (std::ranges::is_sorted(fighters_, drawn_before)) return;
    std::ranges::stable_sort(fighters_, drawn_before);
    for (size_t i = 0; i < fighters_.size(); ++i) {
        fighters_[i].figure->SetSiblingIndex(static_cast<int>(i));
        fighters_[i].tag->SetSiblingIndex(static_cast<int>(i));
    }
}

void BattleScreen::PlaySound(std::string_view clip, float volume) {
    const auto found = engine::FindAsset<engine::AudioClip>(std::string(clip));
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

void BattlePage::OnEnable() {
    if (manager_) manager_->RedrawBars();
}

void BattlePage::LateUpdate() {
    if (screen_) screen_->SortByDepth();
}

void BattlePage::OnApplicationFocus(bool focused) {
    if (manager_) manager_->OnApplicationFocus(focused);
}

}  // namespace battle
