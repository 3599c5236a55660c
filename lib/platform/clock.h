// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The machine's clock as the programs read it: "HH:MM:SS" and "MM-DD-YYYY".

#include <string>

#include "lib/platform/host_seam.h"

namespace astralux::platform {

class Clock {
public:
    explicit Clock(HostSeam& host) : host_(host) {}
    std::string timeString() const;
    std::string dateString() const;
    // The number the seconds field of timeString() reads as, without writing
    // the time out (a timed pause asks on every poll).
    int secondsField() const;
    int seconds() const { return host_.now().second; }
    LocalTime now() const { return host_.now(); }

private:
    HostSeam& host_;
};

}  // namespace astralux::platform
