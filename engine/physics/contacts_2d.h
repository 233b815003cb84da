#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"

namespace engine {

class Node;

/// A box that takes part in 2D contacts: the rectangle of its node, as the screen shows it. `<Collider2D/>`.
class Collider2D final : public Component {
protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// One contact between two colliders, as one of them sees it.
struct Collision2D {
    /// The other collider's node; empty once it is gone.
    Handle<Node> collider;
    /// Where the two boxes overlap, in world units; empty for a contact that has ended.
    Rect overlap;

    /// "Collision2D with PATH", PATH the other node's name and those of its parents.
    std::string ToString() const;
};

/// A component that hears of the contacts of its node's collider.
class ContactHandler2D {
public:
    virtual ~ContactHandler2D() = default;
    /// The boxes began to overlap at this step.
    virtual void OnCollisionEnter2D(const Collision2D& collision) = 0;
    /// They still overlap, at every step after the first.
    virtual void OnCollisionStay2D(const Collision2D& collision) = 0;
    /// They no longer do, or the other collider is off or gone.
    virtual void OnCollisionExit2D(const Collision2D& collision) = 0;
};

/// The contacts of the world's colliders, found once a fixed step after the fixed updates. Main thread only.
class Contacts2D {
public:
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    /// Finds the pairs that overlap now and tells both sides of each what changed since the last step.
    void Step();
    /// Pairs in contact after the last step.
    size_t Count() const { return touching_.size(); }

private:
    using Pair = std::pair<Handle<Collider2D>, Handle<Collider2D>>;

    std::vector<Handle<Collider2D>> colliders_;
    std::vector<Pair> touching_;
};

}  // namespace engine
