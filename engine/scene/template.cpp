/*
 * Expands a template into one plain element tree and hands it to NodeBuilder. Load fills in the
 * root's parameters, Expand merges includes and styles under each node, and ResolveConstants then
 * replaces the "$" values. Constants come last, so a parameter or its fallback may name one. The
 * theme is parsed when first needed and kept for later loads.
 */
#include "engine/scene/template.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>

#include "engine/scene/node_builder.h"

namespace engine {
namespace {

constexpr const char* kThemeName = "theme";
// Nested nodes count towards this depth as well as styles and includes.
constexpr int kDeepestExpansion = 100;

/// What a node's attribute can be apart from a parameter of its style.
constexpr std::string_view kNodeAttributes[] = {"name",   "active", "left", "right",   "top",   "bottom", "width",
                                                "height", "x",      "y",    "anchors", "pivot", "scale",  "rotation"};

bool IsNode(const Element& element) {
    return element.tag == "node";
}

/// A format such as "{0}/{1}" is not one.
bool IsParameter(std::string_view value) {
    // The first two tests together ensure two characters, so value[1] exists.
    return value.starts_with('{') && value.ends_with('}') && std::isalpha(static_cast<unsigned char>(value[1]));
}

/// Lays `over` on `base`: attributes replace, and so on down for components of one type and children of one name.
void Merge(Element& base, const Element& over) {
    for (const Attribute& attribute : over.attributes) base.Set(attribute);

    // Only children that `base` had at the start can be twins. Two components of one type in
    // `over` are thus both added if `base` had none. It is a count because push_back may
    // invalidate iterators.
    const auto inherited = std::ssize(base.children);
    for (const Element& child : over.children) {
        const auto end = base.children.begin() + inherited;
        const auto twin = std::find_if(base.children.begin(), end, [&](const Element& old) {
            return old.tag == child.tag &&
                   (!IsNode(old) || (old.Find("name") && old.Value("name") == child.Value("name")));
        });
        if (twin == end) {
            base.children.push_back(child);
        } else {
            Merge(*twin, child);
        }
    }
}

/// Fills in each value "{parameter}" or "{parameter=fallback}" from the attributes of `user`. An attribute whose
/// parameter has neither is dropped.
void Substitute(Element& element, const Element& user, std::set<std::string>& used) {
    std::vector<Attribute> kept;
    for (Attribute& attribute : element.attributes) {
        if (IsParameter(attribute.value)) {
            const std::string inside = attribute.value.substr(1, attribute.value.size() - 2);
            const size_t equals = inside.find('=');
            // For "{size=12}" the parameter is "size" and the fallback "12". The name is noted
            // even if no value is given, so that Expand knows which attributes the style accepts.
            const std::string& parameter = *used.insert(inside.substr(0, equals)).first;
            if (const Attribute* given = user.Find(parameter)) {
                // Takes the origin of the given value too, so that an error points to where the
                // value was written.
                attribute = {attribute.name, given->value, given->origin};
            } else if (equals != std::string::npos) {
                attribute.value = inside.substr(equals + 1);
            } else {
                // Dropping it lets a value from further down the merge, or the component's
                // default, stand.
                continue;
            }
        }
        kept.push_back(std::move(attribute));
    }
    element.attributes = std::move(kept);
    for (Element& child : element.children) Substitute(child, user, used);
}

}  // namespace

std::unique_ptr<Node> TemplateLoader::Load(const std::string& name) {
    std::optional<Element> root = Parse(name);
    if (!root) throw TemplateError(name + ".xml: there is no such template");
    if (!IsNode(*root)) root->Fail("a template starts with <node>");

    std::set<std::string> unused;
    // A template loaded by itself has no user, so its parameters take their fallbacks or are
    // dropped.
    Substitute(*root, Element{}, unused);
    Element expanded = Expand(*root, 0);
    ResolveConstants(expanded);
    return NodeBuilder::Build(expanded);
}

std::optional<Element> TemplateLoader::Parse(const std::string& name) const {
    const std::optional<std::string> xml = source_(name);
    return xml ? std::optional(Element::Parse(name + ".xml", *xml)) : std::nullopt;
}

const TemplateLoader::Theme& TemplateLoader::TheTheme() {
    if (theme_) return *theme_;

    Theme theme;
    // A missing theme counts as an empty one. theme_ is set only at the end, so after a failure
    // the next call parses again.
    Element root = Parse(kThemeName).value_or(Element{});
    for (Element& entry : root.children) {
        const std::string name(entry.Value("name"));
        bool added = false;
        if (entry.tag == "style") {
            // Otherwise the style's name would be merged into each node that uses it, as the name
            // of that node.
            std::erase_if(entry.attributes, [](const Attribute& attribute) { return attribute.name == "name"; });
            added = theme.styles.emplace(name, entry).second;
        } else if (entry.tag == "color" || entry.tag == "constant") {
            added = theme.constants.emplace(name, entry.Value("value")).second;
        } else {
            entry.Fail("a theme holds <color>, <constant> and <style>");
        }
        // Colours and constants share one set of names; styles have their own.
        if (name.empty() || !added) entry.Fail("needs a name of its own");
    }
    return theme_.emplace(std::move(theme));
}

std::vector<Element> TemplateLoader::BasesOf(const Element& node) {
    std::vector<Element> bases;
    // The order sets the precedence, since Expand lays each base over those before it: with
    // style="a b", b wins over a, and both win over the include.
    if (const Attribute* include = node.Find("include")) {
        std::optional<Element> included = Parse(include->value);
        if (!included) include->Fail("there is no such template");
        bases.push_back(std::move(*included));
    }
    if (const Attribute* style = node.Find("style")) {
        std::istringstream names(style->value);
        for (std::string name; names >> name;) {
            const auto found = TheTheme().styles.find(name);
            if (found == TheTheme().styles.end()) style->Fail("the theme has no style " + name);
            bases.push_back(found->second);
        }
    }
    return bases;
}

Element TemplateLoader::Expand(const Element& node, int depth) {
    if (depth > kDeepestExpansion) node.Fail("a style or an include leads back to itself");

    Element expanded{"node", node.origin};
    std::set<std::string> parameters;
    for (Element& base : BasesOf(node)) {
        // Comes before the base is expanded, so that its own style, include and parameters see the
        // filled-in values. A parameter of a deeper style is reached only if the style between
        // hands it on, as in size="{size}".
        Substitute(base, node, parameters);
        Merge(expanded, Expand(base, depth + 1));
    }

    Element own{"node", node.origin};
    for (const Attribute& attribute : node.attributes) {
        // Tested before the parameters: a name such as "width" that is also a parameter both fills
        // the style and sets the node's own width.
        if (std::ranges::count(kNodeAttributes, attribute.name) > 0) {
            own.attributes.push_back(attribute);
        } else if (attribute.name != "style" && attribute.name != "include" && !parameters.contains(attribute.name)) {
            attribute.Fail("neither an attribute of a node nor a parameter of its style");
        }
    }
    // Components are taken over as they are; their unknown attributes come to light when
    // NodeBuilder configures them.
    for (const Element& child : node.children) own.children.push_back(IsNode(child) ? Expand(child, depth + 1) : child);
    // Laid on last, so what the node itself says wins over all its bases.
    Merge(expanded, own);
    return expanded;
}

void TemplateLoader::ResolveConstants(Element& element) {
    for (Attribute& attribute : element.attributes) {
        if (!attribute.value.starts_with('$')) continue;
        const auto found = TheTheme().constants.find(attribute.value.substr(1));
        if (found == TheTheme().constants.end()) attribute.Fail("the theme has no such colour or constant");
        // The result is not looked up again, so a constant cannot refer to another one.
        attribute.value = found->second;
    }
    for (Element& child : element.children) ResolveConstants(child);
}

}  // namespace engine
