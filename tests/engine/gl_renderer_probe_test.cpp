#include "engine/platform/gl_renderer_probe.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "engine/storage/files.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;
using Failure = ProbeAnswer::Failure;

/// Long enough for a shell to start on a busy machine, short enough for the cases that must run out of it.
constexpr std::chrono::milliseconds kWait{1000};

/// A stand-in for the probe: a shell script of the given body in a folder of the test's own.
class StandIn {
public:
    explicit StandIn(const std::string& body, mode_t mode = 0700) {
        std::ofstream(path_) << "#!/bin/sh\n" << body << "\n";
        chmod(path_.c_str(), mode);
    }
    const std::filesystem::path& Path() const { return path_; }

private:
    TemporaryFolder folder_;
    std::filesystem::path path_ = folder_.Path() / "probe";
};

/// Whether this process has a child left, running or not reaped.
bool HasChildren() {
    return !(waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD);
}

TEST(GlRendererProbeTest, TakesOneLineOfPrintableTextAndNothingElse) {
    struct Case {
        std::string output;
        std::optional<std::string> name;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)\n", "llvmpipe (LLVM 15.0.6, 256 bits)"},
        {"  Mesa Intel(R) UHD Graphics 620  \n", "Mesa Intel(R) UHD Graphics 620"},
        {std::string(511, 'x') + "\n", std::string(511, 'x')},
        {std::string(512, 'x') + "\n", std::nullopt},
        {"\n", std::nullopt},
        {"   \n", std::nullopt},
        {"llvmpipe", std::nullopt},
        {"llvmpipe\nsoftpipe\n", std::nullopt},
        {"llvmpipe\r\n", std::nullopt},
        {"llvm\tpipe\n", std::nullopt},
        {std::string("llvm\0pipe\n", 10), std::nullopt},
        {"\x1b[31mllvmpipe\n", std::nullopt},
        {"\xe8\xbd\xaf\xe4\xbb\xb6\n", std::nullopt},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(ParseProbeAnswer(each.output), each.name) << testing::PrintToString(each.output);
    }
}

TEST(GlRendererProbeTest, EveryWayAProbeFailsLeavesNoNameAndNoChild) {
    struct Case {
        std::string body;
        Failure failure;
        /// Found in the name when it answers, in the reason when it fails.
        std::string_view text;
    };
    const Case cases[] = {
        {"echo 'llvmpipe (LLVM 15.0.6, 256 bits)'", Failure::None, "llvmpipe (LLVM 15.0.6, 256 bits)"},
        {"echo llvmpipe; exit 2", Failure::Refused, "ended with status 2"},
        {"kill -SEGV $$", Failure::Crashed, "ended by signal 11"},
        {"printf '\\001\\002\\377\\n'", Failure::Garbled, "one line"},
        {"printf llvmpipe", Failure::Garbled, "one line"},
        {"exec cat /dev/zero", Failure::Garbled, "too much"},
        {"exec sleep 30", Failure::TimedOut, "no answer"},
        // An answer counts only from a probe that ends: one that hangs after it is killed all the same.
        {"echo llvmpipe; exec sleep 30", Failure::TimedOut, "no answer"},
        {"exec sleep 30 >&-", Failure::TimedOut, "no answer"},
    };
    for (const Case& each : cases) {
        const StandIn probe(each.body);
        const Clock::time_point begin = Clock::now();
        const ProbeAnswer answer = AskProbe(probe.Path(), kWait);
        EXPECT_EQ(answer.failure, each.failure) << each.body << ": " << answer.why;
        if (each.failure == Failure::None) {
            EXPECT_EQ(answer.name, each.text);
        } else {
            EXPECT_TRUE(answer.name.empty()) << each.body;
            EXPECT_NE(answer.why.find(each.text), std::string::npos) << each.body << ": " << answer.why;
        }
        EXPECT_LT(Clock::now() - begin, kWait + std::chrono::seconds(1)) << each.body;
        EXPECT_FALSE(HasChildren()) << each.body << " left a child behind";
    }
}

TEST(GlRendererProbeTest, AProbeThatCannotBeStartedIsNotStarted) {
    const TemporaryFolder folder;
    EXPECT_EQ(AskProbe(folder.Path() / "missing", kWait).failure, Failure::NotStarted);
    EXPECT_EQ(AskProbe(StandIn("echo llvmpipe", 0600).Path(), kWait).failure, Failure::NotStarted);
    EXPECT_EQ(AskProbe(folder.Path(), kWait).failure, Failure::NotStarted);
    EXPECT_FALSE(HasChildren());
}

TEST(GlRendererProbeTest, TheProbeHasTheEnvironmentButNoneOfTheDescriptors) {
    // Left open across exec on purpose, as a careless library might leave one.
    const int open_file = open("/dev/null", O_RDONLY);
    ASSERT_GE(open_file, 0);
    setenv("SORVANE_PROBE_TEST", "passed", 1);
    const StandIn probe("if [ -e /proc/self/fd/" + std::to_string(open_file) +
                        " ]; then echo \"$SORVANE_PROBE_TEST leaked\"; else echo \"$SORVANE_PROBE_TEST closed\"; fi");
    EXPECT_EQ(AskProbe(probe.Path(), kWait).name, "passed closed");
    close(open_file);
}

TEST(GlRendererProbeTest, TheProbeIsFoundInTheBuildsBinFolderBesideItsLibraries) {
    const std::filesystem::path probe = GlRendererProbe();
    EXPECT_EQ(probe.filename(), "sorvane-opengl-probe");
    EXPECT_EQ(probe.parent_path().filename(), "bin");
    EXPECT_TRUE(std::filesystem::exists(probe.parent_path().parent_path() / "lib" / "libsorvane-engine.so"));
    EXPECT_EQ(access(probe.c_str(), X_OK), 0) << probe;
}

TEST(GlRendererProbeTest, TheProbeSaysSoWhereThereIsNoOpenGl) {
    // SDL's dummy video driver has no OpenGL.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const ProbeAnswer answer = AskGlRenderer();
    EXPECT_EQ(answer.failure, Failure::Refused) << answer.why;
    EXPECT_TRUE(answer.name.empty());
}

/// Xvfb on a display that it finds free, for as long as this lives; no display when it cannot be started.
class XServer {
public:
    XServer() {
        std::array<int, 2> ends{};
        if (pipe(ends.data()) != 0) return;
        const std::string said = std::to_string(ends[1]);
        std::array<const char*, 9> arguments{"Xvfb", "-screen",    "0",          "64x64x24", "-nolisten",
                                             "tcp",  "-displayfd", said.c_str(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const bool started = posix_spawn(&id_, "/usr/bin/Xvfb", &actions, nullptr,
                                         const_cast<char* const*>(arguments.data()), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(ends[1]);
        std::array<char, 16> number{};
        const ssize_t got = started ? read(ends[0], number.data(), number.size() - 1) : -1;
        close(ends[0]);
        if (!started) id_ = -1;
        if (got > 1) display_ = ":" + std::string(number.data(), static_cast<size_t>(got - 1));
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    ~XServer() {
        if (id_ <= 0) return;
        kill(id_, SIGTERM);
        waitpid(id_, nullptr, 0);
    }
    const std::string& Display() const { return display_; }

private:
    pid_t id_ = -1;
    std::string display_;
};

TEST(GlRendererProbeTest, TheProbeNamesWhatOpenGlDrawsOnInARealDisplay) {
    if (access("/usr/bin/Xvfb", X_OK) != 0) GTEST_SKIP() << "no Xvfb here";
    // Two servers that start at once may both pick the same free display, and one of them gives up.
    std::optional<XServer> x;
    for (int attempt = 0; attempt < 3 && (!x || x->Display().empty()); ++attempt) x.emplace();
    ASSERT_FALSE(x->Display().empty()) << "Xvfb did not start";
    setenv("DISPLAY", x->Display().c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    const ProbeAnswer answer = AskGlRenderer();
    EXPECT_EQ(answer.failure, Failure::None) << answer.why;
    EXPECT_FALSE(answer.name.empty());
    RecordProperty("gl_renderer", answer.name);
}

}  // namespace
}  // namespace engine
