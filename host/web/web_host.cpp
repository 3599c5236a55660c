// SPDX-License-Identifier: GPL-2.0-or-later
// The web host: the machine's picture in the page's canvas, keys from the
// page, the suite folder in the browser's storage. The program runs on the
// page's only thread, so every wait for a key, every paced step and every
// now and then during long drawing gives the page its turn (an asynchronous
// sleep); a prompt sleeps until a key arrives.
//
// The page side is host/web/page/astralux-page.js (Module.page): it draws
// frames, keeps the key queue, the pace and the storage, and answers here
// through the few page_* functions below.
//
// A key script given to the page (the test's way in) is played as the
// headless host plays it: same key timing, same virtual clock, so the canvas
// shows what the headless snapshots show. After its last item the page goes
// on with keys and time of its own.

#include <emscripten.h>
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/headless_host.h"
#include "host/key_script.h"
#include "host/machine_setup.h"
#include "host/options.h"
#include "host/pacer.h"
#include "host/picture_export.h"
#include "host/program_runner.h"
#include "host/run_choices.h"
#include "host/run_log.h"
#include "host/screen_recorder.h"
#include "host/shaped_picture.h"
#include "host/snapshot.h"
#include "host/suite_folder.h"
#include "host/virtual_clock.h"
#include "host/zone_place.h"
#include "host/page_keys.h"
#include "lib/platform/fault.h"
#include "lib/platform/machine.h"

// clang-format off
EM_JS(double, page_now_ms, (), { return Date.now(); });
EM_JS(double, page_zone_offset_ms, (), { return -new Date().getTimezoneOffset() * 60000; });
EM_JS(void, page_time_zone, (char* out, int size), {
    let zone = "";
    try { zone = Intl.DateTimeFormat().resolvedOptions().timeZone || ""; } catch (e) {}
    stringToUTF8(zone, out, size);
});
EM_JS(int, page_take_key, (char* out, int size), { return Module.page.takeKey(out, size); });
EM_JS(void, page_present, (const std::uint8_t* rgba, int width, int height, int firstY, int endY, int cursorShown,
                           int cursorX, int cursorY, int cursorRgb, int textMode),
      { Module.page.present(rgba, width, height, firstY, endY, cursorShown, cursorX, cursorY, cursorRgb, textMode); });
EM_ASYNC_JS(void, page_wait, (int ms), { await Module.page.wait(ms); });
EM_JS(double, page_pace, (), { return Module.page.pace; });
EM_JS(void, page_bell, (), { Module.page.bell(); });
EM_JS(int, page_script_size, (), { return Module.page.scriptSize(); });
EM_JS(void, page_script_text, (char* out, int size), { Module.page.scriptText(out, size); });
EM_JS(void, page_snapshot, (const char* name, const char* text), { Module.page.snapshot(UTF8ToString(name), UTF8ToString(text)); });
EM_JS(void, page_script_ended, (int code, const char* problem), { Module.page.scriptEnded(code, UTF8ToString(problem)); });
EM_JS(void, page_suite_ended, (int code, const char* outside), { Module.page.suiteEnded(code, UTF8ToString(outside)); });
EM_ASYNC_JS(void, page_open_folder, (const char* folder), { await Module.page.openFolder(UTF8ToString(folder)); });
EM_JS(void, page_folder_seeded, (), { Module.page.folderSeeded(); });
// clang-format on

namespace astralux::host {

namespace {

// The page's Record button: what the page shows, as the window's Shift+F12
// records it, into the page's memory until it is downloaded.
constexpr const char* kRecordingFile = "/tmp/recording.gif";
ScreenRecorder& pageRecorder() {
    static ScreenRecorder recorder;
    return recorder;
}

constexpr const char* kSuiteFolder = "/suite";
constexpr double kDefaultPace = 30;      // as in the window: a year of days in about 12 s
constexpr double kPresentIntervalMs = 16;
constexpr double kTurnIntervalMs = 16;   // the longest the page waits for its turn while drawing

// The window's rest rule with the page's clock (performance.now(), which a
// browser may round to a tenth of a millisecond) and longer still rests: a
// key ends any wait at once, and the cursor blinks on the page side.
constexpr int kStillRestMs = 500;
PacerTimes pagePacerTimes() {
    PacerTimes times;
    times.quickPollMs = 0.25;
    times.stillWaitMs = kStillRestMs;
    // The page shows at most a frame each 16 ms: a shorter rest only costs a wake.
    times.busyWaitMs = static_cast<int>(kPresentIntervalMs);
    // A prompt's mark redrawn in colours that are partly the same (ORBITS2's
    // "DRAW GRID" underline in two-colour mode changes on two polls of
    // three) blinks: the page shows it at the cursor's blink, since each
    // frame costs the browser far more than the window a frame.
    times.markShareOfPolls = 0.5;
    times.restlessWaitMs = 250;
    times.stepWaitMaxMs = 16;
    return times;
}

// One 0xRRGGBB pixel as the canvas's four RGBA bytes.
void putRgba(std::uint8_t* at, std::uint32_t rgb) {
    at[0] = static_cast<std::uint8_t>(rgb >> 16);
    at[1] = static_cast<std::uint8_t>(rgb >> 8);
    at[2] = static_cast<std::uint8_t>(rgb);
    at[3] = 255;
}

class WebHost : public platform::HostSeam {
public:
    WebHost(const Options& options, std::vector<ScriptItem> script, RunLog& log)
        : log_(log), startMs_(page_now_ms()) {
        if (options.clockGiven) clockStart_ = options.clockStart;
        if (!script.empty()) {
            HeadlessOptions h;
            h.script = std::move(script);
            h.clockStart = options.clockStart;
            h.timeoutSeconds = 1e9;   // the page has no wall-clock limit; the UNTIL limit still holds
            scripted_ = std::make_unique<HeadlessHost>(std::move(h), log_);
            scripted_->setSnapshotObserver([this](const std::string& name, const platform::Machine& machine) {
                present(machine);
                page_snapshot(name.c_str(), machine.display.screenText().c_str());
            });
        }
    }

    void keyboardEmpty(platform::Machine& machine) override {
        if (scripted_) return playScript(machine);
        takePageKeys(machine);
        if (!machine.keyboard.empty()) return pacer_.keyCame();
        presentIfDue(machine);
        // A program waiting for a key polls in a tight loop: the page rests
        // (woken at once by a key) once the pacer sees it; until then it
        // gives the page its turn often. The cursor blinks on the page side.
        // Before a long rest the picture as it stands; before a short one
        // only when a frame is due, so a blinking mark is shown at most at
        // the display's rate.
        const bool rested = pacer_.emptyPoll(machine.display.changeCount(), 0, 1 << 30, [&](int restMs) {
            if (restMs >= kStillRestMs && machine.display.changeCount() != shownChange_) present(machine);
            else presentIfDue(machine);
        });
        if (!rested) giveTurnIfDue(machine);
    }

    void heartbeat(platform::Machine& machine) override {
        if (scripted_) {
            scripted_->heartbeat(machine);
        } else {
            takePageKeys(machine);
        }
        giveTurnIfDue(machine);
    }

    void paceStep(platform::Machine& machine) override {
        if (scripted_ || page_pace() == 0) return giveTurnIfDue(machine);
        pacer_.step([] { return page_pace() < 0 ? kDefaultPace : page_pace(); }, [&] {
            takePageKeys(machine);
            presentIfDue(machine);
        });
    }

    void bell() override {
        log_.event("BELL");
        page_bell();
    }

    platform::LocalTime now() const override {
        if (scripted_) return scripted_->now();
        const std::int64_t elapsed = static_cast<std::int64_t>(page_now_ms() - startMs_);
        if (clockStart_) {
            VirtualClock clock(*clockStart_);
            clock.advance(elapsed + clockCarryMs_);
            return clock.now();
        }
        return localTimeFromMs(static_cast<std::int64_t>(page_now_ms() + page_zone_offset_ms()));
    }

    // Shows the picture as it stands, native size, with the text cursor's
    // place: only the text rows changed since the last time are rendered,
    // converted and put, unless the mode or the colour register changed.
    void present(const platform::Machine& machine) {
        const platform::Display& display = machine.display;
        const bool whole = !rendered_ || display.mode() != renderedMode_ || display.colourSelect() != renderedSelect_;
        int firstRow = 1, lastRow = platform::Display::kRows;
        if (whole) {
            display.render(indexed_, width_, height_);
            rgba_.resize(indexed_.size() * 4);
        } else {
            firstRow = platform::Display::kRows + 1;
            lastRow = 0;
            for (int row = 1; row <= platform::Display::kRows; ++row) {
                if (display.changeLog().rowChangedAt(row) <= renderedAt_) continue;
                firstRow = std::min(firstRow, row);
                lastRow = row;
            }
            if (firstRow <= lastRow) display.renderRows(indexed_, firstRow, lastRow);
        }
        rendered_ = true;
        renderedAt_ = display.changeCount();
        renderedMode_ = display.mode();
        renderedSelect_ = display.colourSelect();
        const int firstY = firstRow <= lastRow ? (firstRow - 1) * 8 : 0;
        const int endY = firstRow <= lastRow ? std::min(height_, lastRow * 8) : 0;
        for (std::size_t i = static_cast<std::size_t>(firstY * width_); i < static_cast<std::size_t>(endY * width_); ++i)
            putRgba(&rgba_[i * 4], platform::rgbOfColour(indexed_[i]));
        const bool cursor = !display.isGraphics() && display.cursorVisible();
        const int cursorRgb = cursor ? static_cast<int>(platform::rgbOfColour(
                                           display.cell(display.cursorRow(), display.cursorColumn()).foreground & 15))
                                     : 0;
        // A change that left the picture and the cursor as they were (a
        // cursor switched off and on again between two frames) shows nothing new.
        const CursorShown shownCursor{cursor, display.cursorColumn(), display.cursorRow(), cursorRgb};
        if (endY > firstY || !(shownCursor == cursorSent_))
            page_present(rgba_.data(), width_, height_, firstY, endY, cursor, (display.cursorColumn() - 1) * 8,
                         (display.cursorRow() - 1) * 8, cursorRgb, !display.isGraphics());
        cursorSent_ = shownCursor;
        pageRecorder().capture(display, static_cast<std::int64_t>(page_now_ms()));
        shownChange_ = display.changeCount();
        lastPresent_ = page_now_ms();
    }

private:
    void playScript(platform::Machine& machine) {
        try {
            scripted_->keyboardEmpty(machine);
        } catch (const platform::HostStopSignal& stop) {
            // The script is over: the page goes on from the script's clock.
            endScript(machine, stop.exitCode);
            return;
        }
        giveTurnIfDue(machine);
    }

    void endScript(platform::Machine& machine, int code) {
        scripted_->snapshot("end", machine);
        clockStart_ = scripted_->now();
        clockCarryMs_ = -static_cast<std::int64_t>(page_now_ms() - startMs_);
        scripted_.reset();
        present(machine);
        page_script_ended(code, code == 4 ? "the screen never showed an UNTIL text" : "");
    }

    void takePageKeys(platform::Machine& machine) {
        char event[64];
        while (page_take_key(event, sizeof event) > 0) {
            // Three flags (shift, ctrl, alt) and the event's key value.
            PageKey key{std::string_view(event + 3), event[0] == '1', event[1] == '1', event[2] == '1'};
            const platform::TypedText typed = codesOfPageKey(key);
            if (typed.bells) bell();
            machine.keyboard.pushText(typed.codes);
        }
    }

    void presentIfDue(const platform::Machine& machine) {
        if (page_now_ms() - lastPresent_ < kPresentIntervalMs) return;
        if (machine.display.changeCount() != shownChange_) present(machine);
    }

    // Long drawing without key reads still lets the page paint and take keys.
    void giveTurnIfDue(platform::Machine& machine) {
        const double now = page_now_ms();
        if (now - lastTurn_ < kTurnIntervalMs) return;
        if (machine.display.changeCount() != shownChange_) present(machine);
        page_wait(0);
        lastTurn_ = page_now_ms();
    }

    RunLog& log_;
    std::unique_ptr<HeadlessHost> scripted_;
    std::optional<platform::LocalTime> clockStart_;
    std::int64_t clockCarryMs_ = 0;
    double startMs_;
    struct CursorShown {
        bool shown = false;
        int column = 0, row = 0, rgb = 0;
        bool operator==(const CursorShown&) const = default;
    };
    CursorShown cursorSent_;
    std::vector<std::uint8_t> indexed_, rgba_;
    int width_ = 0, height_ = 0;
    bool rendered_ = false;
    std::uint64_t renderedAt_ = 0;
    platform::ScreenMode renderedMode_ = platform::ScreenMode::Text80;
    std::uint8_t renderedSelect_ = 0;
    std::uint64_t shownChange_ = ~0ull;
    double lastPresent_ = 0, lastTurn_ = 0;
    Pacer pacer_{[] { return emscripten_get_now(); },
                 [this](int ms) {
                     page_wait(ms);
                     lastTurn_ = page_now_ms();
                 },
                 pagePacerTimes()};
};

std::vector<std::string> pageArguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

}  // namespace

}  // namespace astralux::host

using namespace astralux::host;

namespace {
astralux::platform::Machine* runningMachine = nullptr;
}

int main(int argc, char** argv) {
    Options options;
    if (auto problem = parseOptions(pageArguments(argc, argv), options)) {
        std::fprintf(stderr, "astralux: %s\n", problem->c_str());
        page_suite_ended(2, "");
        return 2;
    }
    std::vector<ScriptItem> script;
    if (const int size = page_script_size(); size > 0) {
        std::string text(static_cast<std::size_t>(size) + 1, '\0');
        page_script_text(text.data(), size + 1);
        text.resize(static_cast<std::size_t>(size));
        try {
            script = parseKeyScript(text);
        } catch (const ScriptError& e) {
            page_script_ended(2, e.what());
            return 2;
        }
    }
    // The shipped data is packed with the page at /shipped, with the zone
    // table; the browser's time zone places a fresh folder's LATLON.DAT as the
    // desktop's does (the C library here keeps the browser's zone rules).
    setenv("ASTRALUX_DATA", "/shipped", 1);
    char zone[128] = {};
    page_time_zone(zone, sizeof zone);
    if (zone[0]) setenv("TZ", zone, 1);
    page_open_folder(kSuiteFolder);
    if (auto problem = prepareSuiteFolder(kSuiteFolder)) {
        std::fprintf(stderr, "astralux: %s\n", problem->c_str());
        page_suite_ended(2, "");
        return 2;
    }
    page_folder_seeded();
    if (auto problem = settleRunChoices(options, kSuiteFolder, true)) {
        std::fprintf(stderr, "astralux: %s\n", problem->c_str());
        page_suite_ended(2, "");
        return 2;
    }

    RunLog log;
    WebHost host(options, std::move(script), log);
    astralux::platform::Machine machine(host);
    setUpMachine(machine, kSuiteFolder);
    runningMachine = &machine;
    RunOutcome outcome;
    try {
        outcome = runPrograms(machine, options.program, log, options.skyElementRows);
    } catch (const astralux::platform::HostStopSignal& stop) {
        outcome.exitCode = stop.exitCode;
    }
    host.present(machine);
    page_suite_ended(outcome.exitCode, outcome.outsideProgram.c_str());
    return outcome.exitCode;
}

// Called by the page: a picture file of the suite folder as a PNG through the
// desktop's export, in medium (0) or high (1) resolution with PICVIEW's
// default colours; the bytes stay valid until the next call. Null when the
// file is not a picture.
extern "C" EMSCRIPTEN_KEEPALIVE const std::uint8_t* astralux_picture_png(const char* name, int high, int* size) {
    static std::vector<std::uint8_t> png;
    *size = 0;
    const std::string file = name;
    if (file.find('/') != std::string::npos) return nullptr;
    std::ifstream in(std::string(kSuiteFolder) + "/" + file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    PictureLook look;
    look.mode = high ? PictureMode::High : PictureMode::Medium;
    std::string problem;
    png = picturePng(bytes, look, problem);
    *size = static_cast<int>(png.size());
    return png.empty() ? nullptr : png.data();
}

// Called by the page: the screen as the window's F12 saves it, the 4:3
// picture through the same whole-factor enlargement in the adapter's colours,
// width x height pixels of RGBA (the page encodes it as PNG); valid until the
// next call.
extern "C" EMSCRIPTEN_KEEPALIVE const std::uint8_t* astralux_screenshot_rgba(int width, int height) {
    static std::vector<std::uint8_t> rgba;
    if (!runningMachine || width < 1 || height < 1 || width > 8192 || height > 8192) return nullptr;
    const ScreenImage picture = shapedImage(screenImage(runningMachine->display), {width, height});
    rgba.resize(picture.colours.size() * 4);
    for (std::size_t i = 0; i < picture.colours.size(); ++i)
        putRgba(&rgba[i * 4], astralux::platform::rgbOfColour(picture.colours[i]));
    return rgba.data();
}

// Called by the page: the screen as text (the page's test waits on it).
extern "C" EMSCRIPTEN_KEEPALIVE const char* astralux_screen_text() {
    static std::string text;
    text = runningMachine ? runningMachine->display.screenText() : std::string();
    return text.c_str();
}

// Called by the page's Record button: 1 when a recording starts.
extern "C" EMSCRIPTEN_KEEPALIVE int astralux_record_start() {
    if (!runningMachine || pageRecorder().recording()) return 0;
    std::string problem;
    if (!pageRecorder().start(kRecordingFile, static_cast<std::int64_t>(page_now_ms()), problem)) {
        std::fprintf(stderr, "astralux: %s\n", problem.c_str());
        return 0;
    }
    pageRecorder().capture(runningMachine->display, static_cast<std::int64_t>(page_now_ms()));
    return 1;
}

// And again: 1 when the recording is in /tmp/recording.gif for the page to take.
extern "C" EMSCRIPTEN_KEEPALIVE int astralux_record_stop() {
    if (!runningMachine || !pageRecorder().recording()) return 0;
    std::string problem;
    if (!pageRecorder().finish(runningMachine->display, static_cast<std::int64_t>(page_now_ms()), problem)) {
        std::fprintf(stderr, "astralux: %s\n", problem.c_str());
        return 0;
    }
    return 1;
}

// Called by the page: the browser's position as LATLON.DAT holds a place,
// with the zone and daylight saving time the page found in force; valid
// until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* astralux_place_record(double latitude, double longitude, double zoneHours,
                                                                 int daylightNow) {
    static std::string record;
    record = latLonRecord(latitude, longitude, zoneHours, daylightNow != 0);
    return record.c_str();
}
