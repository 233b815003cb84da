#pragma once

#include <functional>
#include <string_view>

namespace engine {
class Node;
}

// Lists on screens are filled by reusing the views that a container already has, in their order.
namespace UtilsExtend {

using ViewAction = std::function<void(engine::Node&)>;
/// False stops a walk.
using NodeTest = std::function<bool(engine::Node&)>;

/// One step of filling `content`: start with `index` 0, which hides every child first, and pass each result on as the
/// next index. Child `index` is shown again, or a copy of `viewTemplate` is added at the end with its own placement
/// and active state; `dosomething` then gets it. Children are never destroyed, so the children beyond the last element
/// stay hidden and a list that shrinks and grows reuses the same views.
int ReloadViewListWithOldChild(engine::Node& content, int index, const engine::Node& viewTemplate,
                               const ViewAction& dosomething);
/// Child 0 is the template and the first view. Throws std::out_of_range for a container without children.
int ReloadViewListWithOldChild(engine::Node& content, int index, const ViewAction& dosomething);

/// Hides or destroys every child; the count that follows still includes children destroyed in this frame.
int CloseAllChild(engine::Node& partent, bool destory);

/// The test on each child in order, up to the first false.
void AllChild(engine::Node& parent, const NodeTest& func);

/// Below `father`, children's children first, then the child itself. A false ends the loop of its own level only.
/// Returns the last result at the top level; true when `father` has no children.
bool FindAllChild(engine::Node& father, const NodeTest& action);

/// The first top node of the open scene with this name; null when there is none.
engine::Node* GetRootObjInScene(std::string_view name);

/// FindAllChild on each top node of the open scene, stopping after the first whose walk ended on false. A top node
/// without children counts as false and stops it too.
void GetAllChildInScene(const NodeTest& call);

}  // namespace UtilsExtend
