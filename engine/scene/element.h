#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A fault in a template. The message starts with its file and line.
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Attribute {
    std::string name;
    std::string value;
    /// "file:line" of the element that wrote it, which may be in a style or an included template.
    std::string origin;

    [[noreturn]] void Fail(std::string_view problem) const;
};

/// One element of a template: a node or a component.
struct Element {
    std::string tag;
    /// "file:line".
    std::string origin;
    std::vector<Attribute> attributes;
    std::vector<Element> children;

    /// The root element of an XML text. Throws TemplateError.
    static Element Parse(std::string_view file, std::string_view xml);

    /// Null when absent.
    const Attribute* Find(std::string_view name) const;
    /// The empty text when absent.
    std::string_view Value(std::string_view name) const;
    /// Replaces an attribute of the same name.
    void Set(Attribute attribute);

    [[noreturn]] void Fail(std::string_view problem) const;
};

}  // namespace engine
