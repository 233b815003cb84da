/*
 * Keeps the status bar in step with the player's record and flies item icons to their counters.
 * Awake finds the texts and targets, binds the buttons and registers the bar; Start then fills the
 * icon pool over many frames. A gain enters through GoodsAnimation, which asks IconCount how many
 * icons may fly, bursts them out through getItemFlyImage and sends them on to the target. Icons
 * and level-up effects wait in separate queues, so an object must go back through releaseFlyImage
 * with the same `gold` flag that getFlyImage was given.
 */
#include "shell/ui/top_ui.h"

#include <fmt/format.h>

#include "core/config/config_manager.h"
#include "core/player/role_data.h"
#include "engine/scene/node.h"
#include "engine/tween/graphic_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "foundation/effects/src_animator.h"
#include "foundation/geometry/paths.h"
#include "foundation/random/random_values.h"
#include "foundation/text/number_text.h"
#include "net/http/service_provider.h"
#include "shell/ui/premium_advert.h"
#include "shell/ui/resources_loader.h"
#include "shell/ui/screen_helpers.h"
#include "shell/ui/tips_manager.h"
#include "shell/ui/ui_manager.h"

namespace {

constexpr const char* kIconTemplate = "fly/fly";
constexpr const char* kLevelUpAtlas = "effect_p/levelUp";
constexpr int kLevelUpRate = 20;
/// Idle icons wait here, far off the screen, rather than being hidden.
constexpr engine::Vec2 kRangeStore{5'000'000, 5'000'000};

}  // namespace

void TopUI::Awake() {
    instance = this;
    engine::Node& bar = GetNode();
    goldVal = Utils::Find<engine::Text>(bar, "goldCnt/val");
    battleCnt = Utils::Find<engine::Text>(bar, "battleCnt/val");
    diamondCnt = Utils::Find<engine::Text>(bar, "diamondCnt/val");
    roleNameText = Utils::Find<engine::Text>(bar, "NameLevel");
    goldCollection = bar.Find("goldCnt/bg");
    diamonCollection = bar.Find("diamondCnt/bg");
    // The bag button hangs under the bar's parent, not under the bar. If it is not found,
    // getItemFlyImage uses the middle of the icon layer as the target.
    packagePosition = bar.Parent() ? bar.Parent()->Find("mainBtnGroup/roleBtn") : nullptr;

    using UIType = UIManager::UIType;
    // OpenPanel would leave the page at its old place among its siblings; this handler also moves
    // it to the end, so that it lies over them.
    Bind("battleCnt", [] {
        if (engine::Node* page = UIManager::GetUI(UIType::AttributePage)) {
            page->SetAsLastSibling();
            page->SetActive(true);
        }
    });
    Bind("rank", [] { UIManager::OpenPanel(UIType::RankPage); });
    Bind("goldCnt", [] {});
    Bind("mailBtn", [] {
        ServiceProvider::SendDataToServer<Data::ReqServerNotice, Data::ResServerNotice>(
            Data::Url::ServerNotice,
            [](const std::shared_ptr<Data::ResServerNotice>& reply) {
                if (reply) ExtentOfTips::Alert(reply->Notice);
            },
            true);
    });
    Bind("diamondCnt", [this] { PremiumAdvert(); });
    Bind("sign", [] { UIManager::OpenPanel(UIType::SignPage); });
    // Registered without the fade, so the bar stays in sight, while MakePages registers its pages
    // hidden.
    UIManager::SetUI(bar, UIType::TopUI, false);
    expBarVal = Utils::Find<engine::Image>(bar, "expBar/val");
}

// A missing child is logged and skipped, so one absent button does not keep Awake from binding the
// rest.
void TopUI::Bind(const char* child, std::function<void()> action) {
    engine::Node* button = GetNode().Find(child);
    if (!button)
        return engine::log::Error("{} of parent {} not found in root,please check for child Path", child,
                                  GetNode().Name());
    // Before the game has started the pages these open do not exist yet.
    Utils::AddBtnEvent(*button, [action = std::move(action)] {
        const UIManager* manager = UIManager::GetInstance();
        if (manager && manager->GameStarted()) action();
    });
}

void TopUI::Start() {
    StartRoutine(MakeIcons());
}

void TopUI::OnDestroy() {
    // Another bar may have taken `instance` over in its own Awake, so only the present holder
    // clears it.
    if (instance == this) instance = nullptr;
}

// A gain need not wait for this to finish: getFlyImage makes an icon whenever the queue is empty,
// and that icon is queued on release too, so the pool may end up larger than kPoolSize. Without
// "flyContent" the routine stops at once and GoodsAnimation flies nothing.
engine::Routine TopUI::MakeIcons() {
    if (engine::Node* canvas = Utils::GetCanvas()) flyContent = canvas->Find("flyContent");
    if (!flyContent) co_return;
    // One a frame, so that no frame pays for many.
    for (int i = 0; i < kPoolSize; ++i) {
        if (engine::Node* icon = MakeIcon()) flyImgList.emplace_back(*icon);
        co_await engine::NextFrame();
    }
}

// Null when there is no layer to hold the icon or the template does not load. A new icon starts
// out parked, so the caller has to place it.
engine::Node* TopUI::MakeIcon(engine::Node* parent) {
    if (!parent) parent = flyContent.Get();
    const engine::Node* prefab = parent ? ResourcesLoader::LoadPrefab(kIconTemplate) : nullptr;
    if (!prefab) return nullptr;
    engine::Node& icon = engine::Instantiate(*prefab, *parent);
    icon.SetLocalPosition(kRangeStore);
    icon.SetRotation(0);
    return &icon;
}

void TopUI::Show() {
    DataBase::RoleData& role = DataBase::GetRoleData();
    if (goldVal) goldVal->SetText(UtilsExtend::NumShowChinese(role.GoldCnt));
    if (diamondCnt) diamondCnt->SetText(UtilsExtend::NumShowChinese(role.DiamondCnt));
    FlashBattleCount();
    if (roleNameText) roleNameText->SetText(fmt::format("{}  Lv.{}", std::string(role.RoleName), role.Level));
}

void TopUI::FlashBattleCount() {
    if (battleCnt) battleCnt->SetText(UtilsExtend::NumShowChinese(DataBase::GetRoleData().GetRoleBattleCnt()));
}

void TopUI::LevelShow() {
    const DataBase::RoleData& role = DataBase::GetRoleData();
    // The row is looked up again only after a change of level or a lookup that found nothing, so
    // further experience within a level costs no search.
    if (!oldCnf || oldLevel != role.Level) {
        oldCnf = Config_Extend::GetConfigById<PlanTable::LevelHP>(role.Level);
        oldLevel = role.Level;
    }
    // Without a row, or with a need of zero or less, the bar stays as it is, which also keeps zero
    // out of the division. With CurExp 50 and upNeed 200 the bar moves to 0.25.
    if (!expBarVal || !oldCnf || oldCnf->upNeed <= 0) return;
    const float to = static_cast<float>(role.CurExp) / static_cast<float>(oldCnf->upNeed);
    engine::tween::Fill(*expBarVal, to, kLevelBarSeconds);
}

// Only coins are thinned, and then to no fewer than one icon: 1000 coins on map 5 give 1000 / (5 +
// 5) = 100, and 10000 coins on map 3 give 1250, cut to 150. With 850 icons already in flight,
// either gain gets 50. GoodsAnimation launches no more than this result, which keeps maxCnt within
// kMostInFlight and the upper bound of the clamp from going negative.
int64_t TopUI::IconCount(int32_t itemId, int64_t cnt, int32_t curMap) {
    int64_t number = cnt;
    if (itemId == DataBase::goldId) number = std::max<int64_t>(1, cnt / (curMap + kCoinThinning));
    number = std::min(number, kMostPerCall);
    return std::clamp<int64_t>(number, 0, kMostInFlight - maxCnt);
}

engine::Node* TopUI::getFlyImage(bool gold) {
    auto& idle = gold ? flyImgList : flyBatleImgList;
    while (!idle.empty()) {
        engine::Handle<engine::Node> icon = idle.front();
        idle.pop_front();
        // The object may have been destroyed while it was queued; its empty handle is dropped and
        // the next one tried.
        if (!icon) continue;
        icon->SetRotation(0);
        return icon.Get();
    }
    if (gold) return MakeIcon();
    // Effects play over the fighters, in the battle's layer of hit texts, under the texts that rise there.
    engine::Node* page = UIManager::GetUI(UIManager::UIType::BattlePage);
    engine::Node* layer = page ? page->Find("hitTextPool") : nullptr;
    engine::Node* effect = MakeIcon(layer ? layer : flyContent.Get());
    if (effect && layer) effect->SetAsFirstSibling();
    return effect;
}

void TopUI::releaseFlyImage(engine::Node& fly, bool gold) {
    // The animator is turned off but stays on the object, so LevelUpEffect has to enable it again
    // on reuse.
    if (auto* animator = fly.GetComponent<SrcAnimator>()) animator->SetEnabled(false);
    fly.SetLocalPosition(kRangeStore);
    (gold ? flyImgList : flyBatleImgList).emplace_back(fly);
}

void TopUI::LevelUpEffect(engine::Vec2 position) {
    ResourcesLoader::LoadAtlas(kLevelUpAtlas, [this, position](const ResourcesLoader::Sprites& sprites) {
        engine::Node* effect = getFlyImage(false);
        if (!effect) return;
        auto& animator = effect->GetOrAddComponent<SrcAnimator>();
        animator.SetEnabled(true);
        effect->SetWorldPosition(position);
        animator.SetClips(sprites, kLevelUpRate, true).setNativeSize(1);
        // The bar or the effect may be destroyed while the frames play, so the completion holds
        // handles and tests both.
        engine::Handle<engine::Node> held(*effect);
        engine::Handle<TopUI> self(*this);
        animator.OnComplete(
            [self, held] {
                if (self && held) self->releaseFlyImage(*held, false);
            },
            true);
    });
}

engine::Node* TopUI::getItemFlyImage(const std::function<void(engine::Node& icon, engine::Vec2 target)>& end,
                                     int32_t itemId) {
    // Every check on the item comes before getFlyImage, so a refused item takes no icon out of the
    // queue.
    if (!Config_Extend::GetConfigById<PlanTable::Item>(itemId)) return nullptr;
    const engine::Node* target = itemId == DataBase::diamondId ? diamonCollection.Get()
                                 : itemId == DataBase::goldId  ? goldCollection.Get()
                                                               : packagePosition.Get();
    const engine::SpritePtr sprite = ResourcesLoader::LoadItemImg(itemId);
    if (!sprite || !flyContent) return nullptr;
    engine::Node* icon = getFlyImage();
    if (!icon) return nullptr;
    if (auto* image = icon->GetComponent<engine::Image>()) {
        image->SetSprite(sprite);
        // A reused icon still has the size of the last item it showed.
        image->SetNativeSize();
    }
    icon->SetLocalPosition({0, 0});
    engine::Vec2 offset{-kBurstRange + static_cast<float>(UtilsExtend::RandomRange(0, 700)),
                        -kBurstRange + static_cast<float>(UtilsExtend::RandomRange(0, 700))};
    // A draw of 350 on both axes would leave the icon where it is; one unit gives the burst some
    // distance to cover.
    if (offset == engine::Vec2{0, 0}) offset = {1, 1};
    // Read once, as the burst begins, so a counter that moves afterwards is not followed. The icon
    // is at the middle of the layer at this point, which is where it returns when there is no
    // target.
    const engine::Vec2 to = target ? target->WorldPosition() : icon->WorldPosition();
    engine::Handle<engine::Node> held(*icon);
    engine::tween::LocalMove(*icon, offset, kBurstSeconds).OnComplete([held, to, end] {
        if (held && end) end(*held, to);
    });
    return icon;
}

void TopUI::GoodsAnimation(int32_t itemId, int64_t cnt, std::function<void()> endInvoke) {
    // An item that cannot be drawn flies nothing, and so counts nothing in flight.
    if (!Config_Extend::GetConfigById<PlanTable::Item>(itemId) || !ResourcesLoader::LoadItemImg(itemId) ||
        !flyContent) {
        return;
    }
    const int64_t number = IconCount(itemId, cnt, DataBase::GetRoleData().CurMap);
    engine::Handle<TopUI> self(*this);
    const auto arrive = [self, endInvoke](engine::Node& icon, engine::Vec2 target) {
        engine::Handle<engine::Node> held(icon);
        const auto arrived = [self, held, endInvoke] {
            // Lowered before the handles are tested, so an arrival frees its place in the limit
            // even if the bar or the icon has gone.
            --maxCnt;
            if (self && held) self->releaseFlyImage(*held);
            if (endInvoke) endInvoke();
        };
        engine::tween::Path(icon, UtilsExtend::DrawCurve(icon.WorldPosition(), target, kFlightPoints), kFlightSeconds)
            .SetEase(engine::Ease::Linear)
            .OnComplete(arrived);
    };
    for (int64_t i = 0; i < number; ++i) {
        // Only icons that were really launched are counted. The count cannot fall before it has
        // risen, as an arrival comes a burst and a flight later, two seconds in all.
        if (!getItemFlyImage(arrive, itemId)) break;
        ++maxCnt;
    }
}

void TopUI::PremiumAdvert() {
    // The first tap on this bar only explains the advert; the taps after it go on to the check and
    // the advert itself.
    if (!adInfoShown_) {
        adInfoShown_ = true;
        ExtentOfTips::Alert(PremiumAdvert::InfoText());
        return;
    }
    DataBase::GetAdTimeData([](Data::AdFlashTimeData& counters) {
        // A refusal ends the attempt as a floating text: no advert is requested and nothing is
        // granted.
        if (auto refusal = PremiumAdvert::CheckWatch(counters)) return ExtentOfTips::Fly(*refusal);
        UIManager* manager = UIManager::GetInstance();
        if (!manager) return;
        manager->GetAd(
            [] {
                // The counters of the record in play now, which a login may have replaced while the advert ran.
                DataBase::RoleData& role = DataBase::GetRoleData();
                ExtentOfTips::Alert(PremiumAdvert::ThanksText(PremiumAdvert::Grant(role, role.AdCounters())));
            },
            [](const std::string& error) { ExtentOfTips::Alert(PremiumAdvert::ErrorText(error)); });
    });
}

namespace {
// Registers the component under the name by which the bar's node asks for it.
const engine::ComponentType<TopUI> kType("TopUI");
}  // namespace
