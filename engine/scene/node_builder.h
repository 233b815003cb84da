#pragma once

#include <memory>
#include <vector>

#include "engine/scene/element.h"
#include "engine/scene/node.h"

namespace engine {

/// Makes trees of nodes outside the world, and configures their components once the whole tree stands.
class NodeBuilder {
public:
    /// From an element whose styles, includes and constants were worked in. Throws TemplateError.
    static std::unique_ptr<Node> Build(const Element& root);
    static Node& Clone(const Node& source, Node& parent);

private:
    struct Made {
        Component* component;
        /// Null unless it is a clone.
        const Component* source;
    };

    std::unique_ptr<Node> MakeNode(const Element& element);
    std::unique_ptr<Node> MakeNode(const Node& source);
    Component& Add(Node& node, ComponentFactory factory, std::shared_ptr<const Element> element,
                   const Component* source);
    void ConfigureAll() const;

    std::vector<Made> made_;
};

}  // namespace engine
