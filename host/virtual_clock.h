// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A clock that moves only when told: the headless host's time of day.

#include <cstdint>
#include <optional>
#include <string>

#include "lib/platform/host_seam.h"

namespace astralux::host {

class VirtualClock {
public:
    explicit VirtualClock(platform::LocalTime start = {});
    // "YYYY-MM-DD HH:MM:SS"; nullopt when malformed or not a real date.
    static std::optional<platform::LocalTime> parse(const std::string& text);

    void advance(std::int64_t milliseconds) { elapsedMs_ += milliseconds; }
    std::int64_t elapsedMs() const { return elapsedMs_; }
    platform::LocalTime now() const;

private:
    std::int64_t startMs_ = 0;    // milliseconds since 1970-01-01 00:00, local
    std::int64_t elapsedMs_ = 0;
};

// Local time from milliseconds since 1970-01-01 00:00 (no zone applied).
platform::LocalTime localTimeFromMs(std::int64_t ms);
// The host's local time now, as milliseconds since 1970-01-01 00:00 local.
std::int64_t localNowMs();

}  // namespace astralux::host
