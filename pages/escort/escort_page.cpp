/*
 * Shows the escort offers as rows and moves the convoy along its road while an escort runs. Refill
 * rebuilds the rows from the player's record and drops the choice; a row's toggle puts its wagon
 * in chosen_, which OnStart hands to the rules once the service has told its time. No progress is
 * stored here: ShowJourney works it out from the record again in every Update. Callbacks that may
 * come late hold a handle to the page and test it first, since the record can change after the
 * page has gone.
 */
#include "pages/escort/escort_page.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/config/config_manager.h"
#include "core/player/player_links.h"
#include "engine/scene/node.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "foundation/screen/child_lists.h"
#include "foundation/time/calendar.h"
#include "pages/escort/escort_watch.h"
#include "pages/items/item_slot.h"
#include "pages/tips.h"
#include "shell/ui/resources_loader.h"
#include "shell/ui/screen_helpers.h"

namespace {

const engine::ComponentType<YaBiaoPage> kType("YaBiaoPage");

/// On a node that wakes when the game starts, such as the sect hub itself: the escort of an earlier run is checked
/// from the start of this one, and not only once the player opens its tab.
class EscortCheck final : public engine::Component {
    void Awake() override { Pages::Escort::Watch::StartBiaoCheCheck(); }
};
const engine::ComponentType<EscortCheck> kCheckType("EscortCheck");

namespace Escort = Pages::Escort;

constexpr int32_t kRewardSlotSize = 68;
/// The convoy keeps this far from the ends of the road.
constexpr float kRoadMargin = 20;
/// How the wagon rocks on the road while it travels: height in design units, and rocks a second.
constexpr float kRockHeight = 4;
constexpr double kRocksPerSecond = 1.6;
constexpr double kPi = 3.14159265358979323846;

}  // namespace

void YaBiaoPage::Awake() {
    engine::Node& page = GetNode();
    biaoCheNode = page.At("List/Layout");
    for (const auto* row : PlanTable::ConfigManager::GetConfigList<PlanTable::Escort>()) biaoCnfList.push_back(row);
    timeText = page.Get<engine::Text>("TitleNode/DescTitle/StartInfo");
    timeText->SetText("");
    convoy = page.At("Scene/Picture/Convoy");
    road = page.At("Scene/Picture");
    hint = page.At("Scene/Hint");
    progress = page.Get<engine::Scrollbar>("Scene/Picture/Progress");
    // Taken before ShowJourney first moves the convoy. The rocking is added to this resting height
    // each time, so the offsets never pile up.
    baseY_ = convoy->AnchoredPosition().y;

    const engine::Handle<YaBiaoPage> self(this);
    Escort::Watch::Countdown().Add(
        [self](std::string_view text) {
            if (self) self->timeText->SetText(std::string(text));
        },
        this);
    Escort::Watch::Finished().Add(
        [self] {
            // A hidden page skips the refill, as OnEnable does one when it is shown again.
            if (self && self->GetNode().ActiveInHierarchy()) self->Refill();
        },
        this);
    // An escort that set out in an earlier run goes on being checked.
    StartBiaoCheCheck();

    Extend::Btn(page.At("List/FlashBtn"), [self] {
        if (self) self->OnRefresh(false);
    });
    Extend::Btn(page.At("List/FlashAdBtn"), [self] {
        if (self) self->OnRefresh(true);
    });
    Extend::Btn(page.At("List/StartBtn"), [self] {
        if (self) self->OnStart();
    });
}

void YaBiaoPage::OnEnable() {
    Refill();
}

void YaBiaoPage::StartBiaoCheCheck() {
    Escort::Watch::StartBiaoCheCheck();
}

// PrepareOffers has to run first: it replaces null wagons and those without a row, which is why
// the loop may dereference each one.
void YaBiaoPage::Refill() {
    DataBase::RoleData& role = DataBase::GetRoleData();
    Escort::PrepareOffers(role);
    chosen_ = nullptr;
    int index = 0;
    for (const Escort::Wagon& wagon : role.BiaoCheDataList) {
        const auto* cnf = Escort::RowOf(*wagon);
        if (!cnf) continue;
        // The index moves on only here, so a wagon skipped above leaves no gap between the rows.
        index = UtilsExtend::ReloadViewListWithOldChild(*biaoCheNode, index, [&](engine::Node& row) {
            row.SetName("row" + std::to_string(index));
            FillRow(row, wagon, *cnf);
        });
    }
    ShowJourney();
}

void YaBiaoPage::FillRow(engine::Node& row, const Escort::Wagon& wagon, const PlanTable::Escort& cnf) {
    auto& name = row.Get<engine::Text>("Text");
    name.SetText(cnf.Name);
    if (const auto colour = Escort::GradeColour(cnf.Colour)) name.SetColor(*colour);

    row.At("Running").SetActive(wagon->StartSec != 0);

    engine::Node& reward = row.At("Reward");
    if (const engine::Node* slotTemplate = ResourcesLoader::getItemSlotPrefab()) {
        int slot = 0;
        for (const std::string& cell : cnf.Item) {
            slot = UtilsExtend::ReloadViewListWithOldChild(reward, slot, *slotTemplate, [&](engine::Node& view) {
                auto& item = view.Get<ItemSlot>();
                item.SetSize(kRewardSlotSize, kRewardSlotSize);
                item.Show(cell).SetEquipMark(false).SetNameText(false);
            });
        }
    }

    // The look follows the choice: nothing is chosen after a refill, so no row shows as chosen.
    auto& toggle = row.Get<engine::Toggle>();
    toggle.SetIsOnWithoutNotify(false);
    const engine::Handle<YaBiaoPage> self(this);
    // Captures the wagon's shared pointer and not its row number. If the wagon has left the offers
    // by the time of the start, CheckStart refuses it.
    toggle.on_value_changed.Set(
        [self, wagon](bool on) {
            if (self && on) self->chosen_ = wagon;
        },
        this);
}

void YaBiaoPage::OnRefresh(bool useAd) {
    if (Escort::CheckHaveStart(DataBase::GetRoleData())) return Pages::Tips::Fly(Escort::kRunningText);
    const engine::Handle<YaBiaoPage> self(this);
    // Each step may come late, after a start or another refresh: the rules look at the record again every time.
    const auto refresh = [self, useAd](Data::AdFlashTimeData& counters) {
        const auto outcome = Escort::Refresh(DataBase::GetRoleData(), counters, useAd);
        Pages::Tips::Fly(outcome.text);
        // The record and the counter have changed even if the page has gone by now; only the
        // redraw needs the page.
        if (outcome.done && self) self->Refill();
    };
    DataBase::GetAdTimeData([useAd, refresh](Data::AdFlashTimeData& counters) {
        if (!useAd) return refresh(counters);
        // The limit is tested before the advert, so nobody watches one for a refresh that is
        // already refused.
        if (auto refusal = Escort::CheckRefresh(DataBase::GetRoleData(), counters, true)) {
            return Pages::Tips::Fly(*refusal);
        }
        Pages::Tips::GetAd([refresh] { DataBase::GetAdTimeData(refresh); });
    });
}

void YaBiaoPage::OnStart() {
    if (auto refusal = Escort::CheckStart(DataBase::GetRoleData(), chosen_)) return Pages::Tips::Fly(*refusal);
    auto* service = Player::PlayerLinks::service;
    if (!service) return;
    const engine::Handle<YaBiaoPage> self(this);
    // The wagon is copied into the callback, so choosing another row while the answer is out does
    // not change which one sets out. The start carries the service's time, the same clock that
    // Finish measures the end by.
    service->GetNowSec([self, wagon = chosen_](int64_t serverSec) {
        if (!Escort::Start(DataBase::GetRoleData(), wagon, serverSec)) return;
        Escort::Watch::StartBiaoCheCheck();
        if (self) self->Refill();
    });
}

void YaBiaoPage::Update() {
    ShowJourney();
}

// A share of 1 only parks the convoy at the far end; the escort itself ends through Watch, once
// the service's time agrees.
void YaBiaoPage::ShowJourney() {
    const auto running = Escort::FindRunning(DataBase::GetRoleData());
    hint->SetActive(!running);
    float share = 0;
    float rock = 0;
    if (running) {
        // Milliseconds keep the fraction of a second, without which the convoy would move in
        // jumps.
        const double now = static_cast<double>(UtilsExtend::CurTimeOfMills()) / 1000.0;
        const double duration = static_cast<double>(Escort::Duration(*running->row));
        const double passed = now - static_cast<double>(running->startSec);
        // With a start at 1000, a duration of 600 and now at 1150, the share is 0.25. The clamp
        // holds the convoy at the near end when the device's clock lags the start, and a row
        // without a duration counts as finished instead of being divided by.
        share = duration > 0 ? static_cast<float>(std::clamp(passed / duration, 0.0, 1.0)) : 1.0F;
        // The absolute sine repeats every pi, so this gives kRocksPerSecond hops a second, one
        // every 0.625 seconds, and never dips below the resting height.
        if (share < 1) rock = kRockHeight * static_cast<float>(std::abs(std::sin(now * kRocksPerSecond * kPi)));
    }
    progress->GetNode().SetActive(running.has_value());
    progress->SetSize(share);
    // On a road 500 wide, a convoy 100 wide has 500 - 100 - 40 = 360 to travel, so a share of 0.25
    // puts it at 20 + 90 = 110. A road too narrow for this gives 0, which keeps the convoy from
    // running backwards.
    const float length = std::max(0.0F, road->Size().x - convoy->Size().x - 2 * kRoadMargin);
    convoy->SetAnchoredPosition({kRoadMargin + share * length, baseY_ + rock});
}
