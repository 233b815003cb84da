#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/base/geometry.h"

/// The application and the device it runs on. Main thread only; all but Version and ProgramFolder need a Session.
namespace engine::app {

/// "1.0.0".
std::string Version();
/// HOST:PORT of the game service and the update server.
const std::string& ServerAddress();

/// Where the running program lies.
std::filesystem::path ProgramFolder();
/// The read-only folder of the packaged release: "UpdateManifest.txt" and "AssetBundles/".
const std::filesystem::path& ContentFolder();
const std::filesystem::path& ProfileFolder();

/// 32 hexadecimal digits that stay the same on this device and tell nothing about it.
std::string DeviceId();
std::string DeviceName();
/// "Desktop" or "Handheld".
std::string DeviceType();

/// What a build of the game runs on.
enum class RuntimePlatform { WindowsEditor, WindowsPlayer, LinuxPlayer, OSXPlayer, Android, IPhonePlayer };
/// Fixed when the game was built.
constexpr RuntimePlatform Platform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__APPLE__) && (defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE)
    return RuntimePlatform::IPhonePlayer;
#elif defined(__APPLE__)
    return RuntimePlatform::OSXPlayer;
#elif defined(_WIN32)
    return RuntimePlatform::WindowsPlayer;
#else
    return RuntimePlatform::LinuxPlayer;
#endif
}
/// Whether the platform is played with a mouse rather than by touch.
constexpr bool PlayedWithMouse(RuntimePlatform platform) {
    return platform != RuntimePlatform::Android && platform != RuntimePlatform::IPhonePlayer;
}

/// Shows an http or https address in the browser. False when that could not be done.
bool OpenAddress(const std::string& address);

std::string Clipboard();
void SetClipboard(const std::string& text);

/// The most frames a second that the main loop runs; empty for the platform's default.
std::optional<int> FrameRateCap();
void SetFrameRateCap(std::optional<int> frames_per_second);
/// Whether the main loop waits for the display. On at first.
bool VerticalSync();
void SetVerticalSync(bool on);
/// Keeps the screen from dimming and sleeping.
void KeepScreenAwake(bool awake);
/// The screen's present width and height in pixels: the window's drawing area, or the design's size without one.
Vec2 ScreenPixels();
/// Recorded by the main loop whenever the drawing area changes.
void SetScreenPixels(Vec2 pixels);

/// Asks the main loop to run the quit hooks and end after this frame. The first exit code counts.
void Quit(int exit_code = 0);
/// Empty until Quit is called.
std::optional<int> ExitCode();

}  // namespace engine::app
