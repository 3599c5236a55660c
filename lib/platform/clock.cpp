#include "lib/platform/clock.h"

#include <cstdio>

namespace astralux::platform {

std::string Clock::timeString() const {
    const LocalTime t = host_.now();
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour % 100, t.minute % 100, t.second % 100);
    return text;
}

std::string Clock::dateString() const {
    const LocalTime t = host_.now();
    char text[16];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", t.month % 100, t.day % 100, t.year % 10000);
    return text;
}

}  // namespace astralux::platform
