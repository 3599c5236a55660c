// SPDX-License-Identifier: GPL-2.0-or-later
// The window host: the machine's picture in an SDL2 window at the 4:3 shape
// of the original monitor, keys translated once into the machine's codes.
// Built as a module of its own (astralux-window.so) that the program loads
// only when it opens a window, so a headless run never loads SDL.
//
// Host keys (never passed to the programs): F11 fullscreen, F12 screenshot,
// Shift+F12 starts and stops a recording, Ctrl+F11 / Ctrl+F12 slower /
// faster simulation pace.
//
// Drawing goes to the window's own surface (no renderer, so no GL stack):
// the native picture is scaled sharply (host/sharp_scale) and only the lines
// that changed are sent to the screen.
//
// Resting (host/pacer): a program waiting for a key sleeps until the next
// event, frame or blink.

#include "host/window_host.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string_view>
#include <vector>

#include "host/machine_setup.h"
#include "host/pacer.h"
#include "host/program_runner.h"
#include "host/screen_recorder.h"
#include "host/shaped_picture.h"
#include "host/sharp_scale.h"
#include "host/snapshot.h"
#include "host/virtual_clock.h"
#include "host/window_keys.h"
#include "host/window_x11.h"
#include "lib/platform/fault.h"
#include "lib/platform/machine.h"

namespace astralux::host {

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr double kDefaultPace = kDefaultStepsPerSecond;
constexpr int kFallbackRefreshHz = 60;
constexpr Uint32 kBlinkHalfMs = 250;
constexpr Uint32 kPumpIntervalMs = 2;
constexpr int kAudioSamplesPerSecond = 22050;
constexpr int kBellHz = 800;
constexpr int kBellMs = 120;
constexpr Uint32 kMessageMs = 4000;          // a screenshot's note in the title bar
constexpr Uint32 kHelpMs = 8000;             // the host keys in the title bar at start
// The native picture is 640 or 320 points wide: a window of whole multiples
// of 640x480 shows every point as a block of the same size across.
constexpr int kUnitWidth = 640, kUnitHeight = 480;
constexpr int kLargestMultiple = 3;
constexpr int kWindowFrameAllowance = 64;    // title bar and panels
constexpr int kDisplayRetries = 5;
constexpr Uint32 kDisplayRetryMs = 200;

// A terminal's Ctrl+C or a kill while a recording runs: the recording is
// finished first, then the signal ends the program as it would have.
volatile std::sig_atomic_t pendingSignal = 0;
void noteSignal(int signal) { pendingSignal = signal; }
constexpr int kRecordingSignals[] = {SIGINT, SIGTERM, SIGHUP};

std::string hostKeysText(const std::filesystem::path& folder) {
    return "suite folder " + folder.string() +
           "; F11 fullscreen, F12 screenshot into the suite folder, Shift+F12 recording on and off, "
           "Ctrl+F11 / Ctrl+F12 slower / faster simulation; "
           "closing the window quits";
}

class WindowHost : public platform::HostSeam {
public:
    WindowHost(const Options& options, const std::filesystem::path& folder, RunLog& log)
        : folder_(folder), log_(log), pace_(options.pace < 0 ? kDefaultPace : options.pace),
          recordFile_(options.recordFile),
          titleStem_(options.elementsInUse.empty() ? "ASTRALUX" : "ASTRALUX (" + options.elementsInUse + ")"),
          baseTitle_(titleStem_) {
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
        // The window's own surface, written directly: SDL would otherwise
        // put an accelerated renderer (and a whole GL stack) behind it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        // A terminal's Ctrl+C or a kill ends the program at once, as any
        // command does, instead of arriving as a window close.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // A display that is there but busy (a server still starting, or out
        // of connections for a moment) gets a few more tries.
        guardX11Errors();
        int initialised = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        for (int attempt = 0; initialised != 0 && attempt < kDisplayRetries; ++attempt) {
            SDL_Delay(kDisplayRetryMs);
            initialised = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        }
        if (initialised != 0) {
            const char* display = std::getenv("DISPLAY");
            problem = display && !driverChosen && !std::getenv("WAYLAND_DISPLAY")
                          ? std::string("no display available (cannot open display ") + display + ": " + SDL_GetError() + ")"
                          : std::string("no display available (") + SDL_GetError() + ")";
            return false;
        }
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (!driverChosen && (driver == "offscreen" || driver == "dummy")) {
            problem = "no display available (no screen to open a window on)";
            return false;
        }
        // The display's own events, for a window destroyed from outside,
        // which SDL does not turn into an event of its own.
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
        const PictureSize size = initialWindowSize();
        window_ = SDL_CreateWindow(baseTitle_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                                   SDL_WINDOW_RESIZABLE);
        if (!window_) {
            problem = std::string("no display available (") + SDL_GetError() + ")";
            return false;
        }
        if (!SDL_GetWindowSurface(window_)) {
            problem = std::string("cannot draw in the window (") + SDL_GetError() + ")";
            return false;
        }
        SDL_DisplayMode mode{};
        const int refresh = SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 && mode.refresh_rate > 0
                                ? mode.refresh_rate
                                : kFallbackRefreshHz;
        frameMs_ = static_cast<Uint32>(std::max(1, 1000 / refresh));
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
        const std::string help = hostKeysText(folder_);
        std::fprintf(stderr, "astralux: %s\n", help.c_str());
        showMessage("ASTRALUX - " + help, kHelpMs);
        if (!recordFile_.empty() && !startRecording(recordFile_, problem)) return false;
        return true;
    }

    // The recording put in place, when one is running.
    void stopRecording(const platform::Machine& machine) {
        if (!recorder_.recording()) return;
        for (int signal : kRecordingSignals) std::signal(signal, SIG_DFL);
        std::string problem;
        const std::string note = recorder_.finish(machine.display, SDL_GetTicks(), problem)
                                     ? "recording saved to " + recorder_.file().string()
                                     : problem;
        baseTitle_ = titleStem_;
        if (window_) showMessage(titleStem_ + " - " + note, kMessageMs);
        std::fprintf(stderr, "astralux: %s\n", note.c_str());
    }

    void close() {
        if (audio_) SDL_CloseAudioDevice(audio_);
        if (window_) SDL_DestroyWindow(window_);
        audio_ = 0;
        window_ = nullptr;
        SDL_Quit();
    }

    void keyboardEmpty(platform::Machine& machine) override {
        if (SDL_GetTicks() - lastPump_ >= kPumpIntervalMs) pumpEvents(machine);
        if (!machine.keyboard.empty()) return pacer_.keyCame();
        presentIfDue(machine);
        const int untilBlinkMs = cursorBlinking(machine) ? static_cast<int>(kBlinkHalfMs - SDL_GetTicks() % kBlinkHalfMs) + 1 : 0;
        const int longestMs = messageUntil_ ? static_cast<int>(std::max<Sint64>(1, Sint64{messageUntil_} - SDL_GetTicks()))
                                            : 1 << 30;
        pacer_.emptyPoll(machine.display.changeCount(), untilBlinkMs, longestMs);
    }

    void heartbeat(platform::Machine& machine) override {
        pumpEvents(machine);
        presentIfDue(machine);
    }

    void paceStep(platform::Machine& machine) override {
        pacer_.step([this] { return pace_; }, [&] {
            pumpEvents(machine);
            presentIfDue(machine);
        });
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

    // The picture to the window: the native picture (with the text cursor)
    // scaled into the largest 4:3 area, black around it; only the lines that
    // changed since the last frame unless the window itself changed.
    void present(const platform::Machine& machine) {
        lastPresent_ = SDL_GetTicks();
        recorder_.capture(machine.display, lastPresent_);
        shownChange_ = machine.display.changeCount();
        renderNative(machine);
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface) return;
        const PictureSize picture = fourByThreeWithin(surface->w, surface->h);
        const int left = (surface->w - picture.width) / 2, top = (surface->h - picture.height) / 2;
        scaler_.setSizes(nativeWidth_, nativeHeight_, picture.width, picture.height);
        const bool whole = windowDirty_ || surface != shownSurface_ || surface->w != shownWidth_ ||
                           surface->h != shownHeight_ || shown_.size() != native_.size();
        int first = 0, last = nativeHeight_ - 1;
        if (!whole) {
            while (first < nativeHeight_ && sameRow(first)) ++first;
            if (first == nativeHeight_) return;   // nothing to show that is not already there
            while (last > first && sameRow(last)) --last;
        }
        frame_.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
        int from = 0, to = picture.height;
        if (whole) scaler_.scale(native_.data(), frame_.data(), picture.width);
        else scaler_.scaleRows(native_.data(), frame_.data(), picture.width, first, last, from, to);
        if (from < to) {
            if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
            if (whole) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
            const std::size_t offset = static_cast<std::size_t>(from) * static_cast<std::size_t>(picture.width);
            auto* target = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(top + from) * surface->pitch +
                           static_cast<std::ptrdiff_t>(left) * surface->format->BytesPerPixel;
            SDL_ConvertPixels(picture.width, to - from, SDL_PIXELFORMAT_RGB888, frame_.data() + offset,
                              picture.width * 4, surface->format->format, target, surface->pitch);
            if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
            if (whole) {
                SDL_UpdateWindowSurface(window_);
            } else {
                const SDL_Rect changed{left, top + from, picture.width, to - from};
                SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
            }
        }
        shown_ = native_;
        shownSurface_ = surface;
        shownWidth_ = surface->w;
        shownHeight_ = surface->h;
        shownPicture_ = picture;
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

    // Whole multiples of 640x480 from twice up where the screen has room,
    // else the largest 4:3 size that fits (a laptop's 1366x768 gets more than
    // the 640x480 that would fit).
    static PictureSize initialWindowSize() {
        SDL_Rect usable{0, 0, 1024, 768};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
        const int roomWidth = usable.w, roomHeight = usable.h - kWindowFrameAllowance;
        for (int k = kLargestMultiple; k >= 2; --k)
            if (kUnitWidth * k <= roomWidth && kUnitHeight * k <= roomHeight) return {kUnitWidth * k, kUnitHeight * k};
        const PictureSize fit = fourByThreeWithin(roomWidth, roomHeight);
        return fit.width > 0 ? fit : PictureSize{kUnitWidth, kUnitHeight};
    }

    static bool cursorBlinking(const platform::Machine& machine) {
        return !machine.display.isGraphics() && machine.display.cursorVisible();
    }
    static bool cursorPhaseOn() { return (SDL_GetTicks() / kBlinkHalfMs) % 2 == 0; }

    bool sameRow(int y) const {
        const std::size_t w = static_cast<std::size_t>(nativeWidth_);
        return std::memcmp(native_.data() + w * static_cast<std::size_t>(y), shown_.data() + w * static_cast<std::size_t>(y),
                           w * sizeof(std::uint32_t)) == 0;
    }

    // The native picture again: only the text rows changed since the last
    // time (and where the cursor was or is), unless the mode or the colour
    // register changed.
    void renderNative(const platform::Machine& machine) {
        const platform::Display& display = machine.display;
        const bool whole = native_.empty() || display.mode() != renderedMode_ ||
                           display.colourSelect() != renderedSelect_ || renderedAt_ == ~0ull;
        auto convertRows = [&](int firstRow, int lastRow) {
            const std::size_t from = static_cast<std::size_t>((firstRow - 1) * 8 * nativeWidth_);
            const std::size_t to = static_cast<std::size_t>(lastRow * 8 * nativeWidth_);
            for (std::size_t i = from; i < to && i < indexed_.size(); ++i) native_[i] = platform::rgbOfColour(indexed_[i]);
        };
        if (whole) {
            display.render(indexed_, nativeWidth_, nativeHeight_);
            native_.resize(indexed_.size());
            convertRows(1, platform::Display::kRows);
        } else {
            for (int row = 1; row <= platform::Display::kRows; ++row) {
                if (display.changeLog().rowChangedAt(row) <= renderedAt_ && row != cursorRowShown_) continue;
                display.renderRows(indexed_, row, row);
                convertRows(row, row);
            }
        }
        renderedAt_ = display.changeCount();
        renderedMode_ = display.mode();
        renderedSelect_ = display.colourSelect();
        cursorShown_ = cursorBlinking(machine) && cursorPhaseOn();
        cursorRowShown_ = 0;
        if (cursorShown_) {
            cursorRowShown_ = display.cursorRow();
            const int x0 = (display.cursorColumn() - 1) * 8;
            const int y0 = (display.cursorRow() - 1) * 8;
            const auto& cell = display.cell(display.cursorRow(), display.cursorColumn());
            for (int y = y0 + 6; y < y0 + 8; ++y)
                for (int x = x0; x < x0 + 8; ++x)
                    if (x < nativeWidth_ && y < nativeHeight_)
                        native_[static_cast<std::size_t>(y * nativeWidth_ + x)] = platform::rgbOfColour(cell.foreground & 15);
        }
    }

    // Frames at most at the display's rate, and only when something on them
    // changed: the picture, the cursor's blink, or the window.
    void presentIfDue(const platform::Machine& machine) {
        const Uint32 now = SDL_GetTicks();
        if (messageUntil_ && now >= messageUntil_) {
            messageUntil_ = 0;
            SDL_SetWindowTitle(window_, baseTitle_.c_str());
        }
        if (now - lastPresent_ < frameMs_) return;
        const bool cursorChanged = cursorShown_ != (cursorBlinking(machine) && cursorPhaseOn());
        if (machine.display.changeCount() != shownChange_ || cursorChanged || windowDirty_) present(machine);
    }

    void pumpEvents(platform::Machine& machine) {
        lastPump_ = SDL_GetTicks();
        if (const int signal = pendingSignal) {
            stopRecording(machine);
            std::raise(signal);
        }
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
            case SDL_QUIT: throw platform::HostStopSignal{0};
            case SDL_TEXTINPUT: {
                const platform::TypedText typed = keys_.textInput(e.text.text);
                for (int i = 0; i < typed.bells; ++i) bell();
                machine.keyboard.pushText(typed.codes);
                break;
            }
            case SDL_KEYDOWN: keyDown(machine, e.key.keysym); break;
            case SDL_WINDOWEVENT: windowDirty_ = true; break;
            // A window destroyed from outside (xdotool windowclose, a task
            // manager's kill of the window) is a closed window.
            case SDL_SYSWMEVENT:
                if (destroysTheWindow(e.syswm)) throw platform::HostStopSignal{0};
                break;
            default: break;
            }
        }
    }

    bool destroysTheWindow(const SDL_SysWMEvent& event) {
#if defined(SDL_VIDEO_DRIVER_X11)
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (event.msg && event.msg->subsystem == SDL_SYSWM_X11 && SDL_GetWindowWMInfo(window_, &info) &&
            info.subsystem == SDL_SYSWM_X11)
            return x11DestroysWindow(&event.msg->msg.x11.event, info.info.x11.window);
#endif
        return false;
    }

    // Without a manager that does it, the window is laid over its display
    // by hand, without its border.
    bool managerMakesFullscreen() {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!SDL_GetWindowWMInfo(window_, &info)) return true;
#if defined(SDL_VIDEO_DRIVER_X11)
        if (info.subsystem == SDL_SYSWM_X11) return x11ManagerMakesFullscreen(info.info.x11.display);
#endif
        return true;
    }

    void toggleFullscreen() {
        if (!fullscreen_) {
            SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
            SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
            coveredByHand_ = !managerMakesFullscreen();
            SDL_Rect bounds{};
            if (!coveredByHand_) {
                fullscreen_ = SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
            } else if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &bounds) == 0) {
                SDL_SetWindowBordered(window_, SDL_FALSE);
                SDL_SetWindowPosition(window_, bounds.x, bounds.y);
                SDL_SetWindowSize(window_, bounds.w, bounds.h);
                fullscreen_ = true;
            }
        } else {
            if (coveredByHand_) SDL_SetWindowBordered(window_, SDL_TRUE);
            else SDL_SetWindowFullscreen(window_, 0);
            // Without a window manager nothing gives the window its size back.
            SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
            SDL_SetWindowPosition(window_, windowedX_, windowedY_);
            fullscreen_ = false;
        }
        windowDirty_ = true;
    }

    void keyDown(platform::Machine& machine, const SDL_Keysym& key) {
        const bool ctrl = key.mod & KMOD_CTRL;
        switch (key.sym) {
        case SDLK_F11:
            if (ctrl) {
                pace_ = pace_ <= 0 ? kDefaultPace : std::max(1.0, pace_ / 2);
                showPace();
            } else {
                toggleFullscreen();
            }
            return;
        case SDLK_F12:
            if (ctrl) {
                pace_ = pace_ <= 0 ? 0 : (pace_ >= 4000 ? 0 : pace_ * 2);
                showPace();
            } else if (key.mod & KMOD_SHIFT) {
                toggleRecording(machine);
            } else {
                screenshot(machine);
            }
            return;
        default: break;
        }
        machine.keyboard.pushText(keys_.keyDown(key));
    }

    void showPace() {
        const std::string pace = pace_ <= 0 ? titleStem_ + " - simulation pace off"
                                            : titleStem_ + " - simulation pace " + std::to_string(std::lround(pace_)) + " steps a second";
        // A recording keeps its title; the pace is a note then.
        if (recorder_.recording()) return showMessage(pace, kMessageMs);
        baseTitle_ = pace;
        messageUntil_ = 0;
        SDL_SetWindowTitle(window_, baseTitle_.c_str());
    }

    // A note in the title bar for a few seconds, then the title again.
    void showMessage(const std::string& title, Uint32 forMs) {
        SDL_SetWindowTitle(window_, title.c_str());
        messageUntil_ = std::max<Uint32>(1, SDL_GetTicks() + forMs);
    }

    // The first of NAME-0001.EXT to NAME-9999.EXT not in the suite folder;
    // empty when all are taken.
    std::filesystem::path freeName(const char* name, const char* extension) const {
        for (int n = 1; n < 10000; ++n) {
            char file[40];
            std::snprintf(file, sizeof file, "%s-%04d%s", name, n, extension);
            std::error_code ec;
            if (!std::filesystem::exists(folder_ / file, ec)) return folder_ / file;
        }
        return {};
    }

    // What the user sees: the 4:3 picture at the size it is shown (at least
    // the 1280x960 of twice 640x480), in the adapter's colours, written a
    // row at a time.
    void screenshot(const platform::Machine& machine) {
        PictureSize size = shownPicture_;
        if (size.width < kShapedPictureSize.width) size = kShapedPictureSize;
        const std::filesystem::path file = freeName("screenshot", ".png");
        std::string note = "screenshot could not be saved (screenshot-0001.png to -9999.png are all taken)";
        if (!file.empty())
            note = writeShapedPng(file, screenImage(machine.display), size) ? "screenshot saved to " + file.string()
                                                                            : std::string("screenshot could not be saved");
        showMessage("ASTRALUX - " + note, kMessageMs);
        std::fprintf(stderr, "astralux: %s\n", note.c_str());
    }

    bool startRecording(const std::filesystem::path& file, std::string& problem) {
        if (!recorder_.start(file, SDL_GetTicks(), problem)) return false;
        for (int signal : kRecordingSignals) std::signal(signal, noteSignal);
        baseTitle_ = titleStem_ + " - recording to " + file.string() + " (Shift+F12 stops)";
        messageUntil_ = 0;
        SDL_SetWindowTitle(window_, baseTitle_.c_str());
        std::fprintf(stderr, "astralux: recording to %s\n", file.string().c_str());
        windowDirty_ = true;   // the first frame at once
        return true;
    }

    void toggleRecording(const platform::Machine& machine) {
        if (recorder_.recording()) return stopRecording(machine);
        const std::filesystem::path file = freeName("recording", ".gif");
        std::string problem = "recording could not be started (recording-0001.gif to -9999.gif are all taken)";
        if (!file.empty() && startRecording(file, problem)) return;
        showMessage("ASTRALUX - " + problem, kMessageMs);
        std::fprintf(stderr, "astralux: %s\n", problem.c_str());
    }

    std::filesystem::path folder_;
    RunLog& log_;
    double pace_;
    std::string recordFile_;
    ScreenRecorder recorder_;
    std::int64_t clockOffsetMs_ = 0;
    SDL_Window* window_ = nullptr;
    SDL_AudioDeviceID audio_ = 0;
    Uint32 frameMs_ = 1000 / kFallbackRefreshHz;
    std::string titleStem_;   // the name, and the elements when they are not the 1985 ones
    std::string baseTitle_;
    Uint32 messageUntil_ = 0;
    std::vector<std::uint8_t> indexed_;
    std::vector<std::uint32_t> native_;   // 0xRRGGBB, native size, cursor drawn in
    std::vector<std::uint32_t> shown_;    // native_ as last sent to the window
    std::vector<std::uint32_t> frame_;
    SharpScaler scaler_;
    WindowKeys keys_;
    int nativeWidth_ = 0, nativeHeight_ = 0;
    const SDL_Surface* shownSurface_ = nullptr;
    int shownWidth_ = 0, shownHeight_ = 0;
    PictureSize shownPicture_;
    std::uint64_t shownChange_ = ~0ull;
    std::uint64_t renderedAt_ = ~0ull;
    platform::ScreenMode renderedMode_ = platform::ScreenMode::Text80;
    std::uint8_t renderedSelect_ = 0;
    int cursorRowShown_ = 0;
    Uint32 lastPresent_ = 0;
    Uint32 lastPump_ = 0;
    bool cursorShown_ = false;
    bool windowDirty_ = true;
    bool fullscreen_ = false;
    bool coveredByHand_ = false;
    int windowedWidth_ = kUnitWidth, windowedHeight_ = kUnitHeight, windowedX_ = 0, windowedY_ = 0;
    Pacer pacer_{[] { return std::chrono::duration<double, std::milli>(SteadyClock::now().time_since_epoch()).count(); },
                 [this](int ms) {
                     SDL_WaitEventTimeout(nullptr, ms);
                     lastPump_ = 0;   // whatever woke us is looked at on the next poll
                 }};
};

}  // namespace

int runWindowHost(const Options& options, const std::filesystem::path& folder, RunLog& log, std::string& problem) {
    WindowHost host(options, folder, log);
    if (!host.open(problem)) return -1;
    platform::Machine machine(host);
    setUpMachine(machine, folder);
    RunOutcome outcome;
    try {
        outcome = runPrograms(machine, options.program, log, options.skyElementRows);
    } catch (const platform::HostStopSignal& stop) {
        // The window was closed: the one way out that is not a program's own.
        std::fprintf(stderr, "astralux: the window was closed\n");
        outcome.exitCode = stop.exitCode;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "astralux: internal error: %s\n", e.what());
        outcome.exitCode = 1;
    }
    host.stopRecording(machine);
    host.close();
    if (!outcome.outsideProgram.empty()) outcome.exitCode = runOutsideProgram(outcome.outsideProgram, log);
    log.event("EXIT " + std::to_string(outcome.exitCode));
    return outcome.exitCode;
}

}  // namespace astralux::host

// The module's one entry point, looked up by name when a window is opened.
extern "C" __attribute__((visibility("default"))) int astraluxRunWindowHost(
    const astralux::host::Options* options, const std::filesystem::path* folder, astralux::host::RunLog* log,
    std::string* problem) {
    return astralux::host::runWindowHost(*options, *folder, *log, *problem);
}
