/*
 * Fills containers by reusing child views, and walks node trees with a test that can stop the
 * walk. A caller that fills a list feeds each returned index into the next call; the children
 * themselves are the only state between the calls. The walks over the open scene start from its
 * root node, and GetAllChildInScene hands the top nodes to the recursive FindAllChild.
 */
#include "foundation/screen/child_lists.h"

#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace UtilsExtend {

int ReloadViewListWithOldChild(engine::Node& content, int index, const engine::Node& viewTemplate,
                               const ViewAction& dosomething) {
    // With 3 children, indexes 0 to 2 reuse them. Index 3 adds a copy, which makes the count 4, so
    // index 4 adds another.
    const int count = index == 0 ? CloseAllChild(content, false) : content.ChildCount();
    engine::Node* view = nullptr;
    if (index < count) {
        view = &content.Child(index);
        view->SetActive(true);
    } else {
        view = &engine::Instantiate(viewTemplate, content);
    }
    if (dosomething) dosomething(*view);
    return index + 1;
}

int ReloadViewListWithOldChild(engine::Node& content, int index, const ViewAction& dosomething) {
    // Step 0 has already shown and filled child 0 when a later step copies it, so the copy starts
    // with what that action left there.
    const engine::Node& viewTemplate = content.Child(0);
    return ReloadViewListWithOldChild(content, index, viewTemplate, dosomething);
}

int CloseAllChild(engine::Node& partent, bool destory) {
    for (const auto& child : partent.Children()) {
        if (destory) {
            child->Destroy();
        } else {
            child->SetActive(false);
        }
    }
    return partent.ChildCount();
}

void AllChild(engine::Node& parent, const NodeTest& func) {
    if (!func) return;
    // The count is read again in each round, so children that `func` adds at the end are visited
    // too.
    for (int i = 0; i < parent.ChildCount(); ++i) {
        if (!func(parent.Child(i))) return;
    }
}

bool FindAllChild(engine::Node& father, const NodeTest& action) {
    bool last = true;
    if (!action) return last;
    for (int i = 0; i < father.ChildCount(); ++i) {
        engine::Node& child = father.Child(i);
        // The inner result is dropped. With A holding B and C, a false on B skips C, yet A itself
        // is tested next.
        if (child.ChildCount() > 0) FindAllChild(child, action);
        last = action(child);
        if (!last) break;
    }
    return last;
}

engine::Node* GetRootObjInScene(std::string_view name) {
    for (const auto& root : engine::TheScenes().Root().Children()) {
        if (root->Name() == name) return root.get();
    }
    return nullptr;
}

void GetAllChildInScene(const NodeTest& call) {
    engine::Node& scene = engine::TheScenes().Root();
    for (int i = 0; i < scene.ChildCount(); ++i) {
        engine::Node& root = scene.Child(i);
        if (root.ChildCount() == 0 || !FindAllChild(root, call)) return;
    }
}

}  // namespace UtilsExtend
