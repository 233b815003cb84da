/*
 * Converts the text of an element's attributes into typed values and keeps account of which ones
 * were asked for. The Read overloads get their attribute through Take, which marks it, and write
 * to the caller's variable only once the whole text has proved valid. RejectUnread belongs after
 * the last read, when an unmarked attribute must be one that the element does not know.
 */
#include "engine/scene/fields.h"

#include <fmt/core.h>

#include <charconv>

namespace engine {
namespace {

/// The numbers of an attribute, which spaces separate.
template <typename Number>
std::vector<Number> Numbers(const Attribute& attribute) {
    // An empty or blank text gives an empty list, which the callers turn down by its count.
    std::vector<Number> numbers;
    const std::string& text = attribute.value;
    for (size_t at = text.find_first_not_of(' '); at != std::string::npos; at = text.find_first_not_of(' ', at)) {
        // The last number has no space after it, so find gives npos and the size of the text takes
        // its place.
        const size_t end = std::min(text.find(' ', at), text.size());
        const auto result = std::from_chars(text.data() + at, text.data() + end, numbers.emplace_back());
        // The number must fill its whole word: "12px" stops at "p" and fails, as does "1.5" read
        // as an int. from_chars also accepts "inf" and "nan" for floats, which isfinite turns
        // down.
        if (result.ec != std::errc() || result.ptr != text.data() + end || !std::isfinite(numbers.back())) {
            attribute.Fail("not a number");
        }
        at = end;
    }
    return numbers;
}

}  // namespace

// The element is held by reference and gets one mark per attribute, by position, so it must
// outlive this object and keep its attributes unchanged.
Fields::Fields(const Element& element, Node& node, const Node* original)
    : element_(element), node_(node), original_(original), read_(element.attributes.size()) {}

const Attribute* Fields::Take(std::string_view name) const {
    const Attribute* attribute = element_.Find(name);
    // The distance from the first attribute is the index of its mark. Has and Fail use Find
    // instead and leave no mark.
    if (attribute) read_[attribute - element_.attributes.data()] = true;
    return attribute;
}

void Fields::Read(std::string_view name, std::string& value) const {
    if (const Attribute* attribute = Take(name)) value = attribute->value;
}

void Fields::Read(std::string_view name, bool& value) const {
    Read(name, value, {{"true", true}, {"false", false}});
}

void Fields::Read(std::string_view name, int& value) const {
    const Attribute* attribute = Take(name);
    if (!attribute) return;
    const std::vector<int> numbers = Numbers<int>(*attribute);
    if (numbers.size() != 1) attribute->Fail("needs one whole number");
    value = numbers.front();
}

void Fields::Read(std::string_view name, float& value) const {
    Read(name, std::span(&value, 1));
}

void Fields::Read(std::string_view name, Color& value) const {
    const Attribute* attribute = Take(name);
    if (!attribute) return;
    const std::optional<Color> color = Color::Parse(attribute->value);
    if (!color) attribute->Fail("not a colour");
    value = *color;
}

void Fields::Read(std::string_view name, Vec2& value) const {
    // Starts from the present value, because the span overload leaves the array alone when the
    // attribute is absent and it is copied back regardless.
    float both[] = {value.x, value.y};
    Read(name, both);
    value = {both[0], both[1]};
}

void Fields::Read(std::string_view name, std::span<float> values) const {
    const Attribute* attribute = Take(name);
    if (!attribute) return;
    std::vector<float> numbers = Numbers<float>(*attribute);
    // For four values, "0.5" becomes four times 0.5, while "1 2" stays at two numbers and fails
    // below.
    if (numbers.size() == 1) numbers.resize(values.size(), numbers.front());
    if (numbers.size() != values.size()) attribute->Fail(fmt::format("needs {} number(s)", values.size()));
    std::ranges::copy(numbers, values.begin());
}

Node* Fields::NodeAt(std::string_view name) const {
    // Callers check Has first, since the result of Take is dereferenced unchecked.
    const Attribute& attribute = *Take(name);
    if (Node* found = node_.Find(attribute.value)) return found;
    // A path that leads out of the cloned nodes means the same node as it did for the original.
    if (original_) return original_->Find(attribute.value);
    attribute.Fail("there is no such node");
}

void Fields::Fail(std::string_view name, std::string_view problem) const {
    // The attribute's own origin is the better one to report, as it may have come from a style.
    if (const Attribute* attribute = element_.Find(name)) attribute->Fail(problem);
    element_.Fail(fmt::format("{}: {}", name, problem));
}

void Fields::RejectUnread() const {
    for (size_t i = 0; i < read_.size(); ++i) {
        if (!read_[i]) element_.attributes[i].Fail(fmt::format("<{}> has no such attribute", element_.tag));
    }
}

}  // namespace engine
