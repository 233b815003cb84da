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
#include "service/server.h"

/// The game as its user has it: the real shell in a real window, under an X server of its own with no graphics card
/// (Xvfb), beside a bare SDL program that shows what a window costs at least. Processor time is read from the
/// system for the program and its X server together, since presenting a frame is work the X server does.
namespace bench::window {

/// Which of SDL's renderers draws: its software renderer; the one the program picks by itself (for the game, software
/// where OpenGL would run in a software rasteriser; for the bare program, SDL's default, OpenGL); or OpenGL, asked
/// for by name, which here runs in Mesa's software rasteriser.
enum class Drawing { Software, Default, OpenGl };

const char* Name(Drawing drawing);

/// Whether the figures of a drawing are held to their limits. OpenGL asked for by name runs here in a software
/// rasteriser, which the game itself would not choose: what it costs is printed, not judged.
inline bool Judged(Drawing drawing) {
    return drawing != Drawing::OpenGl;
}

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
    /// Presses and releases the left button at a pixel of the 1280 × 720 window, counted from its upper left corner,
    /// which lies in the screen's.
    void Tap(int x, int y);

private:
    engine::TemporaryFolder folder_;
    XServer x_;
    std::optional<Process> program_;
    std::chrono::steady_clock::time_point started_;
};

/// The local service of the built release, as ./run starts it, and the real shells that play against it.
class Service {
public:
    Service();

    /// The shell on a fresh profile that holds the prepared save `save` (tools/saves), once the game's scene is on
    /// the screen, with the seconds that took from its start. Throws when it does not come within two minutes.
    std::unique_ptr<Windowed> OpenGame(const std::string& save, Drawing drawing, double* start_seconds = nullptr);

private:
    engine::TemporaryFolder folder_;
    service::Server server_;
};

/// The processor time of each over the same `seconds` of wall time, in cores.
std::vector<double> CoresOver(const std::vector<Windowed*>& runs, double seconds);

/// Sleeps for `seconds` of wall time.
void Wait(double seconds);

}  // namespace bench::window
