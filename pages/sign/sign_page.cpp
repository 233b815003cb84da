/*
 * Draws a sign-in calendar and carries a claim from the tap to the reward. Refresh redraws the
 * cards and the big reward from the stored sign data. A tap enters Claim, which checks on the
 * device; AskServer then fetches the service's time, Offer checks it and puts the choice of
 * extras, and Finish grants, shows the outcome and refreshes. The claim and the time are handed on
 * by value, and the delayed steps run only while the calendar exists. The weekly streak skips this
 * path and is taken at the tap.
 */
#include "pages/sign/sign_page.h"

#include <fmt/format.h>

#include <string>
#include <variant>

#include "core/player/data_base.h"
#include "engine/assets/sprite.h"
#include "engine/base/handle.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "foundation/screen/child_lists.h"
#include "net/http/service_provider.h"
#include "pages/items/item_slot.h"
#include "pages/tips.h"
#include "shell/ui/resources_loader.h"
#include "shell/ui/screen_helpers.h"
#include "shell/ui/ui_manager.h"

namespace {

const engine::ComponentType<WeeklyPage> kWeeklyType("WeeklyPage");
const engine::ComponentType<SevenDayPage> kSevenDayType("SevenDayPage");
const engine::ComponentType<SignPage> kPageType("SignPage");
const UIManager::Page kPage(UIManager::UIType::SignPage);

namespace Sign = Pages::Sign;

constexpr const char* kBigReward = "BigReward";
constexpr const char* kMarkers = "BigReward/layout";
/// The row of what the big reward holds.
constexpr const char* kBigRewardItems = "items";
/// The glow on the card that the next tap claims, while today is still open.
constexpr const char* kTodayMark = "today";
/// The seal on the big reward once it has been taken, or on a card of a day taken.
constexpr const char* kTakenMark = "taken";

void ShowMark(engine::Node& node, const char* mark, bool on) {
    // Marks are optional: a node without that child is left as it is.
    if (engine::Node* child = node.Find(mark)) child->SetActive(on);
}

}  // namespace

void SignCalendar::Refresh() {
    Data::SignData& sign = Sign::SignOf(DataBase::GetRoleData());
    const int32_t taken = Sign::DaysTaken(sign, series_);
    // CheckDevice gives a refusal or nothing, so nothing means that today's claim is still open.
    const bool today = !Sign::CheckDevice(sign, series_).has_value();
    for (int32_t day = 1; day <= Sign::kWeekDays; ++day) {
        if (engine::Node* card = GetNode().Find(fmt::format("shopSlot{}", day))) FillDay(*card, day, taken, today);
    }
    FillBigReward(sign);
}

void SignCalendar::FillDay(engine::Node& card, int32_t day, int32_t taken, bool today) {
    // Days count from 1. With 3 taken, days 1 to 3 are closed and day 4 alone can glow; day 5 and
    // later are open without the glow.
    const bool open = taken < day;
    card.Get<engine::Text>("Day").SetText(fmt::vformat(Sign::kDayCaption, fmt::make_format_args(day)));
    card.Get<engine::Text>("Sign").SetText(open ? Sign::kOpenText : Sign::kTakenText);
    ShowMark(card, kTodayMark, today && day == taken + 1);
    ShowMark(card, kTakenMark, !open);

    const std::string cell = Sign::SlotCell(series_, day);
    engine::Node& holder = card.At("Slot");
    if (const engine::Node* slotTemplate = ResourcesLoader::getItemSlotPrefab(); slotTemplate && !cell.empty()) {
        UtilsExtend::ReloadViewListWithOldChild(holder, 0, *slotTemplate, [&cell](engine::Node& view) {
            auto& slot = view.Get<ItemSlot>();
            // The card takes the tap, not the icon.
            slot.Show(cell).SetEquipMark(false).SetUnknow(false).SetItemImgShow(true).SetNameText(true);
            Utils::ButtonUnset(view);
        });
    }
    if (open) {
        // The card's day is not passed on: a tap on any open card claims what NextClaim returns.
        Extend::Btn(card, [this] { Claim(false); });
    } else {
        // Cards are filled again after a claim, so one bound earlier has to lose its tap once its
        // day is taken.
        Utils::ButtonUnset(card);
    }
}

void SignCalendar::FillBigReward(const Data::SignData& sign) {
    engine::Node& big = GetNode().At(kBigReward);
    engine::Node* shelf = big.Find(kBigRewardItems);
    if (const engine::Node* slotTemplate = ResourcesLoader::getItemSlotPrefab(); shelf && slotTemplate) {
        int index = 0;
        for (const std::string& cell : Sign::BigRewardCells(series_)) {
            // Each call places one cell and returns the index for the next, which lines the
            // rewards up side by side.
            index = UtilsExtend::ReloadViewListWithOldChild(*shelf, index, *slotTemplate, [&cell](engine::Node& view) {
                view.Get<ItemSlot>().Show(cell).SetNameText(false).SetEquipMark(false);
                Utils::ButtonUnset(view);
            });
        }
    }
    // Records whether this redraw gives the big reward a tap; if not, the end of the method
    // removes one left by an earlier redraw.
    bool bound = false;
    if (series_ == Sign::Series::Weekly) {
        if (engine::Node* markers = GetNode().Find(kMarkers)) {
            const auto on = ResourcesLoader::Load<engine::Sprite>(Sign::kStreakOn);
            const auto off = ResourcesLoader::Load<engine::Sprite>(Sign::kStreakOff);
            for (int32_t i = 0; i < Sign::kStreakDays; ++i) {
                UtilsExtend::ReloadViewListWithOldChild(*markers, i, [&](engine::Node& marker) {
                    // With ContinueWeekDay at 2, markers 0 and 1 get the lit sprite and the others
                    // the unlit one.
                    marker.Get<engine::Image>().SetSprite(i < sign.ContinueWeekDay ? on : off);
                });
            }
        }
        bound = Sign::StreakDue(sign);
        if (bound)
            Extend::Btn(big, [this] {
                // The binding dates from the last redraw, so the record is asked again at the tap;
                // when it yields nothing, the calendar is only redrawn.
                const auto items = Sign::TakeStreak(DataBase::GetRoleData());
                if (!items) return Refresh();
                Pages::Tips::ShowItems(*items, Sign::kGainedLine);
                Refresh();
            });
        ShowMark(big, kTodayMark, bound);
    } else {
        // The tap is bound even when the device check refuses, so that Claim can show the reason;
        // only the glow depends on that check.
        bound = Sign::NextClaim(sign, series_, true).has_value();
        if (bound) Extend::Btn(big, [this] { Claim(true); });
        ShowMark(big, kTodayMark, bound && !Sign::CheckDevice(sign, series_));
        ShowMark(big, kTakenMark, sign.NewRoleSignDay >= Sign::kLastNewRoleDay);
    }
    if (!bound) Utils::ButtonUnset(big);
}

void SignCalendar::Claim(bool eighth) {
    const Data::SignData& sign = Sign::SignOf(DataBase::GetRoleData());
    const auto claim = Sign::NextClaim(sign, series_, eighth);
    // Having nothing to claim ends silently, while a claim refused for now gets its text shown.
    if (!claim) return;
    if (auto refusal = Sign::CheckDevice(sign, series_)) return Pages::Tips::Fly(*refusal);
    AskServer(*claim);
}

void SignCalendar::AskServer(const Sign::Claim& claim) {
    // The time arrives in a callback, by when the calendar may be gone, so it holds a handle
    // rather than a bare pointer.
    const engine::Handle<SignCalendar> self(*this);
    ServiceProvider::GetNowSec(
        [self, claim](int64_t serverSec) {
            if (self) self->Offer(claim, serverSec);
        },
        false);
}

void SignCalendar::Offer(const Sign::Claim& claim, int64_t serverSec) {
    // The sign data is fetched again here, since it may have changed while the time was on its
    // way.
    if (auto refusal = Sign::CheckServer(Sign::SignOf(DataBase::GetRoleData()), claim.series, serverSec)) {
        return Pages::Tips::Fly(*refusal);
    }
    const engine::Handle<SignCalendar> self(*this);
    // The first callback leads through the advert to a claim with extras, the second straight to
    // one without. Both carry the time just checked, so Grant receives that same value however
    // long the offer stays open.
    Pages::Tips::Offer(
        Sign::Extras(claim), Sign::kOfferLine,
        [self, claim, serverSec] {
            // Nothing is granted or stored unless the service confirms the advert.
            Pages::Tips::GetAd([self, claim, serverSec] {
                if (self) self->Finish(claim, serverSec, true);
            });
        },
        [self, claim, serverSec] {
            if (self) self->Finish(claim, serverSec, false);
        });
}

void SignCalendar::Finish(const Sign::Claim& claim, int64_t serverSec, bool withExtras) {
    auto granted = Sign::Grant(DataBase::GetRoleData(), claim, serverSec, withExtras);
    // Grant can still refuse at this point; it returns either the text to show or the items
    // gained.
    if (const auto* refusal = std::get_if<std::string>(&granted)) {
        Pages::Tips::Fly(*refusal);
    } else {
        Pages::Tips::ShowItems(std::get<ItemList>(granted), Sign::kGainedLine);
    }
    // Redrawn after a refusal as well, so the cards and their taps match the record either way.
    Refresh();
}

void SignPage::Start() {
    engine::Node& page = GetNode();
    engine::Node& tabs = page.At("page/btnGroup");
    const struct {
        const char* label;
        const char* view;
    } kTabs[] = {{Sign::kWeeklyTab, "page/weekSign"}, {Sign::kNewRoleTab, "page/newRole"}};
    int index = 0;
    for (const auto& tab : kTabs) {
        const engine::Handle<engine::Node> view(page.At(tab.view));
        index = UtilsExtend::ReloadViewListWithOldChild(tabs, index, [&](engine::Node& button) {
            button.Get<engine::Text>("Text").SetText(tab.label);
            auto& toggle = button.Get<engine::Toggle>();
            toggle.on_value_changed.Clear();
            toggle.on_value_changed.Set(
                [view](bool on) {
                    if (view) view->SetActive(on);
                },
                toggle);
            // Matches the view to the toggle as it stands, since the listener acts only on a
            // change.
            view->SetActive(toggle.IsOn());
        });
    }
    const engine::Handle<engine::Node> self(page);
    Extend::Btn(page.At("page/close"), [self] {
        // Closing only hides the page, so the bindings made here stay in place for the next
        // showing.
        if (self) self->SetActive(false);
    });
}
