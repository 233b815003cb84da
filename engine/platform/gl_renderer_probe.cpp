#include "engine/platform/gl_renderer_probe.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <thread>

#include "engine/platform/app.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

/// The longest output taken as a name: GL_RENDERER is a few dozen characters, even with a driver's version in it.
constexpr size_t kLongestAnswer = 512;
/// How long to look again whether a probe that closed its output has ended.
constexpr std::chrono::milliseconds kReapStep{1};
/// Loading a driver takes a good part of a second.
constexpr std::chrono::seconds kGlRendererWait{5};
constexpr std::string_view kGlRendererProbe = "sorvane-opengl-probe";

/// A descriptor closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int descriptor = -1) : descriptor_(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { Close(); }

    int Get() const { return descriptor_; }
    void Close() {
        if (descriptor_ >= 0) close(descriptor_);
        descriptor_ = -1;
    }

private:
    int descriptor_;
};

/// Milliseconds left until `until`, for poll; 0 once it has passed.
int MillisecondsUntil(Clock::time_point until) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(0, left.count()));
}

/// Reads `from` until its end, until more than kLongestAnswer bytes came, or until `until`. False when it did not
/// reach the end.
bool ReadAll(int from, Clock::time_point until, std::string& output) {
    pollfd ready{from, POLLIN, 0};
    for (std::array<char, kLongestAnswer + 1> buffer{}; output.size() <= kLongestAnswer;) {
        const int polled = poll(&ready, 1, MillisecondsUntil(until));
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) return false;
        const ssize_t got = read(from, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        output.append(buffer.data(), static_cast<size_t>(got));
    }
    return false;
}

/// How a child ended, if it did.
struct Ending {
    bool running = false;
    /// As waitpid gives it; none when the child was reaped elsewhere.
    std::optional<int> status;
};

/// How `child` ended, or that it still runs at `until`.
Ending WaitUntil(pid_t child, Clock::time_point until) {
    for (;;) {
        int status = 0;
        const pid_t got = waitpid(child, &status, WNOHANG);
        if (got == child) return {false, status};
        if (got < 0 && errno != EINTR) return {};
        if (Clock::now() >= until) return {true, std::nullopt};
        std::this_thread::sleep_for(kReapStep);
    }
}

void KillAndReap(pid_t child) {
    kill(child, SIGKILL);
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

ProbeAnswer Failed(ProbeAnswer::Failure failure, std::string why) {
    return {{}, failure, std::move(why)};
}

/// A child with the pipe's end for its output, nothing to read and no other descriptor; the signals that this process
/// ignores or blocks are back to their defaults.
std::optional<pid_t> Spawn(const std::filesystem::path& program, int output) {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    if (posix_spawn_file_actions_init(&actions) != 0) return std::nullopt;
    if (posix_spawnattr_init(&attributes) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return std::nullopt;
    }
    sigset_t all;
    sigset_t none;
    sigfillset(&all);
    sigemptyset(&none);
    std::string path = program.string();
    std::array<char*, 2> arguments{path.data(), nullptr};
    pid_t child = -1;
    const bool spawned = posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0) == 0 &&
                         posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO) == 0 &&
                         posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1) == 0 &&
                         posix_spawnattr_setsigdefault(&attributes, &all) == 0 &&
                         posix_spawnattr_setsigmask(&attributes, &none) == 0 &&
                         posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK) == 0 &&
                         posix_spawn(&child, path.c_str(), &actions, &attributes, arguments.data(), environ) == 0;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (!spawned) return std::nullopt;
    return child;
}

}  // namespace

std::optional<std::string> ParseProbeAnswer(std::string_view output) {
    if (output.size() > kLongestAnswer || !output.ends_with('\n')) return std::nullopt;
    std::string_view line = output.substr(0, output.size() - 1);
    for (const char each : line) {
        if (each < ' ' || each > '~') return std::nullopt;
    }
    line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
    line.remove_suffix(line.size() - (line.find_last_not_of(' ') + 1));
    if (line.empty()) return std::nullopt;
    return std::string(line);
}

ProbeAnswer AskProbe(const std::filesystem::path& program, std::chrono::milliseconds wait) {
    const Clock::time_point until = Clock::now() + wait;
    std::array<int, 2> ends{};
    if (pipe2(ends.data(), O_CLOEXEC) != 0) {
        return Failed(ProbeAnswer::Failure::NotStarted, fmt::format("no pipe: {}", std::strerror(errno)));
    }
    Descriptor reading(ends[0]);
    Descriptor writing(ends[1]);
    const std::optional<pid_t> child = Spawn(program, writing.Get());
    // Only the child holds the writing end now, so the pipe ends when the child does.
    writing.Close();
    if (!child) {
        return Failed(ProbeAnswer::Failure::NotStarted, fmt::format("cannot be started from {}", program.string()));
    }

    std::string output;
    const bool whole = ReadAll(reading.Get(), until, output);
    const Ending ending = whole ? WaitUntil(*child, until) : Ending{true, std::nullopt};
    if (ending.running) {
        KillAndReap(*child);
        if (output.size() > kLongestAnswer) return Failed(ProbeAnswer::Failure::Garbled, "wrote too much");
        return Failed(ProbeAnswer::Failure::TimedOut,
                      fmt::format("gave no answer within {} ms", static_cast<long long>(wait.count())));
    }
    if (!ending.status) return Failed(ProbeAnswer::Failure::Refused, "ended where its end cannot be read");
    const int status = *ending.status;
    if (WIFSIGNALED(status)) {
        return Failed(ProbeAnswer::Failure::Crashed, fmt::format("ended by signal {}", WTERMSIG(status)));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return Failed(ProbeAnswer::Failure::Refused,
                      fmt::format("ended with status {}", WIFEXITED(status) ? WEXITSTATUS(status) : -1));
    }
    std::optional<std::string> name = ParseProbeAnswer(output);
    if (!name) return Failed(ProbeAnswer::Failure::Garbled, "answered something other than one line of text");
    return {std::move(*name), ProbeAnswer::Failure::None, {}};
}

std::filesystem::path GlRendererProbe() {
    // Found as the content is: in the folder above the program's, for the game and its tools in bin/ and for the test
    // programs in a folder of their own alike.
    try {
        return app::ProgramFolder().parent_path() / "bin" / kGlRendererProbe;
    } catch (const std::filesystem::filesystem_error&) {
        return {};
    }
}

ProbeAnswer AskGlRenderer() {
    const std::filesystem::path probe = GlRendererProbe();
    if (probe.empty()) {
        return Failed(ProbeAnswer::Failure::NotStarted, "cannot be found, as this program's own file is not");
    }
    return AskProbe(probe, kGlRendererWait);
}

}  // namespace engine
