/*
 * Drives a MainLoop frame by frame, with SDL events handed to it directly or put on SDL's queue,
 * and checks input, pausing, quitting, presenting and timing. A Listener on a node records the
 * hooks and pointer events that come through the world, so tests see what a frame did.
 * MainLoopTest holds one headless loop on the fixture's clock; WindowTest lets each test open its
 * own window with its own settings, and its timing tests run on real time. Events given to Handle
 * act before it returns, while queued ones wait for RunFrame.
 */
#include "engine/platform/main_loop.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>

#include <chrono>
#include <csignal>
#include <thread>

#include "engine/input/input.h"
#include "engine/input/pointer_event.h"
#include "engine/platform/app.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "tests/support/engine_test.h"

namespace engine {
namespace {

using testing::ElementsAre;

/// Notes what reaches it.
struct Listener final : Component, PointerDownHandler, PointerUpHandler {
    void OnPointerDown(const PointerEvent& event) override { downs.push_back(event.position); }
    void OnPointerUp(const PointerEvent& event) override { ups.push_back(event.position); }
    void OnApplicationPause(bool paused) override { hooks.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { hooks.push_back("quit"); }
    void Update() override { ++updates; }

    std::vector<Vec2> downs;
    std::vector<Vec2> ups;
    std::vector<std::string> hooks;
    // Counts the frames that stepped the world, which a frame can skip while still returning true.
    int updates = 0;
};

class MainLoopTest : public support::EngineTest {
protected:
    /// A headless window of half the design size, and a red square with a listener in its middle.
    MainLoopTest() : loop_(world_, {.headless = true, .width = 640, .height = 360, .clock = &clock_}) {
        Node& square = world_.GetScenes().Root().AddChild("square");
        square.SetSize({200, 200});
        square.AddComponent<Image>().SetColor({1, 0, 0, 1});
        listener_ = &square.AddComponent<Listener>();
    }

    // Coordinates are window pixels from the upper left, y downward, as SDL gives them; the rest
    // of the event is zeroed.
    static SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        return event;
    }
    static SDL_Event Window(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        return event;
    }
    static SDL_Event Key(Uint32 type, SDL_Keycode code) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = code;
        return event;
    }

    // Borrows world_ and clock_, which come from the base fixture and so exist before the loop and
    // outlast it.
    MainLoop loop_;
    Listener* listener_ = nullptr;
};

TEST_F(MainLoopTest, HeadlessFramesRunOnTheVirtualClockAndShowInScreenshots) {
    const double start = clock_.Seconds();
    for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(loop_.RunFrame());
    // Each headless frame moves the clock by a sixtieth of a second, so the figure does not depend
    // on how fast the test runs.
    EXPECT_NEAR(clock_.Seconds() - start, 3.0 / 60, 1e-5);
    EXPECT_EQ(listener_->updates, 3);
    EXPECT_EQ(loop_.GetRenderer().View().scale, 0.5F);

    TemporaryFolder folder;
    for (const auto& [width, height] : {std::pair(1280, 720), std::pair(300, 300)}) {
        const auto file = folder.Path() / "shot.png";
        ASSERT_TRUE(loop_.Screenshot(file, width, height));
        SDL_Surface* loaded = IMG_Load(file.c_str());
        ASSERT_NE(loaded, nullptr);
        // RGBA32 puts the red byte first on either byte order, so index 0 below is red.
        SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        EXPECT_EQ(shot->w, width);
        EXPECT_EQ(shot->h, height);
        const auto pixel = [&](int x, int y) {
            return static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
        };
        EXPECT_EQ(pixel(width / 2, height / 2)[0], 255) << "the square in the middle";
        EXPECT_EQ(pixel(2, height / 2)[0], 0x14) << "the background at the side";
        SDL_FreeSurface(shot);
        SDL_FreeSurface(loaded);
    }
    EXPECT_EQ(loop_.GetRenderer().View().width, 640) << "the window keeps its size";
}

TEST_F(MainLoopTest, OnlyFramesThatShowSomethingNewArePresented) {
    ASSERT_TRUE(loop_.RunFrame());
    EXPECT_EQ(loop_.Presented(), 1) << "the first frame";
    for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(loop_.RunFrame());
    EXPECT_EQ(loop_.Presented(), 1) << "still frames";
    listener_->GetNode().GetComponent<Image>()->SetColor({0, 0, 1, 1});
    loop_.RunFrame();
    EXPECT_EQ(loop_.Presented(), 2) << "the frame after a change";
    loop_.RunFrame();
    EXPECT_EQ(loop_.Presented(), 2);
    // The window system may have lost what the window showed.
    for (const Uint8 event : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SIZE_CHANGED}) {
        // The count runs on over the events, so each is measured from its own start: one more
        // frame, though nothing in the scene changed.
        const int64_t before = loop_.Presented();
        loop_.Handle(Window(event));
        loop_.RunFrame();
        EXPECT_EQ(loop_.Presented(), before + 1) << static_cast<int>(event);
    }
}

TEST_F(MainLoopTest, MouseAndKeysReachTheInputInDesignUnits) {
    loop_.RunFrame();
    loop_.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 320, 170));
    loop_.Handle(Mouse(SDL_MOUSEBUTTONUP, 330, 180));
    // Twice the pixels, with y turned upward: 320 * 2 = 640 and (360 - 170) * 2 = 380. Both points
    // lie within the square, which spans 540 to 740 by 260 to 460.
    EXPECT_THAT(listener_->downs, ElementsAre(Vec2{640, 380}));
    EXPECT_THAT(listener_->ups, ElementsAre(Vec2{660, 360}));

    loop_.Handle(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    EXPECT_TRUE(input::BackHeld());
    loop_.Handle(Key(SDL_KEYUP, SDLK_ESCAPE));
    EXPECT_FALSE(input::BackHeld());
}

TEST_F(MainLoopTest, AMinimisedWindowIsTheBackgroundButOneWithoutTheKeyboardPlaysOn) {
    loop_.RunFrame();
    loop_.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    loop_.RunFrame();
    // Losing the focus does not stop the steps: the second frame counts too.
    EXPECT_EQ(listener_->updates, 2);

    loop_.Handle(Window(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_FALSE(world_.Foreground());
    // True although nothing is stepped, since false would end the loop.
    EXPECT_TRUE(loop_.RunFrame());
    EXPECT_TRUE(loop_.RunFrame());
    EXPECT_EQ(listener_->updates, 2) << "nothing is stepped";

    loop_.Handle(Window(SDL_WINDOWEVENT_RESTORED));
    loop_.RunFrame();
    EXPECT_EQ(listener_->updates, 3);
    // One pause and one resume: the lost focus adds no hook.
    EXPECT_THAT(listener_->hooks, ElementsAre("pause", "resume"));
}

TEST_F(MainLoopTest, ClosingTheWindowRunsTheQuitHooksOnce) {
    SDL_Event close{};
    close.type = SDL_QUIT;
    // Queued, not handled directly, so that RunFrame itself has to find it.
    SDL_PushEvent(&close);
    EXPECT_FALSE(loop_.RunFrame());
    EXPECT_FALSE(loop_.RunFrame());
    EXPECT_THAT(listener_->hooks, ElementsAre("quit"));
    // The frame that finds the close does not step the world, and neither does the one after it.
    EXPECT_EQ(listener_->updates, 0);
}

TEST_F(MainLoopTest, SignalsAndTheGamesOwnQuitEndTheLoop) {
    // The default action of SIGTERM ends the process, so a handler must be in place before this;
    // the quit shows at the next RunFrame.
    std::raise(SIGTERM);
    EXPECT_FALSE(loop_.RunFrame());
    EXPECT_THAT(listener_->hooks, ElementsAre("quit"));
}

TEST_F(MainLoopTest, TheGameCanQuitWithAnExitCode) {
    listener_->hooks.clear();
    loop_.RunFrame();
    app::Quit(3);
    // Quit is asked for before Run starts, so Run has to notice it, run the hooks and hand back
    // the code.
    EXPECT_EQ(loop_.Run(), 3);
    EXPECT_THAT(listener_->hooks, ElementsAre("quit"));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

class WindowTest : public support::EngineTest {};

TEST_F(WindowTest, AWindowOpensOnTheDummyDriverAndDraws) {
    MainLoop loop(world_, {.width = 800, .height = 600, .frame_cap = 1000});
    EXPECT_TRUE(loop.RunFrame());
    EXPECT_EQ(loop.GetRenderer().View().width, 800);
    // Fitted, with bars above and below: 800 pixels wide hold the 1280 design units.
    EXPECT_FLOAT_EQ(loop.GetRenderer().View().scale, 0.625F);
    // The picture is 720 * 0.625 = 450 pixels high, leaving bars of 75; the window's middle is the
    // design's middle.
    EXPECT_EQ(loop.ToDesign(400, 300), (Vec2{640, 360}));
}

TEST_F(WindowTest, AMinimisedWindowStepsNothingUntilItIsRestored) {
    MainLoop loop(world_, {.width = 320, .height = 180, .clock = &clock_});
    const auto& listener = world_.GetScenes().Root().AddChild("listener").AddComponent<Listener>();
    loop.RunFrame();
    const int updates = listener.updates;
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&event);
    for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(loop.RunFrame());
    EXPECT_EQ(listener.updates, updates);
    EXPECT_FALSE(world_.Foreground());

    // The frame after a minimised one's wait takes the events that came meanwhile.
    event.window.event = SDL_WINDOWEVENT_RESTORED;
    SDL_PushEvent(&event);
    loop.RunFrame();
    EXPECT_TRUE(world_.Foreground());
    EXPECT_EQ(listener.updates, updates + 1);
}

TEST_F(WindowTest, AStillScreenRestsUntilInputComes) {
    MainLoop loop(world_, {.width = 320, .height = 180, .frame_cap = 1000});
    // The first frames draw the new window; these let the screen come to a stand before the
    // timing.
    for (int frame = 0; frame < 4; ++frame) loop.RunFrame();
    auto start = std::chrono::steady_clock::now();
    loop.RunFrame();
    const std::chrono::duration<double> rested = std::chrono::steady_clock::now() - start;
    EXPECT_GE(rested.count(), 0.09) << "a still frame lasts a tenth of a second, whatever the cap";

    // Input that comes while it rests wakes it at once.
    start = std::chrono::steady_clock::now();
    // Arrives about 10 ms into a rest of about 100 ms; the bound of 0.08 lies between, so a rest
    // that ran its course would fail.
    std::thread input([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        SDL_PushEvent(&event);
    });
    loop.RunFrame();
    const std::chrono::duration<double> woken = std::chrono::steady_clock::now() - start;
    // Joined after the time is taken, so the thread's end is not counted.
    input.join();
    EXPECT_LT(woken.count(), 0.08) << "input wakes it at once";

    // What comes between rests reaches the next frame whole.
    for (int frame = 0; frame < 4; ++frame) loop.RunFrame();
    SDL_Event minimised{};
    minimised.type = SDL_WINDOWEVENT;
    minimised.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&minimised);
    loop.RunFrame();
    EXPECT_FALSE(world_.Foreground());
}

TEST_F(WindowTest, AGameLeftToPlayByItselfRunsAtHalfTheRateUntilThePlayerComesBack) {
    MainLoop loop(world_, {.width = 320, .height = 180, .attention_seconds = 0.05});
    EXPECT_EQ(loop.FrameCap(), MainLoop::kDefaultFrameCap) << "just started";
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(loop.FrameCap(), MainLoop::kUnattendedFrameCap);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    loop.Handle(motion);
    EXPECT_EQ(loop.FrameCap(), MainLoop::kDefaultFrameCap);
    // Lets the attention lapse again, so the chosen cap is tried where the loop would otherwise
    // halve its rate.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    // A cap the player chose holds whether or not they look.
    app::SetFrameRateCap(45);
    EXPECT_EQ(loop.FrameCap(), 45);
    // The cap is set through app, not on this loop, so it is cleared again here.
    app::SetFrameRateCap(std::nullopt);
}

TEST_F(WindowTest, TheLoopSleepsToHoldItsFrameCap) {
    MainLoop loop(world_, {.width = 320, .height = 180, .frame_cap = 50});
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < 6; ++frame) loop.RunFrame();
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    // A period is 0.02 seconds and the first frame need not wait, so the bound is five periods,
    // 0.1, less 5 ms of slack.
    EXPECT_GE(spent.count(), 5 * 0.02 - 0.005) << "six frames at fifty a second take five periods at least";
    EXPECT_LT(spent.count(), 2) << "and the game's own clock does not hold it up";
}

}  // namespace
}  // namespace engine
