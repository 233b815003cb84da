/*
 * Runs programs on a virtual X display and measures their start, processor time and memory.
 * Process starts, stops and reaps one child; XServer uses it for Xvfb, and Windowed uses it for a
 * program drawing on that display, with a log in its own folder. Service adds a local server and
 * opens the game on a prepared save. Waiting is done by polling that log, and each wait also
 * notices a program that has ended.
 */
#include "tools/bench/window.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "core/player/data_base.h"
#include "engine/platform/app.h"
#include "engine/storage/preferences.h"
#include "tools/bench/bench.h"

namespace bench::window {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kXStartSeconds = 10;
// Counted from the start of the program, after Xvfb is up.
constexpr double kGameStartSeconds = 120;
// Also the grain of WaitForOutput: a start may be reported about this much late.
constexpr double kStopPollSeconds = 0.02;

// The cast to the clock's own ticks is needed because a time point in floating seconds does not
// convert back to Clock::time_point.
Clock::duration Span(double seconds) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

fs::path Bin() {
    return engine::app::ProgramFolder();
}

// The last `most` bytes of a file, for error messages. A file that cannot be opened gives an empty
// string.
std::string Tail(const fs::path& file, size_t most = 2000) {
    std::ifstream in(file, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), {}};
    return text.size() > most ? text.substr(text.size() - most) : text;
}

}  // namespace

const char* Name(Drawing drawing) {
    switch (drawing) {
        case Drawing::Software: return "software";
        case Drawing::OpenGl: return "opengl";
        default: return "default";
    }
}

// The child inherits this process's environment, with the entries of `environment` put in place of
// those of the same name. command[0] must be a path, since posix_spawn does not search PATH.
Process::Process(const std::vector<std::string>& command, const std::map<std::string, std::string>& environment,
                 const fs::path& output) {
    std::vector<std::string> variables;
    for (char** each = environ; *each; ++each) {
        const std::string_view variable(*each);
        const std::string name(variable.substr(0, variable.find('=')));
        if (!environment.contains(name)) variables.emplace_back(variable);
    }
    for (const auto& [name, value] : environment) variables.push_back(fmt::format("{}={}", name, value));
    std::vector<char*> envp;
    envp.reserve(variables.size() + 1);
    // Pointers are taken only once the vector is complete: if it grew later, its strings could
    // move and leave them dangling.
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::vector<std::string> arguments = command;
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    // Errors go through the same open file as the output, so the log keeps both in the order
    // written.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // The error comes back as the result, not in errno.
    const int failed = posix_spawn(&id_, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) throw std::system_error(failed, std::generic_category(), "cannot start " + command[0]);
}

Process::~Process() {
    Stop();
}

bool Process::Running() {
    // Once reaped, the id may belong to another process, so the kept status answers and the id is
    // not waited for again.
    if (status_) return false;
    int status = 0;
    const pid_t got = waitpid(id_, &status, WNOHANG);
    if (got == id_) status_ = status;
    return !status_;
}

// True if the process had ended already or ended within `seconds` of SIGTERM, false if it had to
// be killed. Either way it is reaped on return.
bool Process::Stop(double seconds) {
    if (!Running()) return true;
    kill(id_, SIGTERM);
    const Clock::time_point until = Clock::now() + Span(seconds);
    while (Running() && Clock::now() < until) Wait(kStopPollSeconds);
    if (!Running()) return true;
    kill(id_, SIGKILL);
    int status = 0;
    // A signal to this process can interrupt the wait, which is then taken up again.
    while (waitpid(id_, &status, 0) < 0 && errno == EINTR) {
    }
    status_ = status;
    return false;
}

double Process::ProcessorSeconds() const {
    std::ifstream file(fmt::format("/proc/{}/stat", id_));
    std::string text{std::istreambuf_iterator<char>(file), {}};
    // The name in parentheses may hold spaces; the fields after it are plain. utime and stime are the 14th and 15th.
    const size_t end = text.rfind(')');
    // Searched from the back, as the name itself may hold a ')'. Two characters on, past the
    // space, stands field 3; the loop skips fields 3 to 13, eleven in all, and leaves the 14th
    // next.
    if (end == std::string::npos) throw std::runtime_error(fmt::format("process {} is gone", id_));
    std::istringstream fields(text.substr(end + 2));
    std::string skipped;
    for (int field = 3; field < 14; ++field) fields >> skipped;
    double user = 0;
    double system = 0;
    fields >> user >> system;
    // The fields count clock ticks: at 100 a second, 250 user and 50 system ticks make 3 seconds.
    return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double Process::ResidentMegabytes() const {
    std::ifstream file(fmt::format("/proc/{}/status", id_));
    for (std::string line; std::getline(file, line);) {
        // The figure is in kB, so 204800 gives 200. A process that has ended but is not yet reaped
        // has no such line and ends in the exception below.
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
    }
    throw std::runtime_error(fmt::format("process {} is gone", id_));
}

XServer::XServer(const fs::path& folder) {
    // Xvfb finds a free display itself and writes its number down once it takes connections.
    const fs::path said = folder / "display";
    // Opened without O_CLOEXEC on purpose: Xvfb must inherit the descriptor under the same number
    // to write to it.
    const int file = open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (file < 0) throw std::system_error(errno, std::generic_category(), "cannot write " + said.string());
    const std::string descriptor = std::to_string(file);
    process_.emplace(std::vector<std::string>{"/usr/bin/Xvfb", "-screen", "0", "1280x720x24", "-nolisten", "tcp",
                                              "-noreset", "-displayfd", descriptor},
                     std::map<std::string, std::string>{}, folder / "xvfb.log");
    // Only this process's copy; Xvfb holds its own.
    close(file);
    const Clock::time_point until = Clock::now() + Span(kXStartSeconds);
    while (Clock::now() < until) {
        std::ifstream in(said);
        std::string number;
        if (std::getline(in, number) && !number.empty()) {
            display_ = ":" + number;
            return;
        }
        // No use waiting out the time once Xvfb has ended; its log goes into the error.
        if (!process_->Running()) break;
        Wait(kStopPollSeconds);
    }
    throw std::runtime_error("Xvfb did not start: " + Tail(folder / "xvfb.log"));
}

Windowed::Windowed(Drawing drawing, const Prepare& prepare, std::map<std::string, std::string> environment)
    : x_(folder_.Path()) {
    // `prepare` fills the folder before the program starts and returns the command, whose first
    // element is a file name in Bin().
    std::vector<std::string> command = prepare(folder_.Path());
    command[0] = (Bin() / command[0]).string();
    // DISPLAY replaces what the caller gave, while the audio driver below is set only if the
    // caller named none.
    environment["DISPLAY"] = x_.Display();
    // No sound card here: SDL's dummy device still takes the mixed sound at its pace.
    environment.emplace("SDL_AUDIODRIVER", "dummy");
    if (drawing == Drawing::Software) environment["SDL_RENDER_DRIVER"] = "software";
    if (drawing == Drawing::OpenGl) environment["SDL_RENDER_DRIVER"] = "opengl";
    // Taken after Xvfb and `prepare` are done, so their time is not part of the start.
    started_ = Clock::now();
    program_.emplace(command, environment, folder_.Path() / "output.log");
}

Windowed::Windowed(Drawing drawing)
    : Windowed(drawing, [](const fs::path&) { return std::vector<std::string>{"bare-window"}; }) {}

Windowed::~Windowed() {
    // The program stops first, while its display and folder still exist.
    program_.reset();
}

void Windowed::CheckRunning() {
    if (!program_->Running()) {
        throw std::runtime_error(fmt::format("{} ended: {}", Folder().string(), Tail(folder_.Path() / "output.log")));
    }
}

// Returns the seconds from the program's start to the poll that found `text`; `most` counts from
// that start too, not from this call. Text printed long before the call yields the time of the
// call.
double Windowed::WaitForOutput(std::string_view text, double most) {
    const Clock::time_point until = started_ + Span(most);
    for (;;) {
        const Clock::time_point now = Clock::now();
        std::ifstream in(folder_.Path() / "output.log", std::ios::binary);
        const std::string output{std::istreambuf_iterator<char>(in), {}};
        if (output.find(text) != std::string::npos) return std::chrono::duration<double>(now - started_).count();
        // Checked after the log is read, so a program that printed the text and then ended still
        // counts as having said it.
        CheckRunning();
        if (now > until)
            throw std::runtime_error(
                fmt::format("no \"{}\" after {} s: {}", text, most, Tail(folder_.Path() / "output.log")));
        Wait(kStopPollSeconds);
    }
}

// Clicks at a point of the whole virtual screen, 1280 by 720, not of the window.
void Windowed::Tap(int x, int y) {
    CheckRunning();
    const std::string command =
        fmt::format("DISPLAY={} xdotool mousemove {} {} click 1 >/dev/null 2>&1", x_.Display(), x, y);
    if (std::system(command.c_str()) != 0) throw std::runtime_error("xdotool failed: " + command);
}

Service::Service()
    : server_({.data = folder_.Path() / "data", .content = engine::app::ProgramFolder().parent_path() / "content"}) {}

// Opens the game on the named save and returns once its scene is on the screen. The Service must
// outlive the result, as the game talks to its server. `start_seconds` may be null.
std::unique_ptr<Windowed> Service::OpenGame(const std::string& save, Drawing drawing, double* start_seconds) {
    const engine::TemporaryFolder scratch;
    bench::Run({(Bin() / "make-saves").string(), scratch.Path().string(), "--only", save});
    std::ifstream in(scratch.Path() / (save + ".save"), std::ios::binary);
    const std::string record{std::istreambuf_iterator<char>(in), {}};
    if (record.empty()) throw std::runtime_error("no save " + save);

    auto shell = std::make_unique<Windowed>(drawing, [&](const fs::path& folder) {
        const fs::path profile = folder / "profile";
        fs::create_directories(profile);
        // Closed when this function returns, which is before the game starts and opens the same
        // profile.
        engine::Preferences preferences(profile / "preferences.db");
        if (!preferences.Set(DataBase::roleDataKey, record)) throw std::runtime_error("cannot put the save in place");
        return std::vector<std::string>{"sorvane", "--profile", profile.string(), "--server", server_.Address()};
    });
    const double seconds = shell->WaitForOutput("The scene Game is on the screen", kGameStartSeconds);
    if (start_seconds) *start_seconds = seconds;
    return shell;
}

// Average processor cores used by each run over the same stretch of time, in the order of `runs`:
// 1.5 processor seconds in 3 seconds give 0.5.
std::vector<double> CoresOver(const std::vector<Windowed*>& runs, double seconds) {
    std::vector<double> before;
    for (Windowed* run : runs) {
        run->CheckRunning();
        before.push_back(run->ProcessorSeconds());
    }
    const Clock::time_point begin = Clock::now();
    Wait(seconds);
    // Measured, because a sleep may last longer than asked.
    const double wall = std::chrono::duration<double>(Clock::now() - begin).count();
    std::vector<double> cores;
    for (size_t i = 0; i < runs.size(); ++i) {
        // A program that ended meanwhile is reported with the tail of its log instead of a
        // misleading figure.
        runs[i]->CheckRunning();
        cores.push_back((runs[i]->ProcessorSeconds() - before[i]) / wall);
    }
    return cores;
}

void Wait(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace bench::window
