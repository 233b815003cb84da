#include "shell/ui/extend_collections.h"

#include <charconv>

namespace Extend {
namespace {

/// 0 for a text that is not a whole number.
int32_t Lenient(std::string_view part) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    return error == std::errc() && end == part.data() + part.size() ? value : 0;
}

}  // namespace

std::pair<int32_t, int32_t> SplitAttribute(std::string_view line) {
    const size_t hash = line.find('#');
    if (hash == std::string_view::npos) return {Lenient(line), 0};
    std::string_view second = line.substr(hash + 1);
    second = second.substr(0, second.find('#'));
    return {Lenient(line.substr(0, hash)), Lenient(second)};
}

}  // namespace Extend
