// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/virtual_clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace astralux::host {

namespace ch = std::chrono;

namespace {

// The inverse of localTimeFromMs. The fields are counted as a plain calendar with no zone, so a
// round trip gives the same fields. Nothing is checked here: parse refuses impossible dates before
// they come this far.
std::int64_t msFromLocal(const platform::LocalTime& t) {
    const ch::sys_days day = ch::year_month_day{ch::year{t.year}, ch::month{static_cast<unsigned>(t.month)},
                                                ch::day{static_cast<unsigned>(t.day)}};
    return (static_cast<std::int64_t>(day.time_since_epoch().count()) * 86400 + t.hour * 3600 + t.minute * 60 +
            t.second) * 1000 + t.millisecond;
}

}  // namespace

platform::LocalTime localTimeFromMs(std::int64_t ms) {
    // Rounds down, not towards zero, so that times before 1970 fall on the day before: ms = -1
    // gives day -1 and rest 86399999, which is 1969-12-31 23:59:59.999.
    const std::int64_t days = (ms >= 0 ? ms : ms - 86399999) / 86400000;
    std::int64_t rest = ms - days * 86400000;
    const ch::year_month_day ymd{ch::sys_days{ch::days{days}}};
    platform::LocalTime t;
    t.year = static_cast<int>(ymd.year());
    t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    t.hour = static_cast<int>(rest / 3600000);
    rest %= 3600000;
    t.minute = static_cast<int>(rest / 60000);
    rest %= 60000;
    t.second = static_cast<int>(rest / 1000);
    t.millisecond = static_cast<int>(rest % 1000);
    return t;
}

std::int64_t localNowMs() {
    const auto now = ch::system_clock::now();
    const std::time_t seconds = ch::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto ms = ch::duration_cast<ch::milliseconds>(now.time_since_epoch()).count() % 1000;
    // tm_gmtoff is the seconds east of UTC in force at this moment, summer time included; adding
    // it here lets localTimeFromMs split the sum without knowing a zone.
    return (static_cast<std::int64_t>(seconds) + local.tm_gmtoff) * 1000 + ms;
}

VirtualClock::VirtualClock(platform::LocalTime start) : startMs_(msFromLocal(start)) {}

std::optional<platform::LocalTime> VirtualClock::parse(const std::string& text) {
    platform::LocalTime t;
    char tail = 0;
    // The %c is there to catch trailing text: "2024-05-01 12:00:00Z" converts seven items and a
    // missing field fewer than six, so exactly six means a whole match.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                    &t.second, &tail) != 6)
        return std::nullopt;
    const ch::year_month_day ymd{ch::year{t.year}, ch::month{static_cast<unsigned>(t.month)},
                                 ch::day{static_cast<unsigned>(t.day)}};
    // ok() knows the month lengths and leap years: 2023-02-29 is refused, 2024-02-29 passes.
    if (!ymd.ok() || t.year < 1900 || t.year > 9999 || t.hour > 23 || t.minute > 59 || t.second > 59 || t.hour < 0 ||
        t.minute < 0 || t.second < 0)
        return std::nullopt;
    return t;
}

platform::LocalTime VirtualClock::now() const { return localTimeFromMs(startMs_ + elapsedMs_); }

}  // namespace astralux::host
