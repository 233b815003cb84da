/*
 * Turns XML text into a tree of Element values and raises TemplateError with a file and line for
 * whatever goes wrong. Parse lets pugixml build its document, then Reader copies that recursively
 * into plain strings and vectors, so nothing in the result points into the XML. Each origin is
 * fixed during the copy, which lets Fail name the place long after the text is gone.
 */
#include "engine/scene/element.h"

#include <fmt/core.h>

#include <algorithm>
#include <pugixml.hpp>

namespace engine {
namespace {

// The root has depth 0, so 65 levels pass. The check comes before the children are read, which
// bounds the recursion.
constexpr int kDeepestNesting = 64;

// Keeps only a view of the file name, which must outlive the reader.
class Reader {
public:
    Reader(std::string_view file, std::string_view xml) : file_(file) {
        for (size_t at = xml.find('\n'); at != std::string_view::npos; at = xml.find('\n', at + 1)) {
            line_ends_.push_back(static_cast<ptrdiff_t>(at));
        }
    }

    std::string Origin(ptrdiff_t offset) const {
        return fmt::format("{}:{}", file_, std::ranges::lower_bound(line_ends_, offset) - line_ends_.begin() + 1);
    }

    Element Read(const pugi::xml_node& source, int depth) const {
        Element element{source.name(), Origin(source.offset_debug())};
        if (source.type() != pugi::node_element) element.Fail("text belongs in an attribute");
        if (depth > kDeepestNesting) element.Fail("nested too deeply");

        for (const pugi::xml_attribute& attribute : source.attributes()) {
            // pugixml accepts repeated attributes, so they are caught here, before the second one
            // is added.
            if (element.Find(attribute.name())) element.Fail(fmt::format("{} is given twice", attribute.name()));
            element.attributes.push_back({attribute.name(), attribute.value(), element.origin});
        }
        for (const pugi::xml_node& child : source.children()) element.children.push_back(Read(child, depth + 1));
        return element;
    }

private:
    std::string_view file_;
    std::vector<ptrdiff_t> line_ends_;
};

}  // namespace

void Attribute::Fail(std::string_view problem) const {
    throw TemplateError(fmt::format("{}: {}=\"{}\": {}", origin, name, value, problem));
}

Element Element::Parse(std::string_view file, std::string_view xml) {
    // Made before parsing, since a syntax error needs its line too.
    const Reader reader(file, xml);
    pugi::xml_document document;
    const pugi::xml_parse_result result =
        document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) throw TemplateError(fmt::format("{}: {}", reader.Origin(result.offset), result.description()));
    return reader.Read(document.document_element(), 0);
}

// The pointer leads into the attributes vector, so Set or any other change to that vector may
// leave it dangling.
const Attribute* Element::Find(std::string_view name) const {
    const auto found = std::ranges::find(attributes, name, &Attribute::name);
    return found == attributes.end() ? nullptr : &*found;
}

// The view refers to the stored string. An absent attribute and one given as empty look alike
// here; Find tells them apart.
std::string_view Element::Value(std::string_view name) const {
    const Attribute* attribute = Find(name);
    return attribute ? std::string_view(attribute->value) : std::string_view();
}

// The replacement goes to the end, so positions shift. Fields keeps its marks by position and must
// not be in use on this element meanwhile.
void Element::Set(Attribute attribute) {
    std::erase_if(attributes, [&](const Attribute& old) { return old.name == attribute.name; });
    attributes.push_back(std::move(attribute));
}

void Element::Fail(std::string_view problem) const {
    throw TemplateError(fmt::format("{}: <{}>: {}", origin, tag, problem));
}

}  // namespace engine
