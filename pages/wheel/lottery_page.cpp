/*
 * Draws the prize wheel and plays out a pick that the rules have already settled. Awake gathers
 * the nodes and binds the site buttons; a change of site, a finished pick or a granted advert then
 * goes through Refresh, which redraws from the record. BtnEvent has Pick pay, choose and grant,
 * and either delivers at once or gives the outcome to Spin, whose timer calls Step up to the prize
 * slot. While spin_ is set, its site shows the wheel saved there, and starting bars another pick.
 * Callbacks test a Handle to the page, which may be gone when they run.
 */
#include "pages/wheel/lottery_page.h"

#include <fmt/format.h>

#include "core/config/config_manager.h"
#include "core/player/data_base.h"
#include "core/player/player_links.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "foundation/screen/child_lists.h"
#include "pages/items/item_slot.h"
#include "pages/tips.h"
#include "shell/ui/resources_loader.h"
#include "shell/ui/screen_helpers.h"
#include "shell/ui/ui_manager.h"

namespace {

const engine::ComponentType<LotteryPage> kType("LotteryPage");

namespace Wheel = Pages::Lottery;

/// The slots go round clockwise from twelve o'clock, a twelfth of a turn apart; turns count anticlockwise.
constexpr float kDegreesPerSlot = 360.0F / Wheel::kSlots;
constexpr int32_t kSlotSize = 76;
constexpr const char* kSlotChild = "slot";

// Step 1 points at 0 degrees, step 4 at -90 and step 13 at -360. The angle is not wrapped at a
// full turn, so a tween from step 12 to step 13 goes on clockwise instead of running back.
float PointerAngle(int32_t step) {
    return -static_cast<float>(step - 1) * kDegreesPerSlot;
}

}  // namespace

void LotteryPage::CreateLotteryData(DataBase::RoleData& roleData, const std::string& lotteryName) {
    Wheel::CreateLotteryData(roleData, lotteryName);
}

void LotteryPage::Awake() {
    engine::Node& page = GetNode();
    engine::Node& wheel = page.At("lottery");
    for (int32_t n = 1; n <= maxCnt; ++n) {
        engine::Node& slot = wheel.At(fmt::format("slot{}", n));
        // Slots are numbered from 1 as in the rules; element 0 of both arrays stays unused.
        slotMap[static_cast<size_t>(n)] = slot;
        slotLightMap[static_cast<size_t>(n)] = slot.At("light");
        slot.At("light").SetActive(false);
    }
    spinner = wheel.At("spinner");
    siteName = page.Find("site");
    if (auto* icon = page.Find("Count/icon") ? page.At("Count/icon").GetComponent<engine::Image>() : nullptr) {
        icon->SetSprite(ResourcesLoader::LoadItemImg(cangbaotuId));
    }
    toggle = page.Get<engine::Toggle>("Stop");
    need = page.Get<engine::Text>("Need");
    count = page.Get<engine::Text>("Count/Text");
    // Gives Light a node to compare with before the first spin, although none is lit yet.
    last = slotLightMap[1];

    engine::Node& buttons = page.At("List/btnGroup");
    int index = 0;
    const engine::Handle<LotteryPage> self(this);
    for (const Wheel::Site& site : Wheel::Sites()) {
        // The first site is the one selected when the page opens.
        if (selectLottery.empty()) selectLottery = site.name;
        index = UtilsExtend::ReloadViewListWithOldChild(buttons, index, [&](engine::Node& button) {
            button.Get<engine::Text>("Text").SetText(site.name);
            auto& choice = button.Get<engine::Toggle>();
            // The name is copied into the callback, because the list of sites ends with this loop.
            // A button being switched off reports too, and is ignored so that one change of site
            // refreshes once.
            choice.on_value_changed.Set(
                [self, name = site.name](bool on) {
                    if (!on || !self) return;
                    self->selectLottery = name;
                    self->Refresh();
                },
                choice);
        });
    }
    // Stands after the handles are filled: switching the button on may run its callback, and
    // Refresh uses the counts and the slots.
    if (buttons.ChildCount() > 0) buttons.Child(0).Get<engine::Toggle>().SetIsOn(true);
    Extend::Btn(page.At("Count/add"), [self] {
        if (self) self->MapAdvert();
    });
}

void LotteryPage::OnEnable() {
    // The record may have changed while the page was hidden, for instance in the number of maps.
    Refresh();
}

void LotteryPage::OnDestroy() {
    // Stops the timer from calling into the page. Pick has already put the prize in the bag, so
    // what is lost is its showing.
    if (spin_ && spin_->task) spin_->task->Cancel();
}

void LotteryPage::Refresh() {
    if (selectLottery.empty()) return;
    FlashSlotItem(selectLottery);
    // Read from the record even during a spin, so the price and map count are current while the
    // slots may still show the earlier wheel.
    const auto wheel = Wheel::WheelOf(DataBase::GetRoleData(), selectLottery);
    // A site without rows in the table has no wheel; the counts and buttons then stay as they
    // were.
    if (!wheel) return;
    ShowCounts(*wheel);
    const engine::Handle<LotteryPage> self(this);
    engine::Node& page = GetNode();
    // The callbacks carry the kind of payment but no site: BtnEvent reads the selected one at the
    // press.
    Extend::Btn(page.At("startBtn"), [self] {
        if (self) self->BtnEvent(PickKind::BaoTu);
    });
    Extend::Btn(page.At("diamondBtn"), [self] {
        if (self) self->BtnEvent(PickKind::Diamond);
    });
    Extend::Btn(page.At("flashBtn"), [self] {
        if (self) self->WheelAdvert();
    });
}

void LotteryPage::FlashSlotItem(const std::string& selectLotteryName) {
    if (siteName) siteName->Get<engine::Text>().SetText(selectLotteryName);
    // A spin shows the wheel it runs over as it stood before the pick, so that nothing gives the prize away.
    if (spin_ && spin_->site == selectLotteryName) return ShowWheel(spin_->outcome.before);
    // Another site opened during a spin is drawn from the record, and WheelOf makes and stores a
    // wheel when there is none fit to use.
    const auto wheel = Wheel::WheelOf(DataBase::GetRoleData(), selectLotteryName);
    if (wheel) ShowWheel(*wheel);
}

void LotteryPage::ShowWheel(const Data::LotteryData& wheel) {
    const engine::Node* slotTemplate = ResourcesLoader::getItemSlotPrefab();
    for (int32_t n = 1; n <= maxCnt; ++n) {
        engine::Node& holder = *slotMap[static_cast<size_t>(n)];
        const int32_t* id = wheel.LotteryMap.Find(n);
        const auto* row = id ? PlanTable::ConfigManager::GetConfigById<PlanTable::Lottery>(*id) : nullptr;
        // The prize node is made once for each slot and found again by its name, so a redraw fills
        // it anew rather than stacking another on top.
        engine::Node* node = holder.Find(kSlotChild);
        if (!node && slotTemplate) {
            node = &engine::Instantiate(*slotTemplate, holder);
            node->SetName(kSlotChild);
        }
        // Without the prefab and without an earlier child there is nothing to fill in this slot.
        if (!node) continue;
        if (!row) {
            node->SetActive(false);
            continue;
        }
        auto& slot = node->Get<ItemSlot>();
        slot.SetSize(kSlotSize, kSlotSize);
        slot.Show(row->DeGive).SetNameText(false).ShowBg(false).ClickEventOpenDialog();
        const bool* won = wheel.PickedData.Find(n);
        if (won && *won) {
            slot.SetBlack();
        } else {
            // Needed as well as the black: the node is reused, and may have been darkened for
            // another site or for the wheel before this one.
            slot.SetWhite();
        }
    }
}

// The map count is read from the record and the price from `wheel`, so after a pick this must run
// once the payment is made.
void LotteryPage::ShowCounts(const Data::LotteryData& wheel) {
    need->SetText(fmt::format(fmt::runtime(Wheel::kNeedText), Wheel::PickCost(wheel)));
    count->SetText(std::to_string(DataBase::GetRoleData().GetItemCountByItemId(cangbaotuId)));
}

void LotteryPage::BtnEvent(PickKind tp) {
    // Holds for every site: while one wheel spins, no pick is taken on another.
    if (starting) return Pages::Tips::Fly(Wheel::kSpinningText);
    DataBase::RoleData& role = DataBase::GetRoleData();
    // Shares the stored wheel with Pick, which marks the won slot in it, so its price has risen by
    // the time the counts are drawn. A renewed wheel is a new object, and has to be fetched again
    // for its price.
    const auto wheel = Wheel::WheelOf(role, selectLottery);
    if (!wheel) return;
    // Pick makes the same check but returns no reason; this one is for the text to show.
    if (auto refusal = Wheel::CheckPick(role, *wheel, tp)) return Pages::Tips::Fly(*refusal);
    auto outcome = Wheel::Pick(role, selectLottery, tp);
    if (!outcome) return;
    // The counts show what was paid at once; the slots wait for the spin.
    ShowCounts(outcome->renewed ? *Wheel::WheelOf(role, selectLottery) : *wheel);
    // Read after the pick, so "Stop" changes only how the prize is shown. Switching it on during a
    // spin does not end that spin.
    if (toggle->IsOn()) {
        Deliver(*outcome);
        Refresh();
        return;
    }
    Spin(std::move(*outcome), selectLottery);
}

void LotteryPage::Spin(Pages::Lottery::Outcome outcome, std::string site) {
    starting = true;
    // Set before the slots are redrawn, because FlashSlotItem looks here for the wheel as it was
    // before the pick. The site is kept by value, so choosing another one does not change which
    // wheel the spin belongs to.
    spin_ = SpinState{.outcome = std::move(outcome), .site = std::move(site), .step = 0, .task = nullptr};
    FlashSlotItem(selectLottery);
    Light(1);
    // A tween left from an earlier spin would keep turning the pointer away from its starting
    // angle.
    engine::tween::Kill(*spinner);
    spinner->SetRotation(PointerAngle(1));
    const engine::Handle<LotteryPage> self(this);
    spin_->task = UIManager::NewRoundTask(kFirstStepMills, [self](TaskHelper::GameTaskCell& task) {
        if (!self) return task.Cancel();
        self->Step(task);
    });
}

void LotteryPage::Step(TaskHelper::GameTaskCell& task) {
    if (!spin_) return task.Cancel();
    const int32_t step = ++spin_->step;
    // With the prize on slot 5 there are 41 steps; the 42nd call, one wait after that slot was
    // lit, ends the spin.
    if (step > Wheel::SpinSteps(spin_->outcome.slot)) {
        task.Cancel();
        starting = false;
        // Moved out first, since the reset destroys it. The reset in turn comes before Refresh,
        // which would otherwise draw the old wheel again and hide the win.
        const Pages::Lottery::Outcome outcome = std::move(spin_->outcome);
        spin_.reset();
        Deliver(outcome);
        Refresh();
        return;
    }
    Light(Wheel::SlotOfStep(step));
    const float wait = Wheel::StepDelay(step);
    // StepDelay counts in milliseconds, the timer and the tween in seconds. Setting the gap at
    // each step is what makes the spin change speed.
    task.invokeGap = wait / 1000;
    // The pointer sweeps on towards the next slot while this one waits, and rests on the last.
    spinner->SetRotation(PointerAngle(step));
    // On the last step no tween starts, so the pointer stays on the prize through the final wait.
    if (step < Wheel::SpinSteps(spin_->outcome.slot)) {
        engine::tween::Rotate(*spinner, PointerAngle(step + 1), wait / 1000).SetEase(engine::Ease::Linear);
    }
    if (engine::AudioSource* source = UIManager::GetAudioSource()) {
        if (auto clip = ResourcesLoader::Load<engine::AudioClip>(kTickSound)) {
            source->SetClip(clip);
            source->Play();
        }
    }
}

void LotteryPage::Light(int32_t slot) {
    engine::Node* light = slotLightMap[static_cast<size_t>(slot)].Get();
    // Putting out the previous light keeps one lit at a time, Awake having put out all of them.
    // When the same slot is lit again, it is left on.
    if (last && last.Get() != light) last->SetActive(false);
    if (light) light->SetActive(true);
    last = light;
}

// Reads the nodes themselves rather than `last`, which points at the first light even before it is
// lit.
int32_t LotteryPage::LitSlot() const {
    for (int32_t n = 1; n <= maxCnt; ++n) {
        if (slotLightMap[static_cast<size_t>(n)]->ActiveSelf()) return n;
    }
    return 0;
}

void LotteryPage::Deliver(const Pages::Lottery::Outcome& outcome) {
    // The prize has been in the bag since the press; the top bar shows it arriving now.
    if (auto* view = Player::PlayerLinks::view) {
        for (const auto& item : outcome.items) view->FlyItems(item->ItemId, item->Count);
    }
    Pages::Tips::ShowItems(outcome.items, Wheel::kPrizeTitle);
}

void LotteryPage::MapAdvert() {
    const engine::Handle<LotteryPage> self(this);
    DataBase::GetAdTimeData([self](Data::AdFlashTimeData& counters) {
        // Checked before the question, so a player who has used up the day's adverts is told at
        // once.
        if (auto refusal = Wheel::CheckMapAdvert(counters)) return Pages::Tips::Fly(*refusal);
        Pages::Tips::Confirm(Wheel::kAskMapAdvert, [self] {
            Pages::Tips::GetAd([self] {
                // The counters of the record in play now, which a login may have replaced meanwhile.
                DataBase::RoleData& role = DataBase::GetRoleData();
                // Granted whether or not the page still exists; only the redraw needs it.
                Wheel::GrantMapAdvert(role, role.AdCounters());
                if (self) self->Refresh();
            });
        });
    });
}

void LotteryPage::WheelAdvert() {
    const engine::Handle<LotteryPage> self(this);
    DataBase::GetAdTimeData([self](Data::AdFlashTimeData& counters) {
        if (auto refusal = Wheel::CheckWheelAdvert(counters)) return Pages::Tips::Fly(*refusal);
        // Tested already here, because the selected site is read from the page on the next line.
        if (!self) return;
        // The site is fixed before the advert starts, so the wheel renewed is the one that was
        // selected when it was asked for.
        Pages::Tips::GetAd([self, site = self->selectLottery] {
            DataBase::RoleData& role = DataBase::GetRoleData();
            Wheel::GrantWheelAdvert(role, role.AdCounters(), site);
            if (self) self->Refresh();
        });
    });
}
