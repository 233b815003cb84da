#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/scene/element.h"
#include "engine/scene/node.h"

namespace engine {

/// The attributes of one element of a template. Each Read leaves `value` as it is when the attribute is absent, and
/// throws TemplateError when it is malformed.
class Fields {
public:
    /// Paths start at `node`. When that is a clone, `original` is the node that it was copied from.
    Fields(const Element& element, Node& node, const Node* original = nullptr);

    bool Has(std::string_view name) const { return element_.Find(name) != nullptr; }

    void Read(std::string_view name, std::string& value) const;
    void Read(std::string_view name, bool& value) const;
    void Read(std::string_view name, int& value) const;
    void Read(std::string_view name, float& value) const;
    void Read(std::string_view name, Color& value) const;
    /// "x y", or one number for both.
    void Read(std::string_view name, Vec2& value) const;
    /// As many numbers as `values` holds, or one for all.
    void Read(std::string_view name, std::span<float> values) const;

    /// A path from this node, such as "Viewport/Content" or "..".
    void Read(std::string_view name, Handle<Node>& value) const {
        if (Has(name)) value = NodeAt(name);
    }

    /// The T on the node at such a path.
    template <typename T>
    void Read(std::string_view name, Handle<T>& value) const {
        if (!Has(name)) return;
        const Node* node = NodeAt(name);
        value = node ? node->GetComponent<T>() : nullptr;
        if (!value && !original_) Fail(name, "that node lacks the component");
    }

    /// One of a few words: `fields.Read("axis", axis_, {{"x", Axis::X}, {"y", Axis::Y}});`
    template <typename T>
    void Read(std::string_view name, T& value, std::initializer_list<std::pair<std::string_view, T>> choices) const {
        const Attribute* attribute = Take(name);
        if (!attribute) return;
        for (const auto& [word, choice] : choices) {
            if (word != attribute->value) continue;
            value = choice;
            return;
        }
        attribute->Fail("not one of the allowed words");
    }

    /// Read, for where there is no variable to fill.
    template <typename T>
    T Get(std::string_view name, T fallback = {}) const {
        Read(name, fallback);
        return fallback;
    }

    /// Throws TemplateError for that attribute, or for the element when it lacks it.
    [[noreturn]] void Fail(std::string_view name, std::string_view problem) const;
    /// Throws TemplateError for the first attribute that nothing has read.
    void RejectUnread() const;

private:
    const Attribute* Take(std::string_view name) const;
    Node* NodeAt(std::string_view name) const;

    const Element& element_;
    Node& node_;
    const Node* original_;
    mutable std::vector<bool> read_;
};

}  // namespace engine
