#pragma once

#include <vector>

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "pages/map_record/map_record_rules.h"

class InfinityScrollView;

namespace engine {
class Node;
}  // namespace engine

/// The exploration record, the second tab of the sect hub ("mapRecordPage"): one card per stage, three to a row, with
/// the stage's picture, the tier of its atlas that it works towards and how far it has come; a tap shows what that
/// tier and the reached ones give. Beside them what all reached tiers give together. The page changes nothing.
class MapRecordPage final : public engine::Component {
public:
    /// The list and the panel afresh.
    void Refill();

private:
    void Awake() override;
    void OnEnable() override;

    void FillRow(engine::Node& row, int index);
    /// False for a cell whose row the tables lack, which stays empty.
    bool FillCell(engine::Node& cell, const Pages::MapRecord::Tiers& tiers);

    engine::Handle<engine::Node> attributeTotalContent, noAttribute;
    engine::Handle<InfinityScrollView> scroll;
    std::vector<const Pages::MapRecord::Tiers*> stages_;
};
