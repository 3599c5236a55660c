#include "host/headless_host.h"

#include <cmath>

#include "host/snapshot.h"
#include "lib/platform/fault.h"
#include "lib/platform/machine.h"

namespace astralux::host {

HeadlessHost::HeadlessHost(HeadlessOptions options, RunLog& log)
    : options_(std::move(options)), log_(log), clock_(options_.clockStart),
      startedAt_(std::chrono::steady_clock::now()) {}

bool HeadlessHost::timedOut() const {
    const auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_).count();
    return elapsed > options_.timeoutSeconds;
}

void HeadlessHost::stop(int exitCode) { throw platform::HostStopSignal{exitCode}; }

void HeadlessHost::snapshot(const std::string& name, const platform::Machine& machine) {
    log_.event("SNAP " + name);
    if (!options_.snapPrefix.empty()) writeSnapshot(options_.snapPrefix, name, machine.display);
    if (observer_) observer_(name, machine);
}

bool HeadlessHost::screenShows(const platform::Machine& machine, const std::string& text) {
    if (machine.display.changeCount() != screenSeenAt_) {
        screenText_ = machine.display.screenText();
        screenSeenAt_ = machine.display.changeCount();
    }
    return screenText_.find(text) != std::string::npos;
}

void HeadlessHost::heartbeat(platform::Machine&) {
    if ((++heartbeats_ & 1023) == 0 && timedOut()) stop(3);
}

void HeadlessHost::keyboardEmpty(platform::Machine& machine) {
    if ((++heartbeats_ & 255) == 0 && timedOut()) stop(3);
    // One empty read between two keys, so a program that empties the keyboard
    // before it asks does not swallow the keys that follow.
    if (keyJustDelivered_) {
        keyJustDelivered_ = false;
        clock_.advance(kEmptyReadMs);
        return;
    }
    while (next_ < options_.script.size()) {
        const ScriptItem& item = options_.script[next_];
        switch (item.kind) {
        case ScriptItem::Kind::Snap:
            snapshot(item.text, machine);
            ++next_;
            continue;
        case ScriptItem::Kind::Wait:
            if (!waiting_) {
                waiting_ = true;
                waitEndMs_ = clock_.elapsedMs() + static_cast<std::int64_t>(std::llround(item.seconds * 1000));
            }
            if (clock_.elapsedMs() >= waitEndMs_) {
                waiting_ = false;
                ++next_;
                continue;
            }
            clock_.advance(kEmptyReadMs);
            return;
        case ScriptItem::Kind::Until:
            if (!waiting_) {
                waiting_ = true;
                untilStartMs_ = clock_.elapsedMs();
            }
            if (screenShows(machine, item.text)) {
                waiting_ = false;
                ++next_;
                continue;
            }
            if (clock_.elapsedMs() - untilStartMs_ > kUntilLimitSeconds * 1000LL) stop(4);
            clock_.advance(kEmptyReadMs);
            return;
        case ScriptItem::Kind::Key:
            for (char c : item.codes) machine.keyboard.pushCode(static_cast<unsigned char>(c));
            ++next_;
            keyJustDelivered_ = true;
            return;
        }
    }
    stop(0);
}

}  // namespace astralux::host
