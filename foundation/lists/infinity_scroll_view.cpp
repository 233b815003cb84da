#include "foundation/lists/infinity_scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/node.h"
#include "engine/ui/scroll_view.h"
#include "foundation/lists/rect_sizes.h"

namespace {

const engine::ComponentType<InfinityScrollView> kType("InfinityScrollView");

std::string ViewName(int row) {
    return "item_" + std::to_string(row);
}

}  // namespace

void InfinityScrollView::Configure(const engine::Fields& fields) {
    fields.Read("template", itemTemplate);
    fields.Read("type", type, {{"vertical", InfinityType::Vertical}, {"horizontal", InfinityType::Horizontal}});
    fields.Read("vertical-direction", verticalType,
                {{"top-to-bottom", VerticalType::TopToBottom}, {"bottom-to-top", VerticalType::BottomToTop}});
    fields.Read("horizontal-direction", horizontalType,
                {{"left-to-right", HorizontalType::LeftToRight}, {"right-to-left", HorizontalType::RigthToLeft}});
    fields.Read(
        "location", locationType,
        {{"create", DetemineLocationType::BaseOnObjectCreate}, {"override", DetemineLocationType::OverrideLocation}});
    fields.Read("override-x", overrideX);
    fields.Read("override-y", overrideY);
    fields.Read("extra-length", extraContentLength);
    fields.Read("gap", itemGap);
}

void InfinityScrollView::Init() {
    // One made by code waits for its template, and for the first Setup.
    if (init || !itemTemplate) return;
    init = true;
    scrollRect = GetNode().Get<engine::ScrollView>();
    scrollRect->on_value_changed.Add([this](engine::Vec2 vec) { OnScrollChange(vec); }, this);
    content = scrollRect->Content();

    const engine::Vec2 row = itemTemplate->Size();
    const engine::Vec2 view = scrollRect->Viewport().Size();
    itemSize_ = Vertical() ? row.y : row.x;
    const float length = Vertical() ? view.y : view.x;
    // A row template without a size yet (laid out later) cannot say how many rows fill the view: the least pool.
    const float step = itemSize_ + itemGap;
    itemGenerate = (step > 0 ? static_cast<int>(std::ceil(length / step)) : 0) + 2;
    Setup();
}

void InfinityScrollView::Setup(int numberItem) {
    totalNumberItem = std::max(numberItem, 0);
    Setup();
}

void InfinityScrollView::Setup() {
    Init();
    if (!itemTemplate) return engine::log::Warning("{}: no row template is linked", GetNode().Path());

    const float length =
        extraContentLength +
        std::trunc(itemSize() * static_cast<float>(totalNumberItem + static_cast<int>(list_skip_Index.size())));
    if (Vertical()) {
        RectTransformExtensions::SetHeight(*content, length);
    } else {
        RectTransformExtensions::SetWidth(*content, length);
    }
    arrayCurrent.assign(totalNumberItem, nullptr);

    for (int i = 0; i < itemGenerate; ++i) {
        engine::Node* view = nullptr;
        if (isInit) {
            view = listItem[i].Get();
            if (!view) continue;
            if (i >= totalNumberItem) {
                view->SetActive(false);
                continue;
            }
            view->SetActive(true);
        } else {
            view = &engine::Instantiate(*itemTemplate, *content);
            view->SetName(ViewName(i));
            view->SetScale(1);
            Orient(*view);
            listItem.emplace_back(*view);
            if (i >= totalNumberItem) continue;
            view->SetActive(true);
        }
        Reload(*view, i);
        arrayCurrent[i] = *view;
    }
    isInit = true;

    int placed = 0;
    for (size_t j = 0; j < list_skip_Index.size(); ++j) {
        if (j >= list_skip_Object.size() || !list_skip_Object[j]) continue;
        const int row = std::min(list_skip_Index[j], totalNumberItem);
        engine::Node* inserted = list_skip_Object[j].Get();
        const engine::Vec2 scale = inserted->Scale();
        if (!inserted->ActiveInHierarchy()) {
            inserted = &engine::Instantiate(*inserted, *content);
            inserted->SetActive(true);
            list_skip_Object[j] = *inserted;
        }
        const engine::Vec2 world = inserted->WorldPosition();
        inserted->SetParent(*content);
        inserted->SetWorldPosition(world);
        inserted->SetScale(scale);
        Orient(*inserted);
        const engine::Vec2 base =
            locationType == DetemineLocationType::OverrideLocation
                ? engine::Vec2{overrideX, overrideY}
                : (!listItem.empty() && listItem[0] ? listItem[0]->AnchoredPosition() : engine::Vec2{});
        inserted->SetAnchoredPosition(GetLocationAppear(base, row + placed));
        ++placed;
    }
}

void InfinityScrollView::InternalReload() {
    FixFastReload(GetIndexRejectSkip(GetCurrentIndex()));
}

bool InfinityScrollView::Backward() const {
    return Vertical() ? verticalType == VerticalType::TopToBottom : horizontalType == HorizontalType::RigthToLeft;
}

void InfinityScrollView::Orient(engine::Node& node) const {
    engine::Placement placement = node.GetPlacement();
    if (Vertical() && verticalType == VerticalType::BottomToTop) {
        placement.anchor_min.y = placement.anchor_max.y = placement.pivot.y = 0;
    } else if (Vertical()) {
        placement.pivot.y = 1;
    } else if (horizontalType == HorizontalType::RigthToLeft) {
        placement.anchor_min.x = placement.anchor_max.x = placement.pivot.x = 1;
    } else {
        placement.pivot.x = 0;
    }
    node.SetPlacement(placement);
}

engine::Vec2 InfinityScrollView::GetLocationAppear(engine::Vec2 initVec, int location) const {
    const float along = itemSize() * static_cast<float>(location) * (Backward() ? -1.0F : 1.0F);
    return Vertical() ? engine::Vec2{initVec.x, along} : engine::Vec2{along, initVec.y};
}

int InfinityScrollView::GetLocaltionWithSkip(int index) const {
    return index + static_cast<int>(std::ranges::count_if(list_skip_Index, [&](int skip) { return skip <= index; }));
}

int InfinityScrollView::GetIndexRejectSkip(int index) const {
    const int skipped =
        static_cast<int>(std::ranges::count_if(list_skip_Index, [&](int skip) { return skip <= index; }));
    return std::max(index - skipped, 0);
}

int InfinityScrollView::GetCurrentIndex() const {
    const engine::Vec2 position = content->AnchoredPosition();
    float forward = 0;
    if (Vertical()) {
        forward = verticalType == VerticalType::TopToBottom ? position.y : -position.y;
    } else {
        forward = horizontalType == HorizontalType::LeftToRight ? -position.x : position.x;
    }
    // Rows without a size yet are all at the first.
    const int index = itemSize() > 0 ? static_cast<int>(forward / itemSize()) : 0;
    return std::min(std::max(index, 0), totalNumberItem - 1);
}

engine::Vec2 InfinityScrollView::Base(const engine::Node& view) const {
    if (locationType == DetemineLocationType::OverrideLocation) return {overrideX, overrideY};
    return view.AnchoredPosition();
}

void InfinityScrollView::Reload(engine::Node& obj, int indexReload) {
    obj.SetName(ViewName(indexReload));
    obj.SetAnchoredPosition(GetLocationAppear(Base(obj), GetLocaltionWithSkip(indexReload)));
    if (OnFill) OnFill(obj, indexReload);
}

bool InfinityScrollView::Misplaced(int row) const {
    const engine::Node* view = arrayCurrent[row].Get();
    return !view || view->Name() != ViewName(row);
}

bool InfinityScrollView::FixFastReload(int index) {
    bool needed = false;
    for (int row = index + 1; row <= index + itemGenerate - 2 && !needed; ++row) {
        if (row >= 0 && row < totalNumberItem) needed = Misplaced(row);
    }
    if (!needed) return false;

    std::ranges::fill(arrayCurrent, nullptr);
    const int first = index + itemGenerate > totalNumberItem ? totalNumberItem - itemGenerate : index;
    for (int k = 0; k < itemGenerate; ++k) {
        const int row = first + k;
        if (row < 0 || row >= totalNumberItem || !listItem[k]) continue;
        arrayCurrent[row] = listItem[k];
        Reload(*listItem[k], row);
    }
    return true;
}

void InfinityScrollView::OnScrollChange(engine::Vec2 /*vec*/) {
    const auto held = [this](int row) { return row >= 0 && row < static_cast<int>(arrayCurrent.size()); };
    const int cur = GetIndexRejectSkip(GetCurrentIndex());
    if (!held(cur) || cur == cacheOld) return;
    cacheOld = cur;
    if (FixFastReload(cur)) return;

    if (!arrayCurrent[cur]) {
        // Back by one row.
        const int target = cur + itemGenerate;
        if (!held(target) || !arrayCurrent[target]) return;
        arrayCurrent[cur] = std::exchange(arrayCurrent[target], nullptr);
        Reload(*arrayCurrent[cur], cur);
        return;
    }
    const int prev = cur - 1;
    if (!held(prev) || !arrayCurrent[prev]) return;
    const int target = prev + itemGenerate;
    if (!held(target) || arrayCurrent[target]) return;
    arrayCurrent[target] = std::exchange(arrayCurrent[prev], nullptr);
    Reload(*arrayCurrent[target], target);
}
