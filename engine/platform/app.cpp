/*
 * Answers questions about the running application and passes requests on to the desktop through
 * SDL and Linux. The options, exit code and display settings live in the shared session, where
 * several setters only record a value. OnDesktop decides whether the clipboard and screen saver
 * calls go to SDL; without it, the clipboard is a string in the session and the screen saver is
 * left alone.
 */
#include "engine/platform/app.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <fstream>

#include "build_settings.h"
#include "engine/base/log.h"
#include "engine/platform/session_state.h"

namespace engine::app {
namespace {

bool OnDesktop() {
    return !TheSession().options.headless && SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

}  // namespace

std::string Version() {
    return build_settings::kAppVersion;
}

const std::string& ServerAddress() {
    return TheSession().options.server;
}

std::filesystem::path ProgramFolder() {
    // Linux keeps this link to the running executable, so the result does not depend on the
    // working directory.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

const std::filesystem::path& ContentFolder() {
    return TheSession().options.content;
}

const std::filesystem::path& ProfileFolder() {
    return TheSession().options.profile;
}

std::string DeviceId() {
    std::string machine;
    // If the file cannot be read, `machine` stays empty and the host name is hashed instead. The
    // text put before it is part of the digest, so changing that text changes the ids.
    std::ifstream("/etc/machine-id") >> machine;
    // The machine's own id is confidential, so only a digest that is peculiar to this game leaves it.
    return BundleHash::Of(AsBytes("Sorvane device " + (machine.empty() ? DeviceName() : machine))).Text();
}

std::string DeviceName() {
    utsname system{};
    return uname(&system) == 0 ? system.nodename : "";
}

std::string DeviceType() {
    return "Desktop";
}

bool OpenAddress(const std::string& address) {
    // The desktop would as readily open a file or start a program.
    if (!address.starts_with("http://") && !address.starts_with("https://")) {
        log::Warning("Not a web address: {}", address);
        return false;
    }
    log::Info("Opening {}", address);
    // A headless session reports success without opening anything.
    if (TheSession().options.headless || SDL_OpenURL(address.c_str()) == 0) return true;
    log::Warning("Cannot open {}: {}", address, SDL_GetError());
    return false;
}

std::string Clipboard() {
    if (!OnDesktop()) return TheSession().clipboard;
    // SDL allocates this text, and it has to be given back through SDL_free.
    const std::unique_ptr<char, void (*)(void*)> text(SDL_GetClipboardText(), &SDL_free);
    return text ? text.get() : "";
}

void SetClipboard(const std::string& text) {
    if (!OnDesktop()) {
        TheSession().clipboard = text;
    } else if (SDL_SetClipboardText(text.c_str()) != 0) {
        log::Warning("Cannot copy to the clipboard: {}", SDL_GetError());
    }
}

std::optional<int> FrameRateCap() {
    return TheSession().frame_rate_cap;
}

void SetFrameRateCap(std::optional<int> frames_per_second) {
    // An empty optional compares below any value, so none, 0 and negative numbers all remove the
    // cap.
    TheSession().frame_rate_cap = frames_per_second > 0 ? frames_per_second : std::nullopt;
}

bool VerticalSync() {
    return TheSession().vertical_sync;
}

void SetVerticalSync(bool on) {
    TheSession().vertical_sync = on;
}

void KeepScreenAwake(bool awake) {
    if (OnDesktop()) awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

void Quit(int exit_code) {
    // The first call wins: Quit(1) followed by Quit(0) leaves 1.
    if (!ExitCode()) TheSession().exit_code = exit_code;
}

std::optional<int> ExitCode() {
    return TheSession().exit_code;
}

Vec2 ScreenPixels() {
    return TheSession().screen_pixels.value_or(kDesignSize);
}

void SetScreenPixels(Vec2 pixels) {
    TheSession().screen_pixels = pixels;
}

}  // namespace engine::app
