#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace service {

/// Why no account may bear the name, in words for the player; none when it may. The login page's rules: valid
/// UTF-8 of 4 to 10 characters, none of them a control, formatting or line-separating character nor a noncharacter,
/// and at least one of them one that shows: not a space, a mark alone or a filler.
std::optional<std::string> AccountNameFault(std::string_view name);

}  // namespace service
