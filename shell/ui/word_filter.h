#pragma once

#include <span>
#include <string>
#include <string_view>

// The check of names that players type. The banned words are the lines of the text "etc_p/mask", read on first use;
// a word is found even when digits, blanks, ",", ".", "#", "*" or "-" are typed between its characters.
namespace Extend {

/// Reads the list. A missing list is logged and leaves it empty, so the next check reads it again.
void LoadMaskWord();

/// Whether `msg` may not be used as a name: it holds "@" or a banned word.
bool MsgIllegal(std::string_view msg);

/// `msg` with each banned word replaced by one "*", and whether anything was replaced. A text with "@" gives "*".
/// With no word found, `msg` comes back as it was, its digits and separators included.
std::string maskWords(std::string_view msg, bool& illegal);

/// `line` without any occurrence of the strings of `mask`, taken in order.
std::string replaceThis(std::string_view line, std::span<const std::string_view> mask);

}  // namespace Extend
