/*
 * Keeps a list of the enabled 2D colliders and, at each Step, compares their boxes in pairs to
 * report contacts that begin, last or end. Colliders join in OnEnable and leave in OnDisable, so
 * switching one off ends its contacts at the next Step. Step finds the new pairs and stores them
 * before it calls Tell, which runs the hooks on one side's node. What is kept between steps is
 * held by handle, so a destroyed collider reads as empty.
 */
#include "engine/physics/contacts_2d.h"

#include <algorithm>
#include <optional>

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

const ComponentType<Collider2D> kType("Collider2D");

/// Where the boxes of two nodes overlap, if they do. Boxes that only touch at an edge do not.
std::optional<Rect> Overlap(const Node& a, const Node& b) {
    const Rect one = a.WorldBounds();
    const Rect two = b.WorldBounds();
    const Rect both{{std::max(one.min.x, two.min.x), std::max(one.min.y, two.min.y)},
                    {std::min(one.max.x, two.max.x), std::min(one.max.y, two.max.y)}};
    // On each axis the overlap runs from the larger minimum to the smaller maximum. Spans 0 to 10
    // and 6 to 20 give 6 to 10; spans 0 to 10 and 10 to 20 give 10 to 10, which counts as none.
    if (both.min.x >= both.max.x || both.min.y >= both.max.y) return std::nullopt;
    return both;
}

enum class Phase { Enter, Stay, Exit };

/// Tells every handler on `self`'s node of a contact with `other`.
void Tell(const Handle<Collider2D>& self, const Handle<Collider2D>& other, Phase phase, Rect overlap) {
    if (!self) return;
    // The other side may be destroyed by now, as on an exit; the hook then gets an empty node.
    Collision2D collision{other ? Handle<Node>(other->GetNode()) : Handle<Node>(), overlap};
    Node& node = self->GetNode();
    std::vector<Handle<Component>> handlers;
    for (const auto& component : node.Components()) {
        if (dynamic_cast<ContactHandler2D*>(component.get())) handlers.emplace_back(*component);
    }
    // A hook may take components off or destroy the node.
    for (const Handle<Component>& held : handlers) {
        auto* handler = held ? dynamic_cast<ContactHandler2D*>(held.Get()) : nullptr;
        if (!handler || !held->ActiveAndEnabled()) continue;
        log::Guard("A contact hook failed", [&] {
            if (phase == Phase::Enter) handler->OnCollisionEnter2D(collision);
            if (phase == Phase::Stay) handler->OnCollisionStay2D(collision);
            if (phase == Phase::Exit) handler->OnCollisionExit2D(collision);
        });
    }
}

}  // namespace

void Collider2D::OnEnable() {
    TheWorld().Contacts().Add(*this);
}

void Collider2D::OnDisable() {
    TheWorld().Contacts().Remove(*this);
}

std::string Collision2D::ToString() const {
    if (!collider) return "Collision2D with nothing";
    std::vector<const Node*> line;
    // Stops before the node that has no parent, so the root's name is left out. The walk goes
    // upward, so the names are written in reverse: a label in a panel reads panel/label.
    for (const Node* node = collider.Get(); node && node->Parent(); node = node->Parent()) line.push_back(node);
    std::string text = "Collision2D with ";
    for (auto node = line.rbegin(); node != line.rend(); ++node) {
        if (node != line.rbegin()) text += '/';
        text += (*node)->Name();
    }
    return text;
}

void Contacts2D::Add(Collider2D& collider) {
    colliders_.emplace_back(collider);
}

void Contacts2D::Remove(Collider2D& collider) {
    std::erase_if(colliders_, [&](const Handle<Collider2D>& held) { return !held || held.Get() == &collider; });
}

void Contacts2D::Step() {
    std::erase_if(colliders_, [](const Handle<Collider2D>& held) { return !held; });
    const std::vector<Handle<Collider2D>> present = colliders_;
    std::vector<std::pair<Pair, Rect>> now;
    for (size_t i = 0; i < present.size(); ++i) {
        // Starting after `i` finds each pair once and never sets a collider against itself. Three
        // colliders make three comparisons, ten make 45.
        for (size_t j = i + 1; j < present.size(); ++j) {
            if (!present[i] || !present[j]) continue;
            if (const auto overlap = Overlap(present[i]->GetNode(), present[j]->GetNode())) {
                now.push_back({{present[i], present[j]}, *overlap});
            }
        }
    }
    // A collider switched off and on again comes back at the end of the list, so a pair may be found the other way
    // round from the step before: it is the same contact.
    const auto same = [](const Pair& a, const Pair& b) {
        return (a.first == b.first && a.second == b.second) || (a.first == b.second && a.second == b.first);
    };
    // Replaced before any hook runs, so Count already gives this step's pairs when a hook asks.
    const std::vector<Pair> before = std::exchange(touching_, {});
    for (const auto& [pair, overlap] : now) touching_.push_back(pair);
    for (const Pair& pair : before) {
        const bool still = std::ranges::any_of(now, [&](const auto& entry) { return same(entry.first, pair); });
        if (still) continue;
        Tell(pair.first, pair.second, Phase::Exit, {});
        Tell(pair.second, pair.first, Phase::Exit, {});
    }
    for (const auto& entry : now) {
        const Pair& pair = entry.first;
        const bool was = std::ranges::any_of(before, [&](const Pair& old) { return same(old, pair); });
        Tell(pair.first, pair.second, was ? Phase::Stay : Phase::Enter, entry.second);
        Tell(pair.second, pair.first, was ? Phase::Stay : Phase::Enter, entry.second);
    }
}

}  // namespace engine
