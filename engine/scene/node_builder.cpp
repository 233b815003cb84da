/*
 * Builds node trees in two passes, from parsed elements or from existing nodes. MakeNode goes down
 * the source, creating nodes and components, and Add notes each component in made_; ConfigureAll
 * then works through that list. The order matters: a component being configured can already find
 * the rest of its tree. On the way, margins, lengths and offsets become anchors, a size delta and
 * an anchored position.
 */
#include "engine/scene/node_builder.h"

#include "engine/scene/fields.h"

namespace engine {
namespace {

/// The attributes that place a node along one axis.
struct AxisNames {
    const char* low;
    const char* high;
    const char* length;
    const char* offset;
};

constexpr AxisNames kAxes[] = {{"left", "right", "width", "x"}, {"bottom", "top", "height", "y"}};

/// `span` is the part of the parent that the margins and offsets refer to.
void PlaceAlong(int axis, const Fields& fields, const Rect& span, Placement& placement) {
    const AxisNames& names = kAxes[axis];
    const auto low = fields.Get<float>(names.low);
    const auto high = fields.Get<float>(names.high);
    const float pivot = placement.pivot[axis];
    const auto place = [&](float anchor_min, float anchor_max, float size_delta, float position) {
        placement.anchor_min[axis] = anchor_min;
        placement.anchor_max[axis] = anchor_max;
        placement.size_delta[axis] = size_delta;
        placement.anchored_position[axis] = position + fields.Get<float>(names.offset);
    };

    // Two margins win over a length. Margins 10 and 30 with pivot 0.5 give a size delta of -40 and
    // a position of -10, which puts the edges 10 and 30 inside the span.
    if (!fields.Has(names.length) || (fields.Has(names.low) && fields.Has(names.high))) {
        return place(span.min[axis], span.max[axis], -low - high, low - (low + high) * pivot);
    }
    const auto length = fields.Get<float>(names.length);
    // The position is that of the pivot, not of the edge: margin 10, length 100 and pivot 0.5 give
    // 60.
    if (fields.Has(names.low)) return place(span.min[axis], span.min[axis], length, low + length * pivot);
    if (fields.Has(names.high)) return place(span.max[axis], span.max[axis], length, -high - length * (1 - pivot));
    // Without margins it is the pivot that lands on the centre of the span, so only a pivot of 0.5
    // centres the node itself.
    place(span.Center()[axis], span.Center()[axis], length, 0);
}

Placement ReadPlacement(const Fields& fields) {
    Placement placement;
    // Has to be read before PlaceAlong runs, which works the pivot into each position.
    fields.Read("pivot", placement.pivot);
    fields.Read("scale", placement.scale);
    fields.Read("rotation", placement.rotation);

    // Left, bottom, right, top as shares of the parent.
    float anchors[] = {0, 0, 1, 1};
    fields.Read("anchors", anchors);
    for (const int axis : {0, 1})
        PlaceAlong(axis, fields, {{anchors[0], anchors[1]}, {anchors[2], anchors[3]}}, placement);
    return placement;
}

}  // namespace

std::unique_ptr<Node> NodeBuilder::Build(const Element& root) {
    NodeBuilder builder;
    std::unique_ptr<Node> node = builder.MakeNode(root);
    builder.ConfigureAll();
    return node;
}

Node& NodeBuilder::Clone(const Node& source, Node& parent) {
    NodeBuilder builder;
    std::unique_ptr<Node> node = builder.MakeNode(source);
    builder.ConfigureAll();
    // The copy is finished before it is adopted, so `parent` may lie inside `source`, and an
    // exception above leaves `parent` as it was.
    return parent.Adopt(std::move(node));
}

std::unique_ptr<Node> NodeBuilder::MakeNode(const Element& element) {
    auto node = std::make_unique<Node>(std::string(element.Find("name") ? element.Value("name") : "node"));
    const Fields fields(element, *node);
    node->SetPlacement(ReadPlacement(fields));
    node->SetActive(fields.Get("active", true));

    for (const Element& child : element.children) {
        if (child.tag == "node") {
            node->Adopt(MakeNode(child));
            continue;
        }
        const ComponentFactory factory = FindComponentType(child.tag);
        if (!factory) child.Fail("there is no such component");
        if (!child.children.empty()) child.Fail("a component has no children");
        // The component holds a copy, since the parsed tree need not outlive the build. Its clones
        // share that copy.
        Add(*node, factory, std::make_shared<Element>(child), nullptr);
    }
    return node;
}

std::unique_ptr<Node> NodeBuilder::MakeNode(const Node& source) {
    auto node = std::make_unique<Node>(source.Name());
    node->SetPlacement(source.GetPlacement());
    node->SetActive(source.ActiveSelf());

    for (const auto& component : source.Components()) {
        if (!component->factory_) continue;
        // ConfigureAll reads "enabled" only for components that are not clones, so a clone takes
        // its switch from the source here.
        Add(*node, component->factory_, component->element_, component.get()).enabled_ = component->enabled_;
    }
    for (const auto& child : source.Children()) node->Adopt(MakeNode(*child));
    return node;
}

Component& NodeBuilder::Add(Node& node, ComponentFactory factory, std::shared_ptr<const Element> element,
                            const Component* source) {
    Component& component = node.Attach(factory());
    component.factory_ = factory;
    component.element_ = std::move(element);
    made_.push_back({&component, source});
    return component;
}

void NodeBuilder::ConfigureAll() const {
    for (const auto& [component, source] : made_) {
        if (component->element_) {
            const Fields fields(*component->element_, component->GetNode(), source ? &source->GetNode() : nullptr);
            component->Configure(fields);
            if (!source) {
                fields.Read("enabled", component->enabled_);
                // Comes after Configure and the read of "enabled", or attributes that are in use
                // would count as unread.
                fields.RejectUnread();
            }
        }
        // Comes after Configure, so that the source's present state wins over the values in the
        // template.
        if (source) component->CopyState(*source);
    }
}

Node& Instantiate(const Node& source, Node& parent) {
    return NodeBuilder::Clone(source, parent);
}

}  // namespace engine
