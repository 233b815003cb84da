#include "tools/bench/apart.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/storage/files.h"

namespace bench::apart {
namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};
/// How long the group's processes have to end by themselves, as closing their windows would.
constexpr auto kPatience = std::chrono::seconds(10);
constexpr auto kPoll = std::chrono::milliseconds(20);

/// The signal that stops the bench; 0 while none has come.
volatile sig_atomic_t stopping = 0;
/// The running topic's group; 0 between topics.
volatile sig_atomic_t running_group = 0;

void StopTheBench(int signal) {
    stopping = signal;
    if (running_group != 0) kill(-running_group, SIGTERM);
}

/// In the topic: ends the rest of the group with it.
void EndTheTopic(int signal) {
    std::signal(SIGTERM, SIG_IGN);
    kill(0, SIGTERM);
    _exit(128 + signal);
}

sigset_t StopSet() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kStopSignals) sigaddset(&set, signal);
    return set;
}

/// Reaps whatever of the group has ended. False once nothing of it is left.
bool Reap(pid_t group) {
    for (;;) {
        int status = 0;
        const pid_t got = waitpid(-group, &status, WNOHANG);
        if (got > 0) continue;
        if (got < 0 && errno == EINTR) continue;
        return got == 0;
    }
}

}  // namespace

void StopOnSignals() {
    // Orphans of a topic come to the bench rather than to init, so that the bench sees them end.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    struct sigaction action {};
    action.sa_handler = StopTheBench;
    sigemptyset(&action.sa_mask);
    for (const int signal : kStopSignals) sigaction(signal, &action, nullptr);
}

Group::Group() {
    std::string folder = std::filesystem::temp_directory_path() / "sorvane-bench-XXXXXX";
    if (!mkdtemp(folder.data())) throw std::system_error(errno, std::generic_category(), "cannot create " + folder);
    folder_ = folder;

    const sigset_t stops = StopSet();
    sigset_t before;
    sigprocmask(SIG_BLOCK, &stops, &before);
    const pid_t parent = getpid();
    leader_ = fork();
    if (leader_ < 0) {
        const int error = errno;
        sigprocmask(SIG_SETMASK, &before, nullptr);
        std::filesystem::remove_all(folder_);
        throw std::system_error(error, std::generic_category(), "fork");
    }
    if (leader_ == 0) {
        setpgid(0, 0);
        for (const int signal : kStopSignals) std::signal(signal, SIG_DFL);
        std::signal(SIGTERM, EndTheTopic);
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent) EndTheTopic(SIGTERM);
        setenv("TMPDIR", folder_.c_str(), 1);
        sigprocmask(SIG_SETMASK, &before, nullptr);
        return;
    }
    setpgid(leader_, leader_);
    running_group = leader_;
    sigprocmask(SIG_SETMASK, &before, nullptr);
    if (stopping != 0) kill(-leader_, SIGTERM);
}

Group::~Group() {
    if (InTopic()) return;
    End();
}

int Group::Wait() {
    int status = 0;
    while (waitpid(leader_, &status, 0) < 0 && errno == EINTR) {
    }
    End();
    if (const int signal = stopping; signal != 0) {
        std::signal(signal, SIG_DFL);
        raise(signal);
    }
    return status;
}

void Group::End() {
    if (std::exchange(ended_, true)) return;
    kill(-leader_, SIGTERM);
    const auto until = std::chrono::steady_clock::now() + kPatience;
    while (Reap(leader_) && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(kPoll);
    if (Reap(leader_)) {
        kill(-leader_, SIGKILL);
        int status = 0;
        while (waitpid(-leader_, &status, 0) > 0 || errno == EINTR) {
        }
    }
    running_group = 0;
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

}  // namespace bench::apart
