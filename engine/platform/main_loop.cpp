#include "engine/platform/main_loop.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <stdexcept>
#include <thread>

#include "engine/assets/sprite.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/platform/app.h"
#include "engine/platform/gl_renderer_probe.h"
#include "engine/platform/renderer_choice.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

constexpr std::string_view kIconPath = "etc_p/icon";
constexpr double kIconRetrySeconds = 1;
/// How long a minimised window sleeps before it looks for events again: soon enough to come back without a felt delay.
constexpr std::chrono::milliseconds kBackgroundWait{100};
constexpr int kSmallestWindow = 320;
/// Frames that show nothing new before the loop rests, and how long a resting frame lasts. A counter that ticks, or a
/// reply that comes, shows within a tenth of a second; input shows at once.
constexpr int kStillFramesBeforeRest = 3;
constexpr std::chrono::milliseconds kRestingFrame{100};

std::atomic<bool> quit_signalled = false;

extern "C" void OnQuitSignal(int /*signal*/) {
    quit_signalled = true;
}

/// SIGINT and SIGTERM end the loop as closing the window does, for as long as a loop lives.
class QuitSignals {
public:
    QuitSignals() {
        struct sigaction action {};
        action.sa_handler = &OnQuitSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &previous_interrupt_);
        sigaction(SIGTERM, &action, &previous_terminate_);
    }
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;
    ~QuitSignals() {
        sigaction(SIGINT, &previous_interrupt_, nullptr);
        sigaction(SIGTERM, &previous_terminate_, nullptr);
        quit_signalled = false;
    }

private:
    struct sigaction previous_interrupt_ {};
    struct sigaction previous_terminate_ {};
};

std::optional<QuitSignals> quit_signals;

std::optional<input::Key> KeyOf(const SDL_Keysym& key) {
    const bool control = (key.mod & KMOD_CTRL) != 0;
    switch (key.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return input::Key::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return input::Key::Enter;
        case SDLK_TAB: return input::Key::Tab;
        case SDLK_BACKSPACE: return input::Key::Backspace;
        case SDLK_DELETE: return input::Key::Delete;
        case SDLK_LEFT: return input::Key::Left;
        case SDLK_RIGHT: return input::Key::Right;
        case SDLK_UP: return input::Key::Up;
        case SDLK_DOWN: return input::Key::Down;
        case SDLK_HOME: return input::Key::Home;
        case SDLK_END: return input::Key::End;
        case SDLK_c: return control ? std::optional(input::Key::Copy) : std::nullopt;
        case SDLK_v: return control ? std::optional(input::Key::Paste) : std::nullopt;
        case SDLK_x: return control ? std::optional(input::Key::Cut) : std::nullopt;
        case SDLK_a: return control ? std::optional(input::Key::SelectAll) : std::nullopt;
        default: return std::nullopt;
    }
}

}  // namespace

MainLoop::MainLoop(World& world, Options options) : world_(world), options_(std::move(options)) {
    // The loop turns the signals into the quit hooks itself.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Drawing in software, the window's own surface goes to the X server as it is. SDL would otherwise upload it to
    // a texture of a second, OpenGL renderer every frame and draw that, which without a graphics card costs the
    // processor ten times as much as all of the drawing of a still screen.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (options_.headless) {
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) throw std::runtime_error(SDL_GetError());
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, options_.width, options_.height, 32, SDL_PIXELFORMAT_RGBA32);
        sdl_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    } else {
        const bool software = ChooseSoftware();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            throw std::runtime_error(std::string("Cannot open a window: ") + SDL_GetError());
        }
        window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options_.width, options_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) throw std::runtime_error(std::string("Cannot open a window: ") + SDL_GetError());
        SDL_SetWindowMinimumSize(window_, kSmallestWindow, kSmallestWindow * 9 / 16);
        sdl_ = SDL_CreateRenderer(window_, -1, software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
        if (!sdl_) {
            log::Warning("Drawing in software: {}", SDL_GetError());
            sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        SDL_RendererInfo info{};
        draws_on_window_surface_ =
            sdl_ && SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        // Only a focused text field lets the input method run.
        SDL_StopTextInput();
    }
    if (!sdl_) throw std::runtime_error(std::string("Cannot draw: ") + SDL_GetError());
    renderer_ = std::make_unique<Renderer>(*sdl_);
    renderer_->SetBackground(options_.background);
    quit_signals.emplace();
    next_frame_at_ = std::chrono::steady_clock::now();
    // The player who starts the game is looking at it.
    last_input_ = next_frame_at_;
}

MainLoop::~MainLoop() {
    quit_signals.reset();
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(options_.headless ? SDL_INIT_EVENTS : SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool MainLoop::RunFrame() {
    if (ended_) return false;
    for (SDL_Event event; !ended_ && SDL_PollEvent(&event) != 0;) Handle(event);
    if (quit_signalled.exchange(false) || app::ExitCode()) Quit();
    if (ended_) return false;

    if (!world_.Foreground()) {
        // Minimised: nothing runs until the window comes back. SDL's own wait looks for events every millisecond
        // where the video driver cannot wait for them, so the loop sleeps instead, and the next frame takes them.
        if (!options_.headless) std::this_thread::sleep_for(kBackgroundWait);
        return true;
    }

    if (options_.clock) options_.clock->Advance(options_.frame_seconds);
    world_.Step();
    if (app::ExitCode()) {
        Quit();
        return false;
    }
    FollowTextField();
    TrySettingIcon();
    RefreshOutputSize();
    renderer_->Draw(world_.Root());
    // A frame that shows what the window shows already is not presented: the window keeps it, and an expose or a
    // restore asks for the frame anew.
    if (renderer_->LastFrame().drawn) {
        Present();
        ++presented_;
        still_frames_ = 0;
        if (const std::string& scene = world_.GetScenes().ActiveName(); scene != shown_scene_) {
            shown_scene_ = scene;
            log::Info("The scene {} is on the screen", scene);
        }
    } else {
        ++still_frames_;
    }
    if (!options_.headless && !options_.clock) SleepUntilDue();
    return true;
}

int MainLoop::Run() {
    while (RunFrame()) {
    }
    return app::ExitCode().value_or(0);
}

bool MainLoop::ChooseSoftware() {
    const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const std::string asked = hint ? hint : "";
    // Unless one is asked for, SDL makes the first of its renderers that draws in hardware.
    std::string made = asked;
    for (int i = 0; made.empty() && i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) != 0) made = info.name;
    }
    if (made.empty()) made = "software";
    std::string gl_renderer;
    if (asked.empty() && made.starts_with("opengl")) {
        // Asked in a process of its own: OpenGL's libraries stay mapped in a process once loaded, some 60 MB of them in
        // a software rasteriser, which a game that then draws in software should not hold.
        ProbeAnswer answer = AskGlRenderer();
        if (answer.failure != ProbeAnswer::Failure::None) {
            log::Info("What OpenGL draws on is not known, as the probe {}", answer.why);
        }
        gl_renderer = std::move(answer.name);
    }
    const RendererChoice choice = ChooseRenderer(asked, made, gl_renderer);
    log::Info("Drawing with {}", choice.reason);
    return choice.software;
}

void MainLoop::Present() {
    if (!draws_on_window_surface_) {
        SDL_RenderPresent(sdl_);
        return;
    }
    // SDL's software renderer draws straight into the window's surface, and presenting would put all of it to the
    // window system every frame: only what was drawn anew goes.
    const std::vector<Renderer::Clip>& damage = renderer_->LastFrame().damage;
    SDL_RenderFlush(sdl_);
    if (SDL_UpdateWindowSurfaceRects(window_, reinterpret_cast<const SDL_Rect*>(damage.data()),
                                     static_cast<int>(damage.size())) == 0 ||
        SDL_UpdateWindowSurface(window_) == 0) {
        present_failed_ = false;
        return;
    }
    // What the window shows is not known now, and the next frame would put only its own changes to it.
    if (!std::exchange(present_failed_, true)) log::Warning("Cannot show the frame: {}", SDL_GetError());
    renderer_->Invalidate();
}

void MainLoop::Quit() {
    if (std::exchange(ended_, true)) return;
    world_.NotifyQuit();
}

bool MainLoop::Screenshot(const std::filesystem::path& file, int width, int height) {
    const bool saved = renderer_->Screenshot(world_.Root(), file, width, height);
    RefreshOutputSize();
    return saved;
}

void MainLoop::SleepUntilDue() {
    if (const bool sync = app::VerticalSync(); vertical_sync_ != sync) {
        vertical_sync_ = sync;
        SDL_RenderSetVSync(sdl_, sync ? 1 : 0);
    }
    const int cap = FrameCap();
    // Frames are paced on the wall clock, whatever clock the game runs on.
    const auto now = std::chrono::steady_clock::now();
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / std::max(1, cap)));
    // After a stall the next frame is due at once, not a run of frames to catch up.
    next_frame_at_ = std::max(next_frame_at_ + period, now);
    if (still_frames_ < kStillFramesBeforeRest) {
        std::this_thread::sleep_until(next_frame_at_);
        return;
    }
    // Nothing has moved for a while: the world is stepped seldom, and input, an expose or a resize wakes the loop at
    // once. Whatever the world starts then (a tween, a page) runs at the full rate from the next frame on.
    next_frame_at_ = std::max(next_frame_at_, now + kRestingFrame);
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next_frame_at_ - now);
    // The event that wakes it is taken here: a wait that only peeks leaves SDL's mark of a poll's end in the queue,
    // and the next frame's poll would stop there, short of what came after it.
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(std::max<int64_t>(1, wait.count()))) != 0) {
        Handle(event);
        next_frame_at_ = std::chrono::steady_clock::now();
    }
}

int MainLoop::FrameCap() const {
    if (options_.frame_cap) return *options_.frame_cap;
    if (const std::optional<int> chosen = app::FrameRateCap()) return *chosen;
    const std::chrono::duration<double> since = std::chrono::steady_clock::now() - last_input_;
    return since.count() < options_.attention_seconds ? kDefaultFrameCap : kUnattendedFrameCap;
}

void MainLoop::RefreshOutputSize() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(sdl_, &width, &height);
    renderer_->SetOutputSize(width, height);
    app::SetScreenPixels({static_cast<float>(width), static_cast<float>(height)});
}

Vec2 MainLoop::ToDesign(float x, float y) const {
    // Points of the window are pixels of the output only on a display of ordinary density.
    float ratio = 1;
    if (window_) {
        int points = 0;
        int pixels = 0;
        SDL_GetWindowSize(window_, &points, nullptr);
        SDL_GetRendererOutputSize(sdl_, &pixels, nullptr);
        if (points > 0) ratio = static_cast<float>(pixels) / static_cast<float>(points);
    }
    return renderer_->View().ToDesign({x * ratio, y * ratio});
}

int MainLoop::TouchPointer(int64_t finger, bool down) {
    if (const auto found = touches_.find(finger); found != touches_.end()) return found->second;
    if (!down) return 0;
    int pointer = 1;
    while (std::ranges::any_of(touches_, [&](const auto& entry) { return entry.second == pointer; })) ++pointer;
    touches_.emplace(finger, pointer);
    return pointer;
}

void MainLoop::Handle(const SDL_Event& event) {
    int window_width = options_.width;
    int window_height = options_.height;
    if (window_) SDL_GetWindowSize(window_, &window_width, &window_height);
    const auto touch_point = [&](const SDL_TouchFingerEvent& touch) {
        return ToDesign(touch.x * static_cast<float>(window_width), touch.y * static_cast<float>(window_height));
    };

    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
        case SDL_KEYDOWN:
        case SDL_TEXTINPUT:
        case SDL_TEXTEDITING: last_input_ = std::chrono::steady_clock::now(); break;
        default: break;
    }
    switch (event.type) {
        case SDL_QUIT: Quit(); break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED: world_.SetForeground(false); break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    world_.SetForeground(true);
                    renderer_->Invalidate();
                    break;
                case SDL_WINDOWEVENT_EXPOSED: renderer_->Invalidate(); break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_LEAVE:
                    // The game plays on; only a press that was under way comes to nothing.
                    if (std::exchange(mouse_down_, false)) input::PointerCancel(0);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    RefreshOutputSize();
                    renderer_->Invalidate();
                    break;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            mouse_down_ = true;
            input::PointerDown(0, ToDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            if (!std::exchange(mouse_down_, false)) break;
            input::PointerUp(0, ToDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            input::PointerMove(0, ToDesign(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0F : 1.0F;
            int x = 0;
            int y = 0;
            SDL_GetMouseState(&x, &y);
            input::Wheel(ToDesign(static_cast<float>(x), static_cast<float>(y)),
                         Vec2{-event.wheel.preciseX, event.wheel.preciseY} * flip);
            break;
        }
        case SDL_FINGERDOWN:
            input::PointerDown(TouchPointer(event.tfinger.fingerId, true), touch_point(event.tfinger));
            break;
        case SDL_FINGERMOTION:
            if (const int pointer = TouchPointer(event.tfinger.fingerId, false)) {
                input::PointerMove(pointer, touch_point(event.tfinger));
            }
            break;
        case SDL_FINGERUP:
            if (const int pointer = TouchPointer(event.tfinger.fingerId, false)) {
                touches_.erase(event.tfinger.fingerId);
                input::PointerUp(pointer, touch_point(event.tfinger));
            }
            break;
        case SDL_KEYDOWN:
            if (const auto key = KeyOf(event.key.keysym)) {
                // A held key repeats for editing; the back key acts once.
                if (event.key.repeat == 0 || *key != input::Key::Back) input::KeyDown(*key);
            }
            break;
        case SDL_KEYUP:
            if (const auto key = KeyOf(event.key.keysym)) input::KeyUp(*key);
            break;
        case SDL_TEXTINPUT: input::TextInput(event.text.text); break;
        case SDL_TEXTEDITING: input::TextEditing(event.edit.text, event.edit.start); break;
        default: break;
    }
}

void MainLoop::FollowTextField() {
    if (!window_) return;
    const bool focused = input::TextFieldFocused();
    if (focused != text_input_) {
        text_input_ = focused;
        focused ? SDL_StartTextInput() : SDL_StopTextInput();
        text_rect_ = {};
    }
    if (!focused) return;
    const Rect rect = input::TextFieldRect();
    if (rect == text_rect_) return;
    text_rect_ = rect;
    // Back from design units to the window's points.
    int points = 0;
    int pixels = 0;
    SDL_GetWindowSize(window_, &points, nullptr);
    SDL_GetRendererOutputSize(sdl_, &pixels, nullptr);
    const float ratio = points > 0 ? static_cast<float>(points) / static_cast<float>(pixels) : 1;
    const Vec2 top_left = renderer_->View().ToPixels({rect.min.x, rect.max.y}) * ratio;
    const Vec2 bottom_right = renderer_->View().ToPixels({rect.max.x, rect.min.y}) * ratio;
    SDL_Rect area{static_cast<int>(top_left.x), static_cast<int>(top_left.y),
                  static_cast<int>(bottom_right.x - top_left.x), static_cast<int>(bottom_right.y - top_left.y)};
    SDL_SetTextInputRect(&area);
}

void MainLoop::TrySettingIcon() {
    if (!window_ || icon_set_) return;
    const double now = TheClock().Seconds();
    if (icon_checked_at_ >= 0 && now - icon_checked_at_ < kIconRetrySeconds) return;
    icon_checked_at_ = now;
    const SpritePtr icon = FindSprite(kIconPath);
    if (!icon || !icon->picture) return;
    icon_set_ = true;
    std::optional<Bitmap> bitmap = icon->picture->Decode();
    if (!bitmap) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(bitmap->rgba.data(), bitmap->width, bitmap->height, 32,
                                                              bitmap->width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

}  // namespace engine
