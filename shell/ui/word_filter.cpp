/*
 * Screens a typed name against banned words kept in one shared map, which is filled by the first
 * check that finds it empty. Both checks reject "@" outright, then strip digits and separators and
 * search the stripped text, from the longest word that could fit down to one unit. One check stops
 * at the first hit, while the other goes on and builds the masked text.
 */
#include "shell/ui/word_filter.h"

#include <array>
#include <map>
#include <vector>

#include "engine/assets/asset.h"
#include "foundation/text/characters.h"
#include "shell/ui/resources_loader.h"

namespace Extend {
namespace {

constexpr const char* kMaskPath = "etc_p/mask";
/// Typed between the characters of a word to slip it through; removed before the search.
constexpr std::array<std::string_view, 6> kSeparators{" ", ",", ".", "#", "*", "-"};

/// Banned words by their length in UTF-16 units, each list in the order of the file.
std::map<size_t, std::vector<std::string>> wordLengthMap;

/// Lengths count UTF-16 units, one for each Chinese character, as the list's lengths do.
size_t Utf16Length(std::string_view text) {
    size_t length = 0;
    // A code above 0xFFFF takes two UTF-16 units, so "a" and one emoji count 1 + 2 = 3.
    for (const auto& character : UtilsExtend::Characters(text)) length += character.code > 0xFFFF ? 2 : 1;
    return length;
}

void LoadWhenEmpty() {
    if (wordLengthMap.empty()) LoadMaskWord();
}

std::string Cleaned(std::string_view msg) {
    return replaceThis(UtilsExtend::replaceAllDigt(msg), kSeparators);
}

}  // namespace

void LoadMaskWord() {
    const auto list = ResourcesLoader::Load<engine::TextAsset>(kMaskPath);
    if (!list) return;
    const std::string_view text = list->Text();
    size_t start = 0;
    // For "ab", a newline and "cd", the rounds cut 0 to 2 and 3 to 5, then start is 6 and the loop
    // ends. An empty line is filed under length 0, which the searches never reach.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view word = text.substr(start, end - start);
        wordLengthMap[Utf16Length(word)].emplace_back(word);
        start = end + 1;
    }
}

bool MsgIllegal(std::string_view msg) {
    LoadWhenEmpty();
    if (msg.find('@') != std::string_view::npos) return true;
    const std::string text = Cleaned(msg);
    // The count stops at 1 because an empty word would be found in every text.
    for (size_t length = Utf16Length(msg); length >= 1; --length) {
        const auto words = wordLengthMap.find(length);
        if (words == wordLengthMap.end()) continue;
        for (const auto& word : words->second) {
            if (text.find(word) != std::string::npos) return true;
        }
    }
    return false;
}

std::string maskWords(std::string_view msg, bool& illegal) {
    LoadWhenEmpty();
    if (msg.find('@') != std::string_view::npos) {
        illegal = true;
        return "*";
    }
    illegal = false;
    std::string text = Cleaned(msg);
    // Longest first, so a long word becomes one star before a shorter word inside it can break it
    // up.
    for (size_t length = Utf16Length(msg); length >= 1; --length) {
        const auto words = wordLengthMap.find(length);
        if (words == wordLengthMap.end()) continue;
        for (const auto& word : words->second) {
            // The star is one byte, so at + 1 resumes right behind it.
            for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
                text.replace(at, word.size(), "*");
                illegal = true;
            }
        }
    }
    return illegal ? text : std::string(msg);
}

std::string replaceThis(std::string_view line, std::span<const std::string_view> mask) {
    std::string text(line);
    for (const std::string_view part : mask) {
        // An empty part matches everywhere and erases nothing, so the loop below would never end.
        if (part.empty()) continue;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at))
            text.erase(at, part.size());
    }
    return text;
}

}  // namespace Extend
