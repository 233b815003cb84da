#pragma once

#include <vector>

#include "core/config/rows.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "pages/escort/escort_rules.h"

namespace engine {
class Node;
class Scrollbar;
class Text;
}  // namespace engine

/// The escort, the third tab of the sect hub ("YaBiaoPage"): four wagons on offer, two ways to draw them anew, and the
/// start of the one escort that may run. While it runs, the wagon and its guard travel along the road in the middle of
/// the page as the time passes. The check that ends an escort lives on the scheduler (Pages::Escort::Watch); the page
/// only starts it and listens to it.
class YaBiaoPage final : public engine::Component {
public:
    /// The offers afresh, and no wagon chosen.
    void Refill();
    /// Finds the running escort and starts the once-a-second check that ends it; harmless when none runs.
    void StartBiaoCheCheck();

    /// The wagon chosen since the page was last shown; null for none.
    const Pages::Escort::Wagon& Chosen() const { return chosen_; }

private:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void FillRow(engine::Node& row, const Pages::Escort::Wagon& wagon, const PlanTable::Escort& cnf);
    void OnRefresh(bool useAd);
    void OnStart();
    /// The convoy's place on the road, and what the scene says around it.
    void ShowJourney();

    engine::Handle<engine::Node> biaoCheNode, convoy, road, hint;
    engine::Handle<engine::Text> timeText;
    engine::Handle<engine::Scrollbar> progress;
    std::vector<const PlanTable::Escort*> biaoCnfList;
    /// Stands for curIndex: the wagon itself, so that offers drawn anew meanwhile cannot turn it into another wagon.
    Pages::Escort::Wagon chosen_;
    /// The convoy's height on the road at rest.
    float baseY_ = 0;
};
