#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/assets/bundle.h"

struct SDL_Renderer;
struct SDL_Surface;

/// The game's speed figures. A topic is one source file of this folder:
///
///     const bench::Topic kSave("save", [](bench::Report& report) {
///         const Save save = LateGameSave();
///         const bench::Share write = bench::Paired([&] { bench::Keep(Write(save)); },
///                                                  [&] { bench::Keep(Compress(PlainBytes(save))); });
///         report.AddShare("write", "plain_compress", write, 1.5);
///     });
///
/// A time is judged only as a share of a reference measured in the same run, as close in kind to the work as can be
/// found (the same work done the plain way, or else PlainRules), since a busy machine slows both; the milliseconds
/// are printed beside it.
namespace bench {

/// Lower is better, and a value above the limit is a failure. A figure without a limit is printed, not judged.
struct Figure {
    std::string name;
    double value = 0;
    double limit = 0;
};

/// The work's and a reference's times taken in turns, round by round, so that a burst of the machine's other work falls
/// on both alike. Each is the median of its rounds; `share` is the median of the rounds' shares, each round's work
/// against the reference taken right after it.
struct Share {
    double work_ms = 0;
    double reference_ms = 0;
    double share = 0;
};

class Report {
public:
    explicit Report(std::string topic) : topic_(std::move(topic)) {}

    /// Records the figure "<topic>.<name>". End the name with its unit.
    void Add(const std::string& name, double value, double limit) {
        figures_.push_back({topic_ + "." + name, value, limit});
    }
    /// Records a figure that is shown beside those judged, such as the milliseconds of which a judged ratio is made:
    /// on a machine that does other work they say more about the machine than about the game.
    void Print(const std::string& name, double value) { Add(name, value, kNoLimit); }
    /// Records the milliseconds of the work and of its reference, "<work>_ms" and "<work>_<reference>_ms", shown, and
    /// the judged "<work>_share_of_<reference>". A limit on a time is always such a share, since the machine's other
    /// work slows the reference as much as the work.
    void AddShare(const std::string& work, const std::string& reference, const Share& share, double limit);
    const std::vector<Figure>& Figures() const { return figures_; }

    static constexpr double kNoLimit = std::numeric_limits<double>::infinity();

private:
    std::string topic_;
    std::vector<Figure> figures_;
};

/// Registers itself: define one at namespace scope. Each topic runs in a process of its own.
struct Topic {
    Topic(const char* name, void (*measure)(Report&));

    const char* name;
    void (*measure)(Report&);
};

const std::vector<const Topic*>& Topics();

/// Whether the bench runs its short form, as CI does: the topics that play on the wall clock play for less.
bool Short();
void SetShort(bool on);

/// The processor time of one call of `work`, which is called many times. The best of a few rounds counts, since
/// whatever else the machine does can only add to it.
double Milliseconds(const std::function<void()>& work);

/// Takes `work` and `reference` in turns, `rounds` times each. Each call returns the milliseconds of one round.
Share Alternate(const std::function<double()>& work, const std::function<double()>& reference, int rounds);

/// A measure that can be taken only once, against the mean of its reference taken right before and right after it.
Share Between(const std::function<double()>& once, const std::function<double()>& reference);

/// The processor time of one call of `work`, in a single round of Milliseconds.
double Round(const std::function<void()>& work);

/// Alternate over the processor time of one call of each, as Milliseconds measures it, in a single round.
Share Paired(const std::function<void()>& work, const std::function<void()>& reference, int rounds = 7);

/// The wall time of one call of `work`, for work that is long or waits.
double WallMilliseconds(const std::function<void()>& work);

/// The reference for the game's rules where no plain form of the same work exists: a fixed workload of their kind on
/// one thread, small records in ordered maps and hash tables, looked up, changed and dropped by chance, as rules do.
/// Returns a sum, for Keep.
int64_t PlainRules();
/// The wall time of `calls` calls of PlainRules: the reference of a long stretch of play on the wall clock.
double PlainRulesWallMilliseconds(int calls);

/// How often one call of `work` uses `new` on this thread.
int64_t Allocations(const std::function<void()>& work);

/// Runs the program with these arguments, without a shell and with its standard output dropped, and waits for it
/// to succeed. Throws otherwise.
void Run(const std::vector<std::string>& arguments);

/// Opens every bundle of the built content, as the game finds them in its release.
std::vector<engine::BundlePtr> OpenBuiltBundles();

/// Frees a software renderer and the surface it draws on. Declared after them and before the engine's renderer that
/// draws with them, it goes after that renderer, whose atlases destroy their textures as they go: freeing SDL's
/// renderer first would have destroyed those textures already.
struct SoftwareRelease {
    SDL_Surface*& surface;
    SDL_Renderer*& sdl;

    ~SoftwareRelease();
};

/// Stops the optimiser from dropping the computation of `value`.
template <typename T>
void Keep(const T& value) {
    asm volatile("" : : "g"(&value) : "memory");
}

}  // namespace bench
