#pragma once

#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace playtest {

/// One line of a script that does something.
struct Step {
    enum class Kind {
        Tap,
        TapText,
        Drag,
        Type,
        Back,
        Wait,
        WaitFor,
        WaitText,
        WaitGone,
        WaitQuit,
        Away,
        ExpectText,
        ExpectNoText,
        ExpectLog,
        ExpectLogLine,
        Timeout,
        Shot,
        Tree,
        Monkey,
        Clock,
        Disk,
        Service,
        CheckRedraw,
        /// Handled between runs of the game: they never reach the runner.
        Save,
        Server,
        Device,
        Size,
        Restart,
    };

    Kind kind = Kind::Tree;
    /// From 1.
    int line = 0;
    /// The line as written, without its indentation.
    std::string source;
    /// A node's path, or a text, file, address or state, as the step takes it.
    std::string target;
    /// What `type` types.
    std::string text;
    /// Of `wait`, `away`, `timeout` and `clock` (which may be below 0); the move of `drag`, in design units with y up.
    double seconds = 0;
    double dx = 0;
    double dy = 0;
    /// Of `monkey`: how many moves.
    int count = 0;
    /// Of `size`: the window's, in points.
    int width = 0;
    int height = 0;
};

/// A line that is not a step, named by its number.
class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& message) : std::runtime_error(message), line_(line) {}
    int Line() const { return line_; }

private:
    int line_;
};

/// The steps of a script, in order. Blank lines and those starting with "#" are left out. A text runs to the end of
/// the line; double quotes around it keep its outer spaces, and "" is the empty text. Throws ScriptError at the first
/// line that is not a step, so that nothing runs of a script with a mistake in it.
std::vector<Step> Parse(std::istream& script);

/// The words of a step, for the usage text.
std::string StepSummary();

}  // namespace playtest
