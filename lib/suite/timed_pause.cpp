#include "lib/suite/timed_pause.h"

#include <string>

namespace astralux::suite {

void timedPause(platform::Machine& machine, int seconds) {
    const std::string now = machine.clock.timeString();
    int target = std::stoi(now.substr(now.size() - 2)) + seconds;
    if (target > 59) target -= 60;
    for (;;) {
        const bool keyRead = !machine.keyboard.readKey().empty();
        const std::string time = machine.clock.timeString();
        if (keyRead || std::stoi(time.substr(time.size() - 2)) == target) return;
    }
}

}  // namespace astralux::suite
