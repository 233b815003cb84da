#pragma once

#include <cstdint>
#include <utility>

#include "core/player/data_base.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"

class InfinityScrollView;

namespace engine {
class Node;
class Text;
}  // namespace engine

/// The manor, opened by the bottom bar's "hoseBtn": the twelve buildings drawn as the place they are, the level panel
/// of the one picked with its cost and upgrade, its products with one servant slider each, and the manor goods in the
/// bag. Making the page starts the production tick, which runs every second for the rest of the run, shown or not.
class DongFuPage final : public engine::Component {
public:
    static constexpr float kTickMills = 1000;
    static constexpr const char* kTopLevelText = "已达最高等级";
    static constexpr const char* kNoProductText = "此处不产出物品";
    static constexpr const char* kLockedProductText = "升级后方可产出";
    static constexpr const char* kEmptyStorage = "尚无产出";
    static constexpr int32_t kStorageSlotsPerRow = 4;
    static constexpr float kStorageRowGap = 30;

    /// Fills every building of the place from the record.
    void LoadBuildingList();
    /// Servants at work and the pool, shown on the page.
    std::pair<int32_t, int32_t> FlashWorkCount();
    /// The name, level and next cost of building `tp`, and its upgrade button.
    void LoadBuildLevelInfo(int32_t tp);
    /// The products of building `tp` with their sliders; `tp` becomes the selected building.
    void LoadBuildInside(int32_t tp);
    /// The manor goods in the bag.
    void LoadStorage();

    int32_t SelectedBuilding() const { return curSelectBuildTp; }

private:
    void Awake() override;
    void OnEnable() override;
    void Start() override;

    void Tick();
    void ShowBuilding(engine::Node& entry, int32_t building);
    void ShowServantsOf(int32_t building);
    void AskRaise(int32_t building);

    engine::Handle<engine::Node> buildListNode, buildInsideContentNode, buildRequireLayout, buildButton;
    engine::Handle<engine::Node> topLevelNode, costTitleNode, noProductNode, storageEmpty;
    engine::Handle<engine::Text> buildNameText, peopleCountTextNode, noProductText;
    engine::Handle<InfinityScrollView> storageScroll;
    /// What the storage grid shows, as it was when the grid was loaded.
    ItemList storage_;
    int32_t curSelectBuildTp = 0;
    bool started_ = false;
};
