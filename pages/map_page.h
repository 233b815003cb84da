#pragma once

#include <vector>

#include "core/config/catalogue_rows.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"

class InfinityScrollView;

namespace engine {
class Node;
class ScrollView;
class Text;
}  // namespace engine

/// One card of the stage map: the stage's number, name and state, and the marker of the current stage. A tap asks to
/// move the battle there.
class MapSlot final : public engine::Component {
public:
    static constexpr const char* kCurrentColor = "#fff6a7";
    static constexpr const char* kOtherColor = "#434389";
    static constexpr const char* kCurrentText = "<color=#ff0000>探索中</color>";
    static constexpr const char* kClearedText = "<color=#4eff00>已完成</color>";
    static constexpr const char* kOpenText = "<color=#4eff00>待探索</color>";
    static constexpr const char* kLockedText = "<color=#434389>未解锁</color>";

    /// Fills the card with the stage and binds its tap; true when it is the current stage.
    bool Show(const PlanTable::GameMap& stage);
    /// The stage last shown, or null.
    const PlanTable::GameMap* Stage() const { return stage_; }

private:
    void Start() override { Init(); }
    void Init();
    void Travel() const;

    engine::Handle<engine::Text> titleText, nameText, state;
    engine::Handle<engine::Node> onMap;
    const PlanTable::GameMap* stage_ = nullptr;
    bool init = false;
};

/// The stage map, "mapPage/mapPage": every stage in one list across the screen, scrolled to the current stage each
/// time it is shown. Its second tab is not open yet.
class MapPage final : public engine::Component {
public:
    static constexpr const char* kMainTab = "主线闯荡";
    static constexpr const char* kWantedTab = "通缉要犯";
    static constexpr const char* kComingSoon = "敬请期待";
    static constexpr float kScrollSeconds = 0.5F;

    /// Fills the list from the live record and scrolls to the current stage.
    void Refresh();

private:
    void Awake() override;
    void OnEnable() override { Refresh(); }

    engine::Handle<InfinityScrollView> rectScroll;
    engine::Handle<engine::ScrollView> view;
    std::vector<const PlanTable::GameMap*> stages_;
    int32_t totalCnt = 0;
    bool awake_ = false;
};
