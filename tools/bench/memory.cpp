#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/config/config_manager.h"
#include "engine/input/input.h"
#include "engine/input/raycast.h"
#include "engine/platform/app.h"
#include "engine/render/sprite_atlas.h"
#include "engine/ui/text.h"
#include "tools/bench/bench.h"
#include "tools/bench/game_screen.h"

// A day of the game on the virtual clock: the late, armed swordsman fights on stage 50 with the top bar over him, and
// the process's resident memory stays small and stops growing once every pool has reached its busiest need. Then a
// tour of every page with the biggest character there is (every kind of item in the bag): the pictures of the pages
// left behind must not pile up. Each runs in a process of its own, so that what other topics left behind does not
// count.
namespace {

/// Names the measure a process of its own runs.
constexpr const char* kAlone = "SORVANE_BENCH_ALONE";
constexpr const char* kDay = "day";
constexpr const char* kTour = "tour";
constexpr int32_t kStage = 50;
constexpr double kDaySeconds = 24 * 60 * 60;
/// Frames of a quarter second: the battle's ticks, tweens and pools see every moment they would at 60 frames a
/// second, coarser, and the day takes minutes.
constexpr double kFrameSeconds = 0.25;
/// Drawn now and then, so that the atlases of sprites and glyphs and the cached quads take their part.
constexpr double kDrawEverySeconds = 30;
constexpr double kReadEverySeconds = 10 * 60;
constexpr double kMegabyte = 1024.0 * 1024.0;
constexpr double kMostMegabytes = 250;
/// The second half of the day: a leak of a few hundred bytes a kill, or of one node a minute, grows well past this.
constexpr double kMostLateGrowthMegabytes = 2;
/// Every page and every tab of the bottom bar's pages, tapped as a player would, ending back at the battle: the path
/// of a button, or the text of a tab.
constexpr const char* kTourButtons[] = {"topUI/battleCnt",
                                        "roleAttributePage/close",
                                        "roleBtn",
                                        "btnGroup/btn2",
                                        "btnGroup/btn3",
                                        "btnGroup/btn4",
                                        "strengthBtn",
                                        "jingMaiBtn",
                                        "hoseBtn",
                                        "menPaiBtn",
                                        "师门丹房",
                                        "师门探索",
                                        "师门押镖",
                                        "古墓探宝",
                                        "师门成就",
                                        "师门宝阁",
                                        "mainBtnGroup/mapBtn",
                                        "mainBtnGroup/battleBtn",
                                        "topUI/rank",
                                        "rankList/window/close",
                                        "topUI/sign",
                                        "signPage/page/close",
                                        "topUI/optionPageBtn",
                                        "settingPage/page/close"};
constexpr double kPageSeconds = 1;
constexpr int kTourRounds = 2;
/// The sprites' pages may keep this much before those of the screens left behind go, and a quarter more when the
/// screen on show needs most of it; had they kept every picture ever shown, the tour would leave more than twice as
/// much.
constexpr double kMostSpriteMegabytes = 1.25 * static_cast<double>(engine::SpriteAtlas::kKeptBytes) / kMegabyte;

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    if (!(statm >> pages >> resident)) throw std::runtime_error("cannot read /proc/self/statm");
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / kMegabyte;
}

void MeasureHere(bench::Report& report) {
    const double before = ResidentMegabytes();
    bench::GameScreen screen("late_armed", kStage);
    screen.Draw();
    const double start = ResidentMegabytes();
    double peak = start;
    double half = start;
    double since_drawn = 0;
    for (double played = 0; played < kDaySeconds;) {
        for (double read = 0; read < kReadEverySeconds; read += kFrameSeconds) {
            screen.Step(kFrameSeconds);
            if ((since_drawn += kFrameSeconds) >= kDrawEverySeconds) {
                screen.Draw();
                since_drawn = 0;
            }
        }
        played += kReadEverySeconds;
        const double now = ResidentMegabytes();
        peak = std::max(peak, now);
        if (played <= kDaySeconds / 2) half = now;
    }
    const double end = ResidentMegabytes();
    report.Add("before_game_mb", before, kMostMegabytes);
    report.Add("day_start_mb", start, kMostMegabytes);
    report.Add("day_peak_mb", peak, kMostMegabytes);
    report.Add("day_end_mb", end, kMostMegabytes);
    report.Add("day_second_half_growth_mb", end - half, kMostLateGrowthMegabytes);
}

/// The shown node whose path ends in `button`, or that shows it as its text.
const engine::Node* Shown(const engine::Node& node, std::string_view button) {
    if (!node.ActiveInHierarchy()) return nullptr;
    if (const std::string path = node.Path(); path.ends_with(button) && path[path.size() - button.size() - 1] == '/')
        return &node;
    if (const auto* text = node.GetComponent<engine::Text>(); text && text->GetText() == button) return &node;
    for (const auto& child : node.Children()) {
        if (const engine::Node* found = Shown(*child, button)) return found;
    }
    return nullptr;
}

/// Taps every button of the tour in turn, twice, drawing what each opens for a while.
void TourHere(bench::Report& report) {
    const int32_t last_stage = PlanTable::ConfigManager::GetConfigList<PlanTable::GameMap>().back()->Id;
    bench::GameScreen screen("huge", last_stage);
    screen.Draw();
    const double start = ResidentMegabytes();
    double peak = start;
    for (int round = 0; round < kTourRounds; ++round) {
        for (const char* button : kTourButtons) {
            const engine::Node* node = Shown(screen.world.Root(), button);
            if (!node) throw std::runtime_error(std::string("no button ") + button + " on the tour");
            const engine::Vec2 centre = engine::input::CenterOf(*node);
            engine::input::PointerDown(1, centre);
            screen.Step(kFrameSeconds);
            engine::input::PointerUp(1, centre);
            for (double played = 0; played < kPageSeconds; played += kFrameSeconds) {
                screen.Step(kFrameSeconds);
                screen.Draw();
            }
            peak = std::max(peak, ResidentMegabytes());
        }
    }
    screen.Step(kFrameSeconds);
    screen.Draw();
    report.Add("tour_start_mb", start, kMostMegabytes);
    report.Add("tour_peak_mb", peak, kMostMegabytes);
    report.Add("tour_end_mb", ResidentMegabytes(), kMostMegabytes);
    report.Add("tour_sprite_pages_mb", static_cast<double>(screen.renderer.Sprites().TextureBytes()) / kMegabyte,
               kMostSpriteMegabytes);
}

/// Runs one measure in a process of its own and adds its figures.
void MeasureAlone(const char* measure, bench::Report& report) {
    const std::string command = std::string(kAlone) + "=" + measure + " '" +
                                (engine::app::ProgramFolder() / "bench").string() + "' memory. --json";
    FILE* child = popen(command.c_str(), "r");
    if (!child) throw std::runtime_error(std::string("cannot start the process of the ") + measure);
    std::string output;
    char buffer[4096];
    for (size_t read = 0; (read = fread(buffer, 1, sizeof buffer, child)) > 0;) output.append(buffer, read);
    if (pclose(child) != 0) throw std::runtime_error(std::string("the process of the ") + measure + " failed");
    const std::string prefix = "memory.";
    for (const auto& figure : nlohmann::json::parse(output)) {
        const std::string name = figure.at("name");
        report.Add(name.substr(prefix.size()), figure.at("value"), figure.at("limit"));
    }
}

const bench::Topic kMemory("memory", [](bench::Report& report) {
    if (const char* measure = std::getenv(kAlone)) {
        if (std::string_view(measure) == kDay) return MeasureHere(report);
        if (std::string_view(measure) == kTour) return TourHere(report);
        throw std::runtime_error(std::string("no measure ") + measure);
    }
    MeasureAlone(kDay, report);
    MeasureAlone(kTour, report);
});

}  // namespace
