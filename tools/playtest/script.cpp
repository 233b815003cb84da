/*
 * Turns a script's lines into checked Steps before anything is played. Parse trims and numbers the
 * lines, Read looks the first word up in the table of Verbs, and the verb's Takes decides how the
 * rest is read and which fields of the Step are filled. The same table feeds the error messages
 * and StepSummary, so a new step needs an entry there, and a branch in Read only when its
 * arguments have a new form. Any mistake leaves through a ScriptError that carries the line's
 * number.
 */
#include "tools/playtest/script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace playtest {
namespace {

using Kind = Step::Kind;

/// What follows the step's word.
enum class Takes {
    Nothing,
    Path,
    Text,
    Seconds,
    // The number may be left out, and the step's seconds then stay 0.
    MaybeSeconds,
    SignedSeconds,
    Count,
    // Read just as Path is: one word, whether it is a file, an address or a device's name.
    File,
    PathText,
    PathMove,
    Size,
    State
};

// `takes` picks the branch of Read, and `usage` is quoted both in that branch's errors and in the
// summary.
struct Verb {
    Kind kind;
    Takes takes;
    std::string_view usage;
    /// The words that a State may be.
    std::vector<std::string_view> states = {};
};

// Built at the first call and kept, so references to its entries stay good. The map sorts by word,
// which puts the lists shown to the user in alphabetical order.
const std::map<std::string_view, Verb, std::less<>>& Verbs() {
    static const std::map<std::string_view, Verb, std::less<>> verbs = {
        {"tap", {Kind::Tap, Takes::Path, "tap PATH"}},
        {"tap-text", {Kind::TapText, Takes::Text, "tap-text TEXT"}},
        {"drag", {Kind::Drag, Takes::PathMove, "drag PATH DX DY"}},
        {"type", {Kind::Type, Takes::PathText, "type PATH TEXT"}},
        {"back", {Kind::Back, Takes::Nothing, "back"}},
        {"wait", {Kind::Wait, Takes::Seconds, "wait SECONDS"}},
        {"wait-for", {Kind::WaitFor, Takes::Path, "wait-for PATH"}},
        {"wait-text", {Kind::WaitText, Takes::Text, "wait-text TEXT"}},
        {"wait-gone", {Kind::WaitGone, Takes::Text, "wait-gone TEXT"}},
        {"wait-quit", {Kind::WaitQuit, Takes::Nothing, "wait-quit"}},
        {"away", {Kind::Away, Takes::Seconds, "away SECONDS"}},
        {"expect-text", {Kind::ExpectText, Takes::Text, "expect-text TEXT"}},
        {"expect-no-text", {Kind::ExpectNoText, Takes::Text, "expect-no-text TEXT"}},
        {"expect-log", {Kind::ExpectLog, Takes::Text, "expect-log TEXT"}},
        {"expect-log-line", {Kind::ExpectLogLine, Takes::Text, "expect-log-line TEXT"}},
        {"timeout", {Kind::Timeout, Takes::Seconds, "timeout SECONDS"}},
        {"shot", {Kind::Shot, Takes::File, "shot FILE"}},
        {"tree", {Kind::Tree, Takes::Nothing, "tree"}},
        {"monkey", {Kind::Monkey, Takes::Count, "monkey MOVES"}},
        {"clock", {Kind::Clock, Takes::SignedSeconds, "clock SECONDS"}},
        {"disk", {Kind::Disk, Takes::State, "disk full|free", {"full", "free"}}},
        {"service",
         {Kind::Service,
          Takes::State,
          "service well|down|slow|rubbish|cut|wrong",
          {"well", "down", "slow", "rubbish", "cut", "wrong"}}},
        {"check-redraw", {Kind::CheckRedraw, Takes::State, "check-redraw on|off", {"on", "off"}}},
        {"save", {Kind::Save, Takes::File, "save FILE"}},
        {"server", {Kind::Server, Takes::File, "server HOST:PORT"}},
        {"device", {Kind::Device, Takes::File, "device NAME"}},
        {"size", {Kind::Size, Takes::Size, "size WIDTHxHEIGHT"}},
        {"restart", {Kind::Restart, Takes::MaybeSeconds, "restart [SECONDS]"}},
    };
    return verbs;
}

// The carriage return is here because getline leaves it at the end of a line written with Windows
// line ends.
constexpr std::string_view kSpaces = " \t\r";
/// A window's sides, in points, that a shot can be taken of.
constexpr int kSmallestSide = 100;
// Both limits are themselves allowed.
constexpr int kLargestSide = 8192;

std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(kSpaces);
    if (first == std::string_view::npos) return {};
    // Some other character was found above, so the search from the end cannot fail. The result
    // still points into the caller's text.
    return text.substr(first, text.find_last_not_of(kSpaces) - first + 1);
}

/// The first word, and what lies after it, trimmed.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view text) {
    // Expects trimmed text, since a leading space would give an empty word. What it returns as the
    // rest is trimmed, so calls can be chained, as for a drag.
    const size_t end = text.find_first_of(kSpaces);
    if (end == std::string_view::npos) return {text, {}};
    return {text.substr(0, end), Trim(text.substr(end))};
}

std::string Unquoted(std::string_view text) {
    // Takes off one outer pair and leaves the quotes inside: "a" and "b" becomes a" and "b. The
    // size check keeps a lone quote from being taken for both ends.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    return std::string(text);
}

// The whole word must be a number: "12x", "+5" and a value too big for an int give nothing. A
// minus is accepted, so callers check the range.
std::optional<int> Whole(std::string_view word) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (word.empty() || error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

std::optional<double> Number(std::string_view word) {
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars also reads "inf" and "nan", which would pass or upset the range checks of the
    // callers, so they are turned away here. An empty word is an error too.
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

Step Read(int line, std::string_view source) {
    const auto [word, rest] = SplitWord(source);
    const auto found = Verbs().find(word);
    if (found == Verbs().end()) {
        std::string words;
        for (const auto& entry : Verbs()) words += (words.empty() ? "" : ", ") + std::string(entry.first);
        throw ScriptError(line, "unknown step \"" + std::string(word) + "\"; the steps are " + words);
    }
    const Verb& verb = found->second;
    // Only builds the error, for the branches to throw; a tap without a path reads "one word is
    // expected; write tap PATH".
    const auto wrong = [&](std::string_view why) {
        return ScriptError(line, std::string(why) + "; write " + std::string(verb.usage));
    };

    Step step{.kind = verb.kind, .line = line, .source = std::string(source)};
    switch (verb.takes) {
        case Takes::Nothing:
            if (!rest.empty()) throw wrong("nothing may follow");
            break;
        case Takes::Path:
        case Takes::File: {
            const auto [first, more] = SplitWord(rest);
            // A second word is refused, so a path with a space in it cannot be written in these
            // steps.
            if (first.empty() || !more.empty()) throw wrong("one word is expected");
            step.target = std::string(first);
            break;
        }
        case Takes::Text:
            if (rest.empty()) throw wrong("a text is expected");
            step.target = Unquoted(rest);
            // A pair of quotes with nothing between them passes the check above and is caught only
            // once they are off.
            if (step.target.empty()) throw wrong("the text is empty");
            break;
        case Takes::MaybeSeconds:
            if (rest.empty()) break;
            [[fallthrough]];
        case Takes::Seconds: {
            // The whole rest is read as one number, so "1 2" fails at the space.
            const std::optional<double> seconds = Number(rest);
            if (!seconds || *seconds < 0) throw wrong("a number of seconds, 0 or more, is expected");
            step.seconds = *seconds;
            break;
        }
        case Takes::SignedSeconds: {
            const std::optional<double> seconds = Number(rest);
            if (!seconds) throw wrong("a number of seconds is expected");
            step.seconds = *seconds;
            break;
        }
        case Takes::State:
            // Compares the whole rest, case included, so a further word fails as well. A verb that
            // takes a State must list its states, or every word is refused.
            if (std::ranges::find(verb.states, rest) == verb.states.end()) throw wrong("an unknown state");
            step.target = std::string(rest);
            break;
        case Takes::Count: {
            const std::optional<int> count = Whole(rest);
            if (!count || *count < 1) throw wrong("a whole number, 1 or more, is expected");
            step.count = *count;
            break;
        }
        case Takes::Size: {
            const size_t by = rest.find('x');
            const std::optional<int> width = Whole(rest.substr(0, by));
            // Without an "x", `by + 1` would wrap to 0 and read the width again as the height,
            // making "500" a square. "390x844" gives 390 and 844, while spaces around the "x" make
            // both numbers fail.
            const std::optional<int> height = by == std::string_view::npos ? std::nullopt : Whole(rest.substr(by + 1));
            if (!width || !height || *width < kSmallestSide || *height < kSmallestSide || *width > kLargestSide ||
                *height > kLargestSide) {
                throw wrong("two whole numbers of points, " + std::to_string(kSmallestSide) + " to " +
                            std::to_string(kLargestSide) + ", are expected");
            }
            step.width = *width;
            step.height = *height;
            break;
        }
        case Takes::PathText: {
            const auto [path, text] = SplitWord(rest);
            // The text may be missing, unlike for the steps that take a Text alone.
            if (path.empty()) throw wrong("a path is expected");
            step.target = std::string(path);
            // An empty text clears the field.
            step.text = Unquoted(text);
            break;
        }
        case Takes::PathMove: {
            const auto [path, move] = SplitWord(rest);
            // For "Map/Knob 0 -200" the path leaves "0 -200", which splits into 0 and -200 with
            // nothing more. A missing number shows up as an empty word, which Number refuses, and
            // a fourth word ends up in `more`.
            const auto [dx_word, dy_rest] = SplitWord(move);
            const auto [dy_word, more] = SplitWord(dy_rest);
            const std::optional<double> dx = Number(dx_word);
            const std::optional<double> dy = Number(dy_word);
            if (path.empty() || !dx || !dy || !more.empty()) throw wrong("a path and two numbers are expected");
            step.target = std::string(path);
            step.dx = *dx;
            step.dy = *dy;
            break;
        }
    }
    return step;
}

}  // namespace

std::string StepSummary() {
    std::string summary;
    // Begins "away SECONDS, back, check-redraw on|off", by the order of the map.
    for (const auto& [word, verb] : Verbs()) {
        if (!summary.empty()) summary += ", ";
        summary += verb.usage;
    }
    return summary;
}

std::vector<Step> Parse(std::istream& script) {
    std::vector<Step> steps;
    std::string text;
    // The count goes up for skipped lines too, so the numbers match those of an editor.
    for (int line = 1; std::getline(script, text); ++line) {
        // A view into `text`, which the next getline overwrites; Read copies what the Step keeps.
        const std::string_view source = Trim(text);
        // A "#" opens a comment only at the start of a line. Further on it belongs to the step, so
        // "tap A # note" is refused for its extra words.
        if (source.empty() || source.front() == '#') continue;
        Step step = Read(line, source);
        // A save is put in place, and a server, device or window size named, while the game is not running: before it
        // starts or while it restarts.
        const bool starting = steps.empty() || steps.back().kind == Kind::Save || steps.back().kind == Kind::Server ||
                              steps.back().kind == Kind::Device || steps.back().kind == Kind::Size ||
                              steps.back().kind == Kind::Restart;
        // The kinds that may come before include the four checked here, so they can follow one
        // another in any order: size, save, server is accepted, but after a tap each has to wait
        // for a restart.
        if (step.kind == Kind::Save && !starting) {
            throw ScriptError(line, "a save can only be put in place at the start or right after a restart");
        }
        if (step.kind == Kind::Server && !starting) {
            throw ScriptError(line, "a server can only be named at the start or right after a restart");
        }
        if (step.kind == Kind::Device && !starting) {
            throw ScriptError(line, "a device can only be named at the start or right after a restart");
        }
        if (step.kind == Kind::Size && !starting) {
            throw ScriptError(line, "a window size can only be named at the start or right after a restart");
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

}  // namespace playtest
