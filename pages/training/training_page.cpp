/*
 * Shows the exercises as grouped cards, lets the player unlock one or choose which to train, and
 * drives the training by a repeating task. Awake builds the cards, starts the task and applies the
 * time missed; each tick goes through FlashSlotState to the rules, and Show puts the outcome on
 * the screen. The rules change the player's record, while the page keeps slotMap from exercise id
 * to card, the lit marker in lastOnObj and the ids unlocked in this run. Callbacks hold handles
 * and ids instead of references and look their rows up again, because a dialog or the task can
 * outlast the page.
 */
#include "pages/training/training_page.h"

#include <string>

#include "core/config/config_manager.h"
#include "core/player/data_base.h"
#include "core/player/role_data.h"
#include "engine/base/clock.h"
#include "engine/scene/node.h"
#include "engine/tween/graphic_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "foundation/effects/src_animator.h"
#include "foundation/screen/child_lists.h"
#include "foundation/screen/event_trigger.h"
#include "foundation/time/calendar.h"
#include "pages/items/attribute_text.h"
#include "pages/meridians/meridian_page.h"
#include "pages/tips.h"
#include "shell/ui/resources_loader.h"
#include "shell/ui/screen_helpers.h"
#include "shell/ui/ui_manager.h"

namespace {

namespace Rules = Pages::Training;
using Trigger = UtilsExtend::EventTriggerType;

const engine::ComponentType<StrengthBody> kType("StrengthBody");
const UIManager::Page kPage(UIManager::UIType::ExercisePage);

constexpr const char* kRoleEffect = "effect_p/roleEffect";
constexpr int kRoleEffectSpeed = 20;
/// The tip turns green after its first showing.
constexpr engine::Color kTipColor{0, 1, 0, 1};
/// A locked exercise's card is dimmed.
constexpr engine::Color kLockedTint{0.55F, 0.55F, 0.55F, 1};
constexpr engine::Color kOpenTint{1, 1, 1, 1};
/// One attribute a line: a line broken inside one would part its name from its value.
constexpr const char* kLineBreak = "\n";

const PlanTable::LianGong* KindRow(int32_t id) {
    return PlanTable::ConfigManager::GetConfigById<PlanTable::LianGong>(id);
}

}  // namespace

void StrengthBody::Awake() {
    // A second call would rebuild the cards and start another repeating task, so that training ran
    // twice as fast.
    if (init) return;
    init = true;
    engine::Node& page = GetNode();
    DataBase::RoleData& role = DataBase::GetRoleData();

    engine::Node& thisRole = page.At("thisRole");
    expTip = thisRole.Get<engine::Text>("tip");
    // The tip stays hidden until PlayTip shows it.
    expTip->GetNode().SetActive(false);
    lianGongTotalAttribute = thisRole.At("Attribute/Viewport/Content");
    attributeTitle = thisRole.Get<engine::Text>("Title");
    kongfuList = page.At("kongfuList");
    jingMaiInfo = page.At("jingMaiInfo");
    lianGongDetail = page.At("info");
    // Needed before FlashLianGong, which walks these groups; the unlock callbacks also index into
    // them later.
    lianGongGroup = Rules::Groups();

    jingMaiBtn = thisRole.Get<engine::Toggle>("jingMaiBtn");
    switchText = thisRole.Get<engine::Text>("jingMaiBtn/Text");
    jingMaiBtn->on_value_changed.Set([this](bool on) { SwitchMeridians(on); }, *this);
    Extend::Btn(lianGongDetail->At("bg"), [this] { HideAttribute(); });
    thisRole.At("effect").GetOrAddComponent<SrcAnimator>().SetClips(ResourcesLoader::LoadAtlas(kRoleEffect),
                                                                    kRoleEffectSpeed, true);

    // The cards must exist before the catch-up below, since Show finds the card to redraw through
    // slotMap.
    FlashLianGong();

    const engine::Handle<StrengthBody> page_handle(this);
    // The task does not keep the page alive; a tick that finds the page gone cancels its own task.
    tick_ = UIManager::NewRoundTask(Rules::kTickMills, [page_handle](TaskHelper::GameTaskCell& cell) {
        if (!page_handle) return cell.Cancel();
        page_handle->FlashSlotState(1);
    });

    // The time since the last tick of the saved record, once, before the first tick of this run.
    if (auto outcome = Rules::CatchUp(role, UtilsExtend::CurTimeOfSeconds())) Show(*outcome, false);
    // Show fills the totals only on a level gained, so they are filled here for the case without
    // one.
    FlashLianGongAttribute();
}

void StrengthBody::OnEnable() {
    // Training runs while the page is hidden; what it did since shows now.
    for (const auto& [kind, slot] : slotMap) {
        // A handle is empty once its node is gone, so such a card is passed over.
        if (slot) DrawSlot(*slot, kind);
    }
    // The meridian chart and the training view share one attribute list, and the one now on screen
    // fills it.
    if (jingMaiInfo && jingMaiInfo->ActiveSelf()) {
        if (auto* meridians = jingMaiInfo->GetComponent<RoleGiftPage>()) meridians->FlashPulseAttribute();
    } else {
        FlashLianGongAttribute();
    }
}

void StrengthBody::OnDestroy() {
    if (tick_) tick_->Cancel();
}

void StrengthBody::FlashLianGong() {
    // Each call returns the index for the next child, which is passed on so that the groups take
    // successive children.
    int groupIndex = 0;
    for (size_t group = 0; group < lianGongGroup.size(); ++group) {
        groupIndex = UtilsExtend::ReloadViewListWithOldChild(*kongfuList, groupIndex, [&](engine::Node& view) {
            view.SetName("group" + std::to_string(group + 1));
            view.Get<engine::Text>("Title/Text").SetText(lianGongGroup[group].name);
            engine::Node& slots = view.At("slotLayout");
            // Starts again at 0 for each group, because the cards are children of that group's own
            // layout.
            int slotIndex = 0;
            for (const PlanTable::LianGong* kind : lianGongGroup[group].rows) {
                slotIndex = UtilsExtend::ReloadViewListWithOldChild(
                    slots, slotIndex, [&](engine::Node& slot) { SetUpSlot(slot, *kind, group); });
            }
        });
    }
}

void StrengthBody::SetUpSlot(engine::Node& slot, const PlanTable::LianGong& kind, size_t group) {
    DataBase::RoleData& role = DataBase::GetRoleData();
    // A record without training data gets an empty one before the card is bound and drawn.
    if (!role.KongFuData) role.KongFuData = std::make_shared<Data::KongFuData>();
    slot.SetName("slot" + std::to_string(kind.Id));
    slot.Get<engine::Text>("small").SetText(kind.name);
    // Stored for SlotOf, through which ticks, unlocking and the selection marker reach this card.
    slotMap[kind.Id] = slot;
    BindSlot(slot, kind, group);
    DrawSlot(slot, kind.Id);
}

// Sets what a card does by whether its exercise is open. It runs once when the card is built and
// again after an unlock, so both branches must set or undo whatever the other one leaves on the
// node.
void StrengthBody::BindSlot(engine::Node& slot, const PlanTable::LianGong& kind, size_t group) {
    const engine::Handle<StrengthBody> page(this);
    const int32_t id = kind.Id;
    // Down and up time the press, so that a finger held on a card to read it does not also pick it.
    UtilsExtend::OnEvent(slot, Trigger::PointerDown, [page](const engine::PointerEvent&) {
        if (page) page->pressedAt_ = engine::TheClock().Seconds();
    });
    UtilsExtend::OnEvent(slot, Trigger::PointerUp, [page](const engine::PointerEvent&) {
        if (page) page->releasedAt_ = engine::TheClock().Seconds();
    });
    UtilsExtend::OnEvent(slot, Trigger::PointerExit, [page](const engine::PointerEvent&) {
        if (page) page->HideAttribute();
    });

    // No info in the record means locked: a tap then asks to unlock, and hovering does nothing as
    // there is no level to describe.
    if (!Rules::Info(DataBase::GetRoleData(), id)) {
        Extend::SetOnLock(slot);
        UtilsExtend::EventCancel(slot, Trigger::PointerEnter);
        Extend::Btn(slot, [page, id, group] {
            const auto* row = KindRow(id);
            if (page && row) page->AskUnlock(*row, group);
        });
        return;
    }
    // Takes off the lock that an earlier binding put on, when the card is bound again after an
    // unlock.
    Extend::SetLockOff(slot);
    // A mouse shows the details while it rests on the card, a finger while it holds it.
    UtilsExtend::OnEvent(slot, Trigger::PointerEnter, [page, id](const engine::PointerEvent&) {
        // The info is fetched at the moment of the hover, so the details show the present level
        // and not the one at binding.
        const Data::KongFuInfo* info = page ? Rules::Info(DataBase::GetRoleData(), id) : nullptr;
        if (info) page->ShowAttribute(*info);
    });
    Extend::Btn(slot, [page, id] {
        const auto* row = KindRow(id);
        // A press held long enough to read the details ends here without a question.
        if (!page || !row || page->WasHeld()) return;
        page->AskTrain(*row);
    });
}

// Compares the last press with the last release; a press of exactly kHoldSeconds already counts as
// held. The release must be stored before the click runs: with a release time left from an earlier
// press the difference would be negative and a long hold would pass as a tap.
bool StrengthBody::WasHeld() const {
    return releasedAt_ - pressedAt_ >= kHoldSeconds;
}

// Redraws one card from the record alone, so it can be called at any time for any exercise, open
// or locked. A locked one has null info, from which BarOf still gives the texts, and it gets the
// dimmed tint.
void StrengthBody::DrawSlot(engine::Node& slot, int32_t kind) {
    const DataBase::RoleData& role = DataBase::GetRoleData();
    const Data::KongFuInfo* info = Rules::Info(role, kind);
    const Rules::Bar bar = Rules::BarOf(info);
    engine::Node& view = slot.At("bar");
    view.Get<engine::Text>("Level").SetText(bar.level);
    view.Get<engine::Text>("ExpInfo").SetText(bar.exp);
    auto& fill = view.Get<engine::Image>("val");
    // Without a fill value the bar keeps the amount it had.
    if (bar.fill) fill.SetFillAmount(*bar.fill);
    fill.SetColor(info ? kOpenTint : kLockedTint);
    slot.Get<engine::Image>().SetColor(info ? kOpenTint : kLockedTint);
    engine::Node& stars = view.At("layout");
    int shown = 0;
    for (int32_t star = 0; star < bar.stars; ++star)
        shown = UtilsExtend::ReloadViewListWithOldChild(stars, shown, [](engine::Node&) {});
    // With no stars the loop above never runs, so stars left from an earlier drawing are closed
    // here.
    if (shown == 0) UtilsExtend::CloseAllChild(stars, false);

    // The card is lit only when its exercise is both open and the selected one.
    const bool on = info && Rules::Selected(role) && Rules::Selected(role)->Id == kind;
    slot.At("on").SetActive(on);
    // Remembered so that MarkSelected can put out this marker when the choice changes.
    if (on) lastOnObj = slot.At("on");
}

void StrengthBody::AskUnlock(const PlanTable::LianGong& kind, size_t group) {
    const auto& rows = lianGongGroup.at(group).rows;
    if (auto refusal = Rules::CheckUnlock(DataBase::GetRoleData(), kind, rows)) {
        // An empty refusal stops the unlock without a message.
        if (!refusal->empty()) Pages::Tips::Fly(*refusal);
        return;
    }
    const engine::Handle<StrengthBody> page(this);
    const int32_t id = kind.Id;
    Pages::Tips::Confirm(Rules::UnlockQuestion(kind), [page, id, group] {
        const auto* row = KindRow(id);
        if (!page || !row) return;
        DataBase::RoleData& role = DataBase::GetRoleData();
        // The purse may have changed under the question.
        if (auto refusal = Rules::CheckUnlock(role, *row, page->lianGongGroup.at(group).rows)) {
            if (!refusal->empty()) Pages::Tips::Fly(*refusal);
            return;
        }
        // The row is unlocked before the card is bound again, since BindSlot asks the record
        // whether the exercise is open.
        Rules::Unlock(role, *row, page->lianGongGroup.at(group).rows);
        // From now until the page is destroyed, AskTrain treats this exercise as opened in this
        // run.
        page->unlockedNow_.insert(id);
        // Redrawn at once as the open exercise it is now ("Lv.1 0/2"), not left at "Lv.0 -/-" until the first tick.
        if (engine::Node* slot = page->SlotOf(id)) {
            // Replaces the unlock question on the tap with the training one and allows the details
            // to show.
            page->BindSlot(*slot, *row, group);
            page->DrawSlot(*slot, id);
        }
        page->FlashLianGongAttribute();
    });
}

void StrengthBody::AskTrain(const PlanTable::LianGong& kind) {
    const DataBase::RoleData& role = DataBase::GetRoleData();
    // An exercise opened in this run asks on every tap, also while it trains, and leaves the time of the last tick as
    // it is; one open since the game started asks only to change, and counts from the change.
    const bool openedNow = UnlockedNow(kind.Id);
    // Compares addresses, not ids, so it relies on both pointers leading to the same row object of
    // the config table.
    if (!openedNow && Rules::Selected(role) == &kind) return;
    const engine::Handle<StrengthBody> page(this);
    const int32_t id = kind.Id;
    Pages::Tips::Confirm(Rules::SelectQuestion(kind), [page, id, openedNow] {
        // The clock is read when the player confirms, so the time the question stood open is not
        // counted as training.
        const std::optional<int64_t> now =
            openedNow ? std::nullopt : std::optional<int64_t>(UtilsExtend::CurTimeOfSeconds());
        // A page that has gone ends this before Select, leaving the record as it was.
        if (!page || !Rules::Select(DataBase::GetRoleData(), id, now)) return;
        page->MarkSelected();
    });
}

// Moves the marker without redrawing the cards: the old one goes out, then the selected exercise's
// card lights up. With no selection, or no card for it, none is lit and lastOnObj stays empty.
void StrengthBody::MarkSelected() {
    if (lastOnObj) lastOnObj->SetActive(false);
    lastOnObj = nullptr;
    const PlanTable::LianGong* selected = Rules::Selected(DataBase::GetRoleData());
    if (engine::Node* slot = selected ? SlotOf(selected->Id) : nullptr) {
        lastOnObj = slot->At("on");
        lastOnObj->SetActive(true);
    }
}

engine::Node* StrengthBody::SlotOf(int32_t kind) const {
    const auto found = slotMap.find(kind);
    // Null both for an id without a card and for a card whose node is gone, so callers need a
    // single check.
    return found == slotMap.end() ? nullptr : found->second.Get();
}

// Advances the training by `times` ticks, also while the page is hidden. No outcome means there is
// nothing to show.
void StrengthBody::FlashSlotState(int32_t times) {
    DataBase::RoleData& role = DataBase::GetRoleData();
    const auto outcome = Rules::Tick(role, times, UtilsExtend::CurTimeOfSeconds(), true);
    if (outcome) Show(*outcome, true);
}

// Shows what a tick or the catch-up did. The outcome's kind must be set, as it is read without a
// check. The floating tip needs `tip`, a shown value and a visible page, so the catch-up, which
// passes false, plays none; a level gained is announced in every case.
void StrengthBody::Show(const Rules::Outcome& outcome, bool tip) {
    if (tip && outcome.shown && GetNode().ActiveInHierarchy()) PlayTip(Rules::TipText(*outcome.shown));
    if (outcome.levelUp) {
        Pages::Tips::Fly(Rules::LevelUpText(*outcome.kind));
        FlashLianGongAttribute();
    }
    // The card is redrawn on every outcome, since experience changes without a level gained too.
    if (engine::Node* slot = SlotOf(outcome.kind->Id)) DrawSlot(*slot, outcome.kind->Id);
}

void StrengthBody::PlayTip(std::string text) {
    engine::Text& tip = *expTip;
    engine::Node& node = tip.GetNode();
    // Both the node and the text carry tweens, so both are stopped. An earlier rise left running
    // would reach its end during the new tip and hide it.
    engine::tween::Kill(node);
    engine::tween::Kill(tip);
    tip.SetText(std::move(text));
    node.SetActive(true);
    node.SetLocalPosition({0, 0});
    node.SetScale(initSize);
    // An earlier fade may have left the text transparent.
    tip.SetAlpha(1);
    engine::tween::Scale(node, {1, 1}, kTipGrowSeconds);
    engine::tween::Fade(tip, 0, kTipFadeSeconds).SetDelay(kTipFadeDelay);
    const engine::Handle<engine::Text> held(tip);
    // The end of the rise, not of the fade, hides the tip, so a fade still running at that moment
    // is cut short.
    engine::tween::LocalMoveAxis(node, 1, kTipRise, kTipRiseSeconds).OnComplete([held] {
        if (!held) return;
        held->GetNode().SetActive(false);
        held->GetNode().SetScale(initSize);
        held->SetColor(kTipColor);
    });
}

void StrengthBody::FlashLianGongAttribute() {
    // A hidden page skips the work, and OnEnable fills the list when it is shown again.
    if (!GetNode().ActiveInHierarchy() || !lianGongTotalAttribute) return;
    // While the chart is on, the list is the chart's: a level gained meanwhile shows when the chart is switched off.
    if (jingMaiInfo && jingMaiInfo->ActiveSelf()) return;
    DataBase::RoleData& role = DataBase::GetRoleData();
    // The total is computed only when the record holds none; otherwise the stored one is shown.
    if (!role.OldLianGongAttribute) role.GetRoleAttribute();
    ShowTotals(*role.OldLianGongAttribute, GetNode());
}

void StrengthBody::ShowTotals(const Data::Attribute& totals, const engine::Node& page) {
    engine::Node& content = page.At("thisRole/Attribute/Viewport/Content");
    extendItemShowCell::PutAttributeInContentView(totals, content);
    // The note for an empty list is decided by the text: totals that give no text count as empty.
    page.At("thisRole/Empty").SetActive(extendItemShowCell::GetAttributeText(totals).empty());
}

void StrengthBody::ShowAttribute(const Data::KongFuInfo& info) {
    const PlanTable::LianGong* kind = KindRow(info.CnfId);
    // An exercise missing from the table leaves the panel as it was.
    if (!kind) return;
    lianGongDetail->SetActive(true);
    lianGongDetail->Get<engine::Text>("info/slot/name").SetText(kind->name);
    lianGongDetail->Get<engine::Text>("info/attribute")
        .SetText(extendItemShowCell::GetAttributeText(Rules::LevelAttribute(info), kLineBreak));
}

void StrengthBody::HideAttribute() {
    if (lianGongDetail) lianGongDetail->SetActive(false);
}

// Swaps the exercise list for the meridian chart and back. The title names the view now shown,
// while the switch's text names the one a tap leads to.
void StrengthBody::SwitchMeridians(bool on) {
    kongfuList->SetActive(!on);
    // Must come before the refill below, because FlashLianGongAttribute returns at once while the
    // chart is active.
    jingMaiInfo->SetActive(on);
    // Details left open would otherwise stay over the other view.
    HideAttribute();
    attributeTitle->SetText(on ? kMeridianTitle : kTrainingTitle);
    switchText->SetText(on ? kToTraining : kToMeridians);
    if (!on) return FlashLianGongAttribute();
    if (auto* meridians = jingMaiInfo->GetComponent<RoleGiftPage>()) meridians->FlashPulseAttribute();
}
