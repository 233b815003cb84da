#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace Serializer {

/// A text field of a record. It is an ordinary string that also knows whether it was ever given a value, because the
/// format writes a text that is none and leaves out an empty one. None reads as "" and equals "".
class Text : public std::string {
public:
    /// None.
    Text() = default;
    Text(std::string text) : std::string(std::move(text)), given_(true) {}
    Text(std::string_view text) : Text(std::string(text)) {}
    Text(const char* text) : Text(std::string(text)) {}

    bool IsNone() const { return !given_ && empty(); }

private:
    bool given_ = false;
};

}  // namespace Serializer
