/*
 * Asks the service for a ranking and draws the reply as a podium and a list. The start of the page
 * or a tab turned on leads to Request, whose reply goes on to ShowRankList while it is still the
 * latest. That method keeps the prepared rows and the prefix in the page, fills the podium, and
 * leaves a callback with the scroll view, which has RankSlot draw one row at a time. The callback
 * reads those kept members, so they have to be set before the list reloads.
 */
#include "pages/rank/rank_page.h"

#include "core/player/data_base.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "foundation/lists/infinity_scroll_view.h"
#include "foundation/screen/child_lists.h"
#include "net/http/service_provider.h"
#include "shell/ui/screen_helpers.h"
#include "shell/ui/ui_manager.h"

namespace {

const engine::ComponentType<RankSlot> kSlotType("RankSlot");
const engine::ComponentType<RankPage> kPageType("RankPage");
const UIManager::Page kPage(UIManager::UIType::RankPage);

namespace Rank = Pages::Rank;

constexpr engine::Color kOwnColor{1, 0, 0, 1};
constexpr engine::Color kOtherColor{1, 1, 1, 1};
constexpr const char* kPodiumPlaces[Rank::kPodium] = {"podium/first", "podium/second", "podium/third"};
constexpr const char* kNobody = "虚位以待";

/// A name as the player typed it: tags in it are shown, not obeyed.
void SetPlain(engine::Text& text, const std::string& words) {
    text.SetRich(false);
    text.SetText(words);
}

}  // namespace

void RankSlot::load_() {
    // Show comes through here on each fill; the flag limits the lookups to the first.
    if (load) return;
    engine::Node& row = GetNode();
    roleName = &row.Get<engine::Text>("name");
    roleVal = &row.Get<engine::Text>("val");
    rankIndex = &row.Get<engine::Text>("rank");
    bg = &row.Get<engine::Image>();
    load = true;
}

void RankSlot::Show(const Data::RankBean& bean, int32_t index, std::string_view prefix) {
    load_();
    SetPlain(*roleName, bean.Name);
    roleVal->SetText(Rank::ValueText(prefix, bean.Val));
    rankIndex->SetText(Rank::PlaceText(index));
    // Both colours are written each time, since a slot that is filled again may have held the
    // player's own row before.
    bg->SetColor(Rank::IsOwn(bean, DataBase::GetRoleUID()) ? kOwnColor : kOtherColor);
    // The medal of the podium places, when the row has one.
    for (int place = 0; place < Rank::kPodium; ++place) {
        // Places count from 0 and the medals' names from 1: row 0 lights "medal1", while row 3
        // matches no place and turns all three off.
        if (engine::Node* medal = GetNode().Find("medal" + std::to_string(place + 1))) medal->SetActive(place == index);
    }
}

void RankPage::Awake() {
    engine::Node& page = GetNode();
    const engine::Handle<engine::Node> self(page);
    Extend::Btn(page.At("bg"), [self] {
        if (self) self->SetActive(false);
    });
    if (engine::Node* close = page.Find("window/close")) {
        Extend::Btn(*close, [self] {
            if (self) self->SetActive(false);
        });
    }
    scroll = &page.Get<InfinityScrollView>("list");
    for (const Rank::Tab& tab : Rank::kTabs) {
        auto& toggle = page.Get<engine::Toggle>("list/btnGroup/" + std::string(tab.toggle));
        // The listener keeps a reference to the tab, which works because kTabs has static storage
        // and outlives the page.
        toggle.on_value_changed.Set(
            [this, &tab](bool on) {
                // A toggle turned off reports too; ignoring that keeps a change of tab to one
                // request.
                if (on) Request(tab);
            },
            *this);
    }
}

void RankPage::Start() {
    Request(Rank::kTabs[0]);
}

void RankPage::Request(const Rank::Tab& tab) {
    // The number is taken before sending and travels with the callback. If requests 2 and 3 are
    // out and the reply to 2 comes last, 2 no longer equals the counter and is dropped.
    const uint64_t request = ++requests_;
    const engine::Handle<RankPage> self(*this);
    ServiceProvider::SendDataToServer<Data::ReqRankList, Data::ResRankList>(
        Data::Url::RankList, [&tab](Data::ReqRankList& asked) { asked.Tp = tab.type; },
        [self, request, &tab](const std::shared_ptr<Data::ResRankList>& reply) {
            // The handle is tested first because the counter is read through it. A null reply
            // leaves the ranking already on show.
            if (!self || !reply || request != self->requests_) return;
            self->ShowRankList(reply->RankBeanList, tab.prefix, 1);
        },
        true);
}

void RankPage::ShowRankList(Rank::Beans beans, std::string_view fix, int32_t div) {
    shown_ = Rank::Prepared(std::move(beans), div);
    fix_ = std::string(fix);
    FillPodium(shown_, fix_);
    if (engine::Node* empty = GetNode().Find("list/Empty")) empty->SetActive(shown_.empty());
    if (shown_.empty()) {
        if (engine::Node* content = GetNode().Get<engine::ScrollView>("list").Content()) {
            // This path returns before the list is set up again, so the rows of the previous
            // ranking are hidden by hand.
            UtilsExtend::CloseAllChild(*content, false);
        }
        return;
    }
    scroll->OnFill = [this](engine::Node& view, int row) {
        auto* slot = view.GetComponent<RankSlot>();
        // The row number is checked against the rows held now, not those held when the callback
        // was set.
        if (slot && row >= 0 && row < static_cast<int>(shown_.size())) slot->Show(*shown_[row], row, fix_);
    };
    scroll->Setup(static_cast<int>(shown_.size()));
    scroll->InternalReload();
}

void RankPage::FillPodium(const Rank::Beans& beans, std::string_view fix) {
    for (int place = 0; place < Rank::kPodium; ++place) {
        engine::Node* stand = GetNode().Find(kPodiumPlaces[place]);
        if (!stand) continue;
        // With two rows received, the third stand shows the placeholder name, an empty value and
        // no figure.
        const bool taken = place < static_cast<int>(beans.size());
        SetPlain(stand->Get<engine::Text>("name"), taken ? std::string(beans[place]->Name) : kNobody);
        stand->Get<engine::Text>("val").SetText(taken ? Rank::ValueText(fix, beans[place]->Val) : "");
        if (engine::Node* figure = stand->Find("figure")) figure->SetActive(taken);
    }
}
