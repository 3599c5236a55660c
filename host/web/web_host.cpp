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
#include "host/picture_export.h"
#include "host/program_runner.h"
#include "host/run_choices.h"
#include "host/run_log.h"
#include "host/sharp_scale.h"
#include "host/snapshot.h"
#include "host/suite_folder.h"
#include "host/virtual_clock.h"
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
EM_JS(void, page_present, (const std::uint8_t* rgba, int width, int height, int cursorShown, int cursorX,
                           int cursorY, int cursorRgb),
      { Module.page.present(rgba, width, height, cursorShown, cursorX, cursorY, cursorRgb); });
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

constexpr const char* kSuiteFolder = "/suite";
constexpr double kDefaultPace = 30;      // as in the window: a year of days in about 12 s
constexpr double kPresentIntervalMs = 16;
constexpr double kTurnIntervalMs = 16;   // the longest the page waits for its turn while drawing
constexpr unsigned kReadsBeforeIdle = 200;
constexpr double kStillAfterMs = 300;
constexpr int kBusyWaitMs = 2;
constexpr int kStillWaitMs = 500;        // woken at once by a key; the cursor blinks on the page side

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
        if (!machine.keyboard.empty()) {
            idleReads_ = 0;
            return;
        }
        presentIfDue(machine);
        const double now = page_now_ms();
        if (machine.display.changeCount() != changeAtLastRead_) {
            changeAtLastRead_ = machine.display.changeCount();
            lastChange_ = now;
            idleReads_ = 0;
        }
        // A program waiting for a key polls in a tight loop: while the picture
        // stands still, sleep until a key comes (or a while, the program's
        // clock must go on); while it moves, give the page its turn often.
        if (++idleReads_ > kReadsBeforeIdle) {
            if (machine.display.changeCount() != shownChange_) present(machine);
            page_wait(now - lastChange_ >= kStillAfterMs ? kStillWaitMs : kBusyWaitMs);
            lastTurn_ = page_now_ms();
        } else {
            giveTurnIfDue(machine);
        }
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
        if (scripted_) return giveTurnIfDue(machine);
        const double pace = page_pace() < 0 ? kDefaultPace : page_pace();
        if (pace <= 0) return giveTurnIfDue(machine);
        const double due = lastStep_ + 1000.0 / pace;
        for (;;) {
            takePageKeys(machine);
            presentIfDue(machine);
            const double now = page_now_ms();
            if (now >= due) {
                lastStep_ = now > due + 250 ? now : due;
                return;
            }
            page_wait(static_cast<int>(std::clamp(due - now, 1.0, 16.0)));
            lastTurn_ = page_now_ms();
        }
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

    // Shows the picture as it stands, native size, with the text cursor's place.
    void present(const platform::Machine& machine) {
        const platform::Display& display = machine.display;
        const ScreenImage image = screenImage(display);
        rgba_.resize(image.colours.size() * 4);
        for (std::size_t i = 0; i < image.colours.size(); ++i)
            putRgba(&rgba_[i * 4], platform::rgbOfColour(image.colours[i]));
        const bool cursor = !display.isGraphics() && display.cursorVisible();
        const int cursorRgb = cursor ? static_cast<int>(platform::rgbOfColour(
                                           display.cell(display.cursorRow(), display.cursorColumn()).foreground & 15))
                                     : 0;
        page_present(rgba_.data(), image.width, image.height, cursor, (display.cursorColumn() - 1) * 8,
                     (display.cursorRow() - 1) * 8, cursorRgb);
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
    std::vector<std::uint8_t> rgba_;
    std::uint64_t shownChange_ = ~0ull;
    std::uint64_t changeAtLastRead_ = 0;
    double lastPresent_ = 0, lastTurn_ = 0, lastChange_ = 0, lastStep_ = 0;
    unsigned idleReads_ = 0;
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
// picture through the same sharp scaling, width x height pixels of RGBA
// (the page encodes it as PNG); valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const std::uint8_t* astralux_screenshot_rgba(int width, int height) {
    static std::vector<std::uint8_t> rgba;
    if (!runningMachine || width < 1 || height < 1 || width > 8192 || height > 8192) return nullptr;
    const ScreenImage image = screenImage(runningMachine->display);
    std::vector<std::uint32_t> native(image.colours.size());
    for (std::size_t i = 0; i < native.size(); ++i) native[i] = astralux::platform::rgbOfColour(image.colours[i]);
    const std::vector<std::uint32_t> picture = scaleSharp(native, image.width, image.height, width, height);
    rgba.resize(picture.size() * 4);
    for (std::size_t i = 0; i < picture.size(); ++i) putRgba(&rgba[i * 4], picture[i]);
    return rgba.data();
}

// Called by the page: the screen as text (the page's test waits on it).
extern "C" EMSCRIPTEN_KEEPALIVE const char* astralux_screen_text() {
    static std::string text;
    text = runningMachine ? runningMachine->display.screenText() : std::string();
    return text.c_str();
}
