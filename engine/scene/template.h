#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/element.h"
#include "engine/scene/node.h"

namespace engine {

/// Turns XML templates into nodes that can be instantiated. engine/README.md describes the format.
class TemplateLoader {
public:
    /// Gives the XML of a template by name, or none. The theme is the one named "theme", and may be missing.
    using Source = std::function<std::optional<std::string>(const std::string& name)>;

    explicit TemplateLoader(Source source) : source_(std::move(source)) {}

    /// The template's root, outside the world. Throws TemplateError.
    std::unique_ptr<Node> Load(const std::string& name);

private:
    struct Theme {
        std::map<std::string, std::string, std::less<>> constants;
        std::map<std::string, Element, std::less<>> styles;
    };

    const Theme& TheTheme();
    std::optional<Element> Parse(const std::string& name) const;
    /// The node with its styles and includes worked in, and those of all below it.
    Element Expand(const Element& node, int depth);
    std::vector<Element> BasesOf(const Element& node);
    void ResolveConstants(Element& element);

    Source source_;
    std::optional<Theme> theme_;
};

}  // namespace engine
