#pragma once

#include <cstdint>
#include <vector>

#include "core/config/economy_rows.h"
#include "core/player/data_base.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "foundation/tasks/task_helper.h"

class InfinityScrollView;
class Rolling;

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

/// The alchemy page, the first tab of the sect hub: the furnace at the centre with its level and countdown, the
/// alchemy materials held on the left, and on the right the recipes that the furnace's level allows, each brewed one
/// or five batches at a time. While a brew runs the furnace burns; it ends at its stored end time, and its output goes
/// into the bag, however long the game was away meanwhile.
class DrugPage final : public engine::Component {
public:
    static constexpr int32_t kSlotsPerRow = 5;
    static constexpr float kRowGap = 30;
    /// How often the countdown looks at the clock.
    static constexpr float kTickMills = 100;
    /// Degrees a second, in the units of the rolling effect.
    static constexpr float kRollingSpeed = 0.3F;

    /// Rebuilds the material grid from the bag.
    void loadMaterialPage();
    /// Rebuilds the recipe list for the furnace's level.
    void loadCombineList();
    /// Starts `rate` batches of the recipe; refuses while a brew runs.
    void checkMaterialCanStart(const PlanTable::Synthesis& cnf, int32_t rate);

    /// Whether the furnace burns.
    bool Burning() const;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void FillMaterialRow(engine::Node& row, int index);
    void FillRecipe(engine::Node& row, int index);
    void Brew(int32_t recipeId, int32_t rate);
    /// Shows the countdown and collects the brew once it is due.
    void Tick();
    void StartCountdown(int64_t seconds);
    void CollectShown();
    void SetBurning(bool on);
    void AdvertFinish();
    void AskUpgrade();
    void ShowLevel();

    engine::Handle<Rolling> effect;
    engine::Handle<engine::Node> flames;
    engine::Handle<engine::Image> drugMakeTimeBar;
    engine::Handle<engine::Text> drugMakeTimeText, danLuLevel;
    std::vector<const PlanTable::Synthesis*> cnfList;
    std::vector<const PlanTable::Synthesis*> listed_;
    ItemList materials_;
    engine::Handle<InfinityScrollView> materialScroll, combineScroll;
    engine::Handle<engine::Node> materialContent, combineContent, noRecipe, noMaterial;
    TaskHelper::Cell countdown_;
    /// The length of the brew as the countdown began, for the bar.
    int64_t span_ = 0;
};
