// The window host: the machine's picture in an SDL2 window at the 4:3 shape
// of the original monitor, keys translated once into the machine's codes.
//
// Host keys (never passed to the programs): F11 fullscreen, F12 screenshot,
// Ctrl+F11 / Ctrl+F12 slower / faster simulation pace.

#include "host/window_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>
#include <vector>

#include "host/machine_setup.h"
#include "host/program_runner.h"
#include "host/snapshot.h"
#include "host/virtual_clock.h"
#include "lib/platform/fault.h"
#include "lib/platform/key_table.h"
#include "lib/platform/machine.h"

namespace astralux::host {

namespace {

constexpr double kDefaultPace = 30;          // steps a second: a year of days in about 12 s
constexpr Uint32 kPresentIntervalMs = 16;
constexpr int kEmptyReadsPerRest = 64;
constexpr unsigned kReadsBeforeIdle = 200;
// While the picture moves (an animation timing its frames by the clock) the
// wait for events stays short; once it has stood still a while, a waiting
// program sleeps until the next event or cursor blink.
constexpr int kBusyWaitMs = 2;
constexpr Uint32 kStillAfterMs = 300;
constexpr int kStillWaitMs = 50;
constexpr Uint32 kBlinkHalfMs = 250;
constexpr Uint32 kPumpIntervalMs = 2;
constexpr int kAudioSamplesPerSecond = 22050;
constexpr int kBellHz = 800;
constexpr int kBellMs = 120;

// SDL's keys for the named keys (letters, digits and signs come as text).
struct SdlKey {
    SDL_Keycode sym;
    std::string_view codes;
};
constexpr SdlKey kSdlKeys[] = {
    {SDLK_RETURN, platform::keyCodes("RETURN")},  {SDLK_KP_ENTER, platform::keyCodes("ENTER")},
    {SDLK_BACKSPACE, platform::keyCodes("BACKSPACE")}, {SDLK_ESCAPE, platform::keyCodes("ESC")},
    {SDLK_TAB, platform::keyCodes("TAB")},
    {SDLK_UP, platform::keyCodes("UP")},          {SDLK_DOWN, platform::keyCodes("DOWN")},
    {SDLK_LEFT, platform::keyCodes("LEFT")},      {SDLK_RIGHT, platform::keyCodes("RIGHT")},
    {SDLK_HOME, platform::keyCodes("HOME")},      {SDLK_END, platform::keyCodes("END")},
    {SDLK_PAGEUP, platform::keyCodes("PGUP")},    {SDLK_PAGEDOWN, platform::keyCodes("PGDN")},
    {SDLK_INSERT, platform::keyCodes("INS")},     {SDLK_DELETE, platform::keyCodes("DEL")},
    {SDLK_F1, platform::keyCodes("F1")},          {SDLK_F2, platform::keyCodes("F2")},
    {SDLK_F3, platform::keyCodes("F3")},          {SDLK_F4, platform::keyCodes("F4")},
    {SDLK_F5, platform::keyCodes("F5")},          {SDLK_F6, platform::keyCodes("F6")},
    {SDLK_F7, platform::keyCodes("F7")},          {SDLK_F8, platform::keyCodes("F8")},
    {SDLK_F9, platform::keyCodes("F9")},          {SDLK_F10, platform::keyCodes("F10")},
};
// The numeric pad with Num Lock off.
constexpr SdlKey kSdlPadKeys[] = {
    {SDLK_KP_8, platform::keyCodes("UP")},   {SDLK_KP_2, platform::keyCodes("DOWN")},
    {SDLK_KP_4, platform::keyCodes("LEFT")}, {SDLK_KP_6, platform::keyCodes("RIGHT")},
    {SDLK_KP_7, platform::keyCodes("HOME")}, {SDLK_KP_1, platform::keyCodes("END")},
    {SDLK_KP_9, platform::keyCodes("PGUP")}, {SDLK_KP_3, platform::keyCodes("PGDN")},
    {SDLK_KP_0, platform::keyCodes("INS")},  {SDLK_KP_PERIOD, platform::keyCodes("DEL")},
};

class WindowHost : public platform::HostSeam {
public:
    WindowHost(const Options& options, const std::filesystem::path& folder, RunLog& log)
        : folder_(folder), log_(log), pace_(options.pace < 0 ? kDefaultPace : options.pace) {
        if (options.clockGiven) {
            clockOffsetMs_ = msSince1970(options.clockStart) - localNowMs();
        }
    }
    ~WindowHost() override { close(); }

    bool open(std::string& problem) {
        const bool driverChosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
#if defined(__unix__) && !defined(__APPLE__)
        // Without a display SDL would try the next drivers, print their own
        // complaints, and end up on an invisible one.
        if (!driverChosen && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
            problem = "no display available (neither DISPLAY nor WAYLAND_DISPLAY is set)";
            return false;
        }
        if (!driverChosen && !std::getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
#endif
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            const char* display = std::getenv("DISPLAY");
            problem = display && !driverChosen && !std::getenv("WAYLAND_DISPLAY")
                          ? std::string("no display available (cannot open display ") + display + ")"
                          : std::string("no display available (") + SDL_GetError() + ")";
            return false;
        }
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (!driverChosen && (driver == "offscreen" || driver == "dummy")) {
            problem = "no display available (no screen to open a window on)";
            return false;
        }
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
        window_ = SDL_CreateWindow("ASTRALUX", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 960, 720,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            problem = std::string("no display available (") + SDL_GetError() + ")";
            return false;
        }
        // No vsync: presents are already limited to the changes, and a present
        // that waits for the screen would hold up every simulation step.
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            problem = std::string("cannot draw in the window (") + SDL_GetError() + ")";
            return false;
        }
        std::error_code noSound;
        if (std::filesystem::exists("/dev/snd", noSound) && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            SDL_AudioSpec want{}, have{};
            want.freq = kAudioSamplesPerSecond;
            want.format = AUDIO_S16SYS;
            want.channels = 1;
            want.samples = 1024;
            audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
            if (audio_) SDL_PauseAudioDevice(audio_, 0);
        }
        SDL_StartTextInput();
        return true;
    }

    void close() {
        if (audio_) SDL_CloseAudioDevice(audio_);
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        audio_ = 0;
        texture_ = nullptr;
        renderer_ = nullptr;
        window_ = nullptr;
        SDL_Quit();
    }

    void keyboardEmpty(platform::Machine& machine) override {
        const Uint32 now = SDL_GetTicks();
        if (now - lastPump_ >= kPumpIntervalMs) {
            lastPump_ = now;
            pumpEvents(machine);
        }
        if (!machine.keyboard.empty()) {
            idleReads_ = 0;
            return;
        }
        presentIfDue(machine);
        // A program waiting for a key polls in a tight loop. While the picture
        // stands still, wait for the next event (a short while at most, the
        // program's clock must go on); while it changes, rest now and then.
        if (machine.display.changeCount() != changeAtLastRead_) {
            changeAtLastRead_ = machine.display.changeCount();
            lastChange_ = now;
            idleReads_ = 0;
        }
        if (++idleReads_ > kReadsBeforeIdle) {
            int waitMs = kBusyWaitMs;
            if (SDL_GetTicks() - lastChange_ >= kStillAfterMs) {
                const int toBlink = static_cast<int>(kBlinkHalfMs - SDL_GetTicks() % kBlinkHalfMs);
                waitMs = cursorBlinking(machine) ? std::min(kStillWaitMs, toBlink) : kStillWaitMs;
            }
            SDL_WaitEventTimeout(nullptr, waitMs);
            lastPump_ = 0;
        } else if (idleReads_ % kEmptyReadsPerRest == 0) {
            SDL_Delay(1);
        }
    }

    void heartbeat(platform::Machine& machine) override {
        pumpEvents(machine);
        presentIfDue(machine);
    }

    void paceStep(platform::Machine& machine) override {
        if (pace_ <= 0) return;
        const auto interval = std::chrono::duration<double>(1.0 / pace_);
        const auto due = lastStep_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(interval);
        for (;;) {
            pumpEvents(machine);
            presentIfDue(machine);
            const auto now = std::chrono::steady_clock::now();
            if (now >= due || pace_ <= 0) {
                lastStep_ = now > due + std::chrono::milliseconds(250) ? now : due;
                return;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - now).count();
            SDL_WaitEventTimeout(nullptr, static_cast<int>(std::clamp<long long>(left, 1, 5)));
        }
    }

    void bell() override {
        log_.event("BELL");
        if (!audio_) return;
        const int samples = kAudioSamplesPerSecond * kBellMs / 1000;
        std::vector<Sint16> tone(static_cast<std::size_t>(samples));
        for (int i = 0; i < samples; ++i)
            tone[static_cast<std::size_t>(i)] = static_cast<Sint16>(((i * kBellHz * 2 / kAudioSamplesPerSecond) % 2) ? 5000 : -5000);
        // Queued bytes: at most half a second of 16-bit sound waits, so bells do not pile up.
        if (SDL_GetQueuedAudioSize(audio_) < kAudioSamplesPerSecond) SDL_QueueAudio(audio_, tone.data(), samples * 2);
    }

    platform::LocalTime now() const override { return localTimeFromMs(localNowMs() + clockOffsetMs_); }

    void present(const platform::Machine& machine) {
        const platform::Display& display = machine.display;
        display.render(indexed_, width_, height_);
        if (!texture_ || textureWidth_ != width_) {
            if (texture_) SDL_DestroyTexture(texture_);
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width_,
                                         height_);
            textureWidth_ = width_;
        }
        rgb_.resize(indexed_.size());
        for (std::size_t i = 0; i < indexed_.size(); ++i) rgb_[i] = 0xFF000000u | platform::rgbOfColour(indexed_[i]);
        cursorShown_ = cursorBlinking(machine) && cursorPhaseOn();
        if (cursorShown_) {
            const int x0 = (display.cursorColumn() - 1) * 8;
            const int y0 = (display.cursorRow() - 1) * 8;
            const auto& cell = display.cell(display.cursorRow(), display.cursorColumn());
            for (int y = y0 + 6; y < y0 + 8; ++y)
                for (int x = x0; x < x0 + 8; ++x)
                    if (x < width_ && y < height_)
                        rgb_[static_cast<std::size_t>(y * width_ + x)] =
                            0xFF000000u | platform::rgbOfColour(cell.foreground & 15);
        }
        SDL_UpdateTexture(texture_, nullptr, rgb_.data(), width_ * 4);
        int outW = 0, outH = 0;
        SDL_GetRendererOutputSize(renderer_, &outW, &outH);
        SDL_Rect target{0, 0, outW, outH};
        if (outW * 3 > outH * 4) {
            target.w = outH * 4 / 3;
            target.x = (outW - target.w) / 2;
        } else {
            target.h = outW * 3 / 4;
            target.y = (outH - target.h) / 2;
        }
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, &target);
        SDL_RenderPresent(renderer_);
        shownChange_ = display.changeCount();
        lastPresent_ = SDL_GetTicks();
        windowDirty_ = false;
    }

private:
    static std::int64_t msSince1970(const platform::LocalTime& t) {
        const std::chrono::sys_days day = std::chrono::year_month_day{
            std::chrono::year{t.year}, std::chrono::month{static_cast<unsigned>(t.month)},
            std::chrono::day{static_cast<unsigned>(t.day)}};
        return (static_cast<std::int64_t>(day.time_since_epoch().count()) * 86400 + t.hour * 3600 + t.minute * 60 +
                t.second) * 1000;
    }

    static std::int64_t localNowMs() {
        const auto now = std::chrono::system_clock::now();
        const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
        std::tm local{};
        localtime_r(&seconds, &local);
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
        return (static_cast<std::int64_t>(seconds) + local.tm_gmtoff) * 1000 + ms;
    }

    static bool cursorBlinking(const platform::Machine& machine) {
        return !machine.display.isGraphics() && machine.display.cursorVisible();
    }
    static bool cursorPhaseOn() { return (SDL_GetTicks() / kBlinkHalfMs) % 2 == 0; }

    // A frame only when something on it changed: the picture, the cursor's
    // blink, or the window (exposed, resized, fullscreen).
    void presentIfDue(const platform::Machine& machine) {
        if (SDL_GetTicks() - lastPresent_ < kPresentIntervalMs) return;
        const bool cursorChanged = cursorShown_ != (cursorBlinking(machine) && cursorPhaseOn());
        if (machine.display.changeCount() != shownChange_ || cursorChanged || windowDirty_) present(machine);
    }

    void pumpEvents(platform::Machine& machine) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
            case SDL_QUIT: throw platform::HostStopSignal{0};
            case SDL_TEXTINPUT:
                for (const char* c = e.text.text; *c; ++c)
                    if (static_cast<unsigned char>(*c) >= 32 && static_cast<unsigned char>(*c) < 127)
                        machine.keyboard.pushCode(static_cast<unsigned char>(*c));
                break;
            case SDL_KEYDOWN: keyDown(machine, e.key.keysym); break;
            case SDL_WINDOWEVENT: windowDirty_ = true; break;
            default: break;
            }
        }
    }

    void keyDown(platform::Machine& machine, const SDL_Keysym& key) {
        const bool ctrl = key.mod & KMOD_CTRL;
        const bool shift = key.mod & KMOD_SHIFT;
        const bool alt = key.mod & KMOD_ALT;
        const bool numLock = key.mod & KMOD_NUM;
        switch (key.sym) {
        case SDLK_F11:
            if (ctrl) {
                pace_ = pace_ <= 0 ? kDefaultPace : std::max(1.0, pace_ / 2);
                showPace();
            } else {
                fullscreen_ = !fullscreen_;
                SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            }
            return;
        case SDLK_F12:
            if (ctrl) {
                pace_ = pace_ <= 0 ? 0 : (pace_ >= 4000 ? 0 : pace_ * 2);
                showPace();
            } else {
                screenshot(machine);
            }
            return;
        default: break;
        }
        if (key.sym >= SDLK_F1 && key.sym <= SDLK_F10 && (alt || ctrl || shift)) {
            const auto held = alt ? platform::KeyShift::Alt : ctrl ? platform::KeyShift::Ctrl : platform::KeyShift::Shift;
            machine.keyboard.pushExtended(
                platform::shiftedFunctionKeyScanCode(static_cast<int>(key.sym - SDLK_F1) + 1, held));
            return;
        }
        for (const SdlKey& named : kSdlKeys)
            if (named.sym == key.sym) return machine.keyboard.pushText(named.codes);
        // The numeric pad with Num Lock off gives the cursor keys' codes.
        if (!numLock)
            for (const SdlKey& named : kSdlPadKeys)
                if (named.sym == key.sym) return machine.keyboard.pushText(named.codes);
        if (ctrl && key.sym >= SDLK_a && key.sym <= SDLK_z)
            machine.keyboard.pushCode(platform::ctrlLetterCode(static_cast<char>(key.sym)));
    }

    void showPace() {
        const std::string title = pace_ <= 0 ? std::string("ASTRALUX - simulation pace off")
                                             : "ASTRALUX - simulation pace " + std::to_string(std::lround(pace_)) +
                                                   " steps a second";
        SDL_SetWindowTitle(window_, title.c_str());
    }

    void screenshot(const platform::Machine& machine) {
        for (int n = 1; n < 10000; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "screenshot-%04d.png", n);
            const auto file = folder_ / name;
            std::error_code ec;
            if (std::filesystem::exists(file, ec)) continue;
            const bool ok = writeScreenPng(file, machine.display);
            const std::string title = ok ? "ASTRALUX - screenshot saved to " + file.string()
                                         : "ASTRALUX - screenshot could not be saved";
            SDL_SetWindowTitle(window_, title.c_str());
            std::fprintf(stderr, "astralux: %s\n", title.c_str() + 11);
            return;
        }
    }

    std::filesystem::path folder_;
    RunLog& log_;
    double pace_;
    std::int64_t clockOffsetMs_ = 0;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_AudioDeviceID audio_ = 0;
    int textureWidth_ = 0;
    std::vector<std::uint8_t> indexed_;
    std::vector<std::uint32_t> rgb_;
    int width_ = 0, height_ = 0;
    std::uint64_t shownChange_ = ~0ull;
    Uint32 lastPresent_ = 0;
    unsigned idleReads_ = 0;
    std::uint64_t changeAtLastRead_ = 0;
    Uint32 lastPump_ = 0;
    Uint32 lastChange_ = 0;
    bool cursorShown_ = false;
    bool windowDirty_ = true;
    bool fullscreen_ = false;
    std::chrono::steady_clock::time_point lastStep_ = std::chrono::steady_clock::now();
};

}  // namespace

int runWindowHost(const Options& options, const std::filesystem::path& folder, RunLog& log, std::string& problem) {
    WindowHost host(options, folder, log);
    if (!host.open(problem)) return -1;
    platform::Machine machine(host);
    setUpMachine(machine, folder);
    RunOutcome outcome;
    try {
        outcome = runPrograms(machine, options.program, log);
    } catch (const platform::HostStopSignal& stop) {
        outcome.exitCode = stop.exitCode;
    }
    host.close();
    if (!outcome.outsideProgram.empty()) outcome.exitCode = runOutsideProgram(outcome.outsideProgram, log);
    log.event("EXIT " + std::to_string(outcome.exitCode));
    return outcome.exitCode;
}

}  // namespace astralux::host
