// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/platform/clock.h"

#include <cstdio>

namespace astralux::platform {

namespace {

// Writes the host's local time as fixed-width text and gives the seconds field as a number. The
// Clock methods keep no time of their own: they ask host_ anew, so two calls in a row can fall on
// different seconds.
void putTwoDigits(char* at, int value) {
    // Needs a value from 0 to 99, which the callers' % 100 ensures; 7 gives '0' and '7'.
    at[0] = static_cast<char>('0' + value / 10);
    at[1] = static_cast<char>('0' + value % 10);
}

}  // namespace

std::string Clock::timeString() const {
    const LocalTime t = host_.now();
    // Polled in every timed pause: written digit by digit.
    if (t.hour >= 0 && t.minute >= 0 && t.second >= 0) {
        std::string text = "00:00:00";
        putTwoDigits(&text[0], t.hour % 100);
        putTwoDigits(&text[3], t.minute % 100);
        putTwoDigits(&text[6], t.second % 100);
        return text;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour % 100, t.minute % 100, t.second % 100);
    return text;
}

int Clock::secondsField() const {
    const int second = host_.now().second;
    // The same % 100 as in timeString, so 105 reads as 5 in both.
    if (second >= 0) return second % 100;
    const std::string text = timeString();
    const std::size_t n = text.size();
    return (text[n - 2] - '0') * 10 + (text[n - 1] - '0');
}

std::string Clock::dateString() const {
    const LocalTime t = host_.now();
    char text[16];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", t.month % 100, t.day % 100, t.year % 10000);
    return text;
}

}  // namespace astralux::platform
