#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/color.h"
#include "engine/base/geometry.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;
union SDL_Event;

namespace engine {

class Renderer;
class VirtualClock;
class World;

/// The window and the frame loop: events to engine::input, a step of the world, drawing, and a sleep until the next
/// frame is due. The 1280 × 720 design screen is scaled to fit the window, with bars of the background beside it.
class MainLoop {
public:
    struct Options {
        /// No window: drawing in software on a surface of the window's size, no waiting.
        bool headless = false;
        /// In design-sized points; a high-density display has more pixels.
        int width = 1280;
        int height = 720;
        /// Frames a second at most. Empty: app::FrameRateCap(), or else kDefaultFrameCap while the player has
        /// given input within `attention_seconds`, and kUnattendedFrameCap while the game plays by itself.
        std::optional<int> frame_cap;
        double attention_seconds = 3;
        /// When given, each frame moves it on by `frame_seconds` before the world steps: a game as fast as it runs.
        VirtualClock* clock = nullptr;
        double frame_seconds = 1.0 / 60;
        std::string title = "Sorvane";
        Color background = Color::FromBytes(0x14, 0x10, 0x0d);
    };

    static constexpr int kDefaultFrameCap = 60;
    /// An idle game is mostly watched: its fighters and ink washes move smoothly enough at half the rate, which
    /// halves what drawing costs a machine that draws in software.
    static constexpr int kUnattendedFrameCap = 30;

    /// Opens the window, or the headless surface. Needs a Session; the world must outlive this. Throws
    /// std::runtime_error when no window can be had.
    MainLoop(World& world, Options options);
    MainLoop(const MainLoop&) = delete;
    MainLoop& operator=(const MainLoop&) = delete;
    ~MainLoop();

    /// One frame. In the background (a minimised window) nothing is stepped or drawn, and the loop waits for the
    /// window to come back. Closing the window, SIGINT, SIGTERM or app::Quit run the quit hooks once; from then on
    /// this returns false and does nothing.
    bool RunFrame();
    /// Frames until the loop ends. The exit code that app::Quit gave, or 0.
    int Run();
    bool Ended() const { return ended_; }

    /// The present state of the screen as a PNG of any size. False, with an error logged, when it cannot be written.
    bool Screenshot(const std::filesystem::path& file, int width = 1280, int height = 720);

    /// Takes one SDL event as the window would. The loop polls its own; this is for tests and tools.
    void Handle(const SDL_Event& event);

    Renderer& GetRenderer() { return *renderer_; }
    /// The frames a second that the loop holds now.
    int FrameCap() const;
    /// Frames presented so far. A frame that would show what the output shows already is drawn and presented not at
    /// all.
    int64_t Presented() const { return presented_; }
    /// From a position in the window, in points, to design units.
    Vec2 ToDesign(float x, float y) const;

private:
    void Quit();
    /// Whether the window draws with SDL's software renderer rather than the one SDL would make (see ChooseRenderer).
    /// Before the display is opened.
    static bool ChooseSoftware();
    void Present();
    void SleepUntilDue();
    void FollowTextField();
    void RefreshOutputSize();
    void TrySettingIcon();
    int TouchPointer(int64_t finger, bool down);

    World& world_;
    Options options_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    /// Whether SDL's software renderer draws into the window's own surface, which is presented rectangle by rectangle.
    bool draws_on_window_surface_ = false;
    /// Whether the last frame presented failed to reach the window, which is told once until one does.
    bool present_failed_ = false;

    bool ended_ = false;
    bool mouse_down_ = false;
    bool text_input_ = false;
    bool icon_set_ = false;
    std::optional<bool> vertical_sync_;
    int64_t presented_ = 0;
    std::chrono::steady_clock::time_point last_input_;
    /// The scene of the last frame presented.
    std::string shown_scene_;
    /// Frames in a row that showed nothing new.
    int still_frames_ = 0;
    double icon_checked_at_ = -1;
    std::chrono::steady_clock::time_point next_frame_at_;
    Rect text_rect_;
    /// Touches by the system's finger id, as pointers from 1.
    std::map<int64_t, int> touches_;
};

}  // namespace engine
