#pragma once
// The key-code table: what the keyboard read gives for each key the programs
// test. Extended keys are code 0 followed by the scan code.

#include <string>

namespace astralux::suite {

inline const std::string KEY_UP("\0H", 2);       // 0, 72
inline const std::string KEY_DOWN("\0P", 2);     // 0, 80
inline const std::string KEY_LEFT("\0K", 2);     // 0, 75
inline const std::string KEY_RIGHT("\0M", 2);    // 0, 77
inline const std::string KEY_RETURN("\r");       // 13
inline const std::string KEY_BACKSPACE("\b");    // 8
inline const std::string KEY_ESC("\x1b");        // 27
inline const std::string BELL("\a");             // 7: printed, not a key
inline const std::string KEY_DEL("\0S", 2);      // 0, 83
inline const std::string KEY_INS("\0R", 2);      // 0, 82
inline const std::string KEY_END("\0O", 2);      // 0, 79 (pad 1)
inline const std::string KEY_PGDN("\0Q", 2);     // 0, 81 (pad 3)
inline const std::string KEY_HOME("\0G", 2);     // 0, 71 (pad 7)
inline const std::string KEY_PGUP("\0I", 2);     // 0, 73 (pad 9)

}  // namespace astralux::suite
