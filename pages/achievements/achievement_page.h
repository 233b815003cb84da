#pragma once

#include <vector>

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "pages/achievements/achievement_rules.h"

class InfinityScrollView;

namespace engine {
class Node;
}  // namespace engine

/// The achievements, the fifth tab of the sect hub ("AchievementPage"): every ladder of the achievement table in a
/// cell, two to a row, showing the rung it has reached, its counter against the target and the claim once the target
/// is met; beside them what all the rungs taken give together. The page reads the counters afresh each time it is
/// shown and after each claim.
class AchievementPage final : public engine::Component {
public:
    /// The list and the panel afresh.
    void Refill();

private:
    void Awake() override;
    void OnEnable() override;

    void FillRow(engine::Node& row, int index);
    /// False for a cell whose row the tables lack, which stays empty.
    bool FillCell(engine::Node& cell, const Pages::Achievements::Group& group);
    void ShowTotal();

    engine::Handle<engine::Node> attributeTotalContent, noAttribute;
    engine::Handle<InfinityScrollView> scroll;
    std::vector<const Pages::Achievements::Group*> groups_;
};
