#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// What a probe program answered, or why it gave no answer.
struct ProbeAnswer {
    enum class Failure {
        None,
        /// The program could not be started: not found, not executable, no process to be had.
        NotStarted,
        /// It ended with a status other than 0: it says it found no OpenGL.
        Refused,
        /// It ended by a signal of its own, such as a driver's crash.
        Crashed,
        /// It wrote something other than one line of printable text, or more than a name can take.
        Garbled,
        /// It neither answered nor ended in time, and was killed.
        TimedOut,
    };

    /// The answered line, trimmed; empty unless `failure` is None.
    std::string name;
    Failure failure = Failure::None;
    /// Why there is no name, in words for the log that follow "the probe": "ended with status 2".
    std::string why;
};

/// The name in `output`, a probe's whole standard output: exactly one line of printable ASCII ending in a newline,
/// trimmed of spaces. None for anything else, an empty line among them.
std::optional<std::string> ParseProbeAnswer(std::string_view output);

/// Starts `program` with no arguments and no shell, in this process's environment and with its standard error, but
/// with its standard input empty and no other descriptor of this process, and reads the one line it writes to its
/// standard output, of at most a few hundred bytes. The answer counts only when the program then ends with status 0
/// within `wait`; otherwise it is killed and reaped. Safe to call while other threads run, as a child made by
/// posix_spawn runs none of this process's code before the program.
ProbeAnswer AskProbe(const std::filesystem::path& program, std::chrono::milliseconds wait);

/// The program that answers OpenGL's GL_RENDERER for the display this process would open: sorvane-opengl-probe in the
/// bin folder of the release that this program belongs to, which holds the shell, beside content/ and lib/. Empty
/// when this program's own file cannot be read.
std::filesystem::path GlRendererProbe();

/// OpenGL's GL_RENDERER as the probe sees it, or the failure, within five seconds.
ProbeAnswer AskGlRenderer();

}  // namespace engine
