// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A headless run of one program that ends where the program hands over: the
// launch is logged ("LAUNCH name") but the next program is not started.

#include "host/headless_session.h"

namespace astralux::testing {

using SingleProgramSetup = host::SessionSetup;

class SingleProgramSession : public host::HeadlessSession {
public:
    explicit SingleProgramSession(SingleProgramSetup setup) : HeadlessSession(stoppingAtLaunch(std::move(setup))) {}
    std::int64_t elapsedMs() { return clock().elapsedMs(); }

private:
    static SingleProgramSetup stoppingAtLaunch(SingleProgramSetup setup) {
        setup.stopAtFirstLaunch = true;
        return setup;
    }
};

}  // namespace astralux::testing
