#pragma once

#include "core/config/catalogue_rows.h"
#include "net/records/game_item.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

// The details of a selected entry, as the bag and the equipment page show them.
namespace Pages::Package {

/// The item's name and description, and "附带技能:" with the name of the skill it carries (empty when none).
void ShowItemTexts(const PlanTable::Item& cnf, engine::Text& name, engine::Text& info, engine::Text& skill);

/// A piece's attributes in `common`: the row's at rate 1 and its strengthening's at its level, one row each. The
/// Explain texts of its extra entries in `extra`, whose first child is the row template; none when it has none.
void ShowPieceAttributes(const PlanTable::Item& cnf, const Data::GameItem& item, engine::Node& common,
                         engine::Node& extra);

}  // namespace Pages::Package
