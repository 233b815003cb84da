// sorvane-opengl-probe: prints the GL_RENDERER of the display it is given, as one line on its standard output, and
// exits 0; exits non-zero with a word on its standard error when OpenGL cannot be had. The game starts it before its
// own window opens, so that its own process never loads OpenGL's libraries only to learn that it will draw in
// software, and never starts a video driver in a child of a process that already runs threads.

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

/// Longer than any driver takes to load, shorter than anyone would wait: a probe that hangs ends itself even when
/// the game that asked was killed first.
constexpr unsigned kMostSeconds = 10;
constexpr unsigned int kGlRenderer = 0x1F01;
constexpr int kNoOpenGl = 2;

/// Nothing is torn down on the way out, here or after the answer: the process ends, and some drivers have crashed in
/// their own tearing down.
[[noreturn]] void Refuse(const char* what) {
    std::fprintf(stderr, "sorvane-opengl-probe: %s: %s\n", what, SDL_GetError());
    _exit(kNoOpenGl);
}

}  // namespace

int main() {
    alarm(kMostSeconds);
    // Drivers write notes to the standard output now and then: they go to the standard error, and the answer alone to
    // the output as it was given.
    const int answer = dup(STDOUT_FILENO);
    if (answer < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) Refuse("no standard output");

    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Refuse("no video");
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) Refuse("no OpenGL window");
    if (!SDL_GL_CreateContext(window)) Refuse("no OpenGL context");
    using GetString = const unsigned char* (*)(unsigned int);
    const auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get ? get(kGlRenderer) : nullptr;
    if (!name) Refuse("no GL_RENDERER");

    const std::string line = std::string(reinterpret_cast<const char*>(name)) + "\n";
    if (write(answer, line.data(), line.size()) != static_cast<ssize_t>(line.size())) Refuse("cannot answer");
    _exit(0);
}
