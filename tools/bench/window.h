#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/files.h"

/// The game as its user has it: the real shell in a real window, under an X server of its own with no graphics card
/// (Xvfb), beside a bare SDL program that shows what a window costs at least. Processor time is read from the
/// system for the program and its X server together, since presenting a frame is work the X server does.
namespace bench::window {

/// Which of SDL's renderers draws: its software renderer, or the default one (OpenGL, here in Mesa's software
/// rasteriser).
enum class Drawing { Software, Default };

const char* Name(Drawing drawing);

/// A process of the build's, its output kept in a file. Ended by SIGTERM, and killed when that does not end it.
class Process {
public:
    /// `environment` comes on top of this process's own.
    Process(const std::vector<std::string>& command, const std::map<std::string, std::string>& environment,
            const std::filesystem::path& output);
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    ~Process();

    pid_t Id() const { return id_; }
    bool Running();
    /// User and system time of all its threads so far.
    double ProcessorSeconds() const;
    /// What it holds in memory now.
    double ResidentMegabytes() const;
    /// Ends it as closing the window would, within `seconds`, or kills it. True when it ended by itself in time.
    bool Stop(double seconds = 10);

private:
    pid_t id_ = -1;
    std::optional<int> status_;
};

/// Xvfb on a display that no one else uses, 1280 × 720 at 24 bits, with GLX.
class XServer {
public:
    explicit XServer(const std::filesystem::path& folder);

    const std::string& Display() const { return display_; }
    double ProcessorSeconds() const { return process_->ProcessorSeconds(); }

private:
    std::string display_;
    std::optional<Process> process_;
};

/// A program of the build in a window of an X server of its own.
class Windowed {
public:
    /// `prepare` readies the run's own folder and gives the command, whose first word is a program of bin/.
    using Prepare = std::function<std::vector<std::string>(const std::filesystem::path& folder)>;
    Windowed(Drawing drawing, const Prepare& prepare, std::map<std::string, std::string> environment = {});
    /// The bare program.
    explicit Windowed(Drawing drawing);
    Windowed(const Windowed&) = delete;
    Windowed& operator=(const Windowed&) = delete;
    ~Windowed();

    /// The program and its X server.
    double ProcessorSeconds() const { return program_->ProcessorSeconds() + x_.ProcessorSeconds(); }
    double ResidentMegabytes() const { return program_->ResidentMegabytes(); }
    Process& Program() { return *program_; }
    const std::filesystem::path& Folder() const { return folder_.Path(); }
    /// Throws, with the end of its output, when the program is no longer running.
    void CheckRunning();
    /// Waits until the program's output holds `text`: the seconds from its start, or an exception after `most`.
    double WaitForOutput(std::string_view text, double most);
    /// Presses and releases the left button at a point of the design screen, which the 1280 × 720 window shows
    /// whole from the screen's corner.
    void Tap(float x, float y);

private:
    engine::TemporaryFolder folder_;
    XServer x_;
    std::optional<Process> program_;
    std::chrono::steady_clock::time_point started_;
};

/// The real shell on a fresh profile that holds the prepared save `save` (tools/saves), talking to `server`.
std::unique_ptr<Windowed> StartShell(const std::string& save, const std::string& server, Drawing drawing);

/// The processor time of each over the same `seconds` of wall time, in cores.
std::vector<double> CoresOver(const std::vector<Windowed*>& runs, double seconds);

/// Sleeps for `seconds` of wall time.
void Wait(double seconds);

}  // namespace bench::window
