// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The keyboard: a buffer of key codes filled by the host. An extended key is
// two codes, 0 and the scan code. Reads never block; when the buffer is empty
// the host is told (it may deliver the next key, move its clock, or stop).

#include <deque>
#include <string>
#include <string_view>

namespace astralux::platform {

class Machine;
class Console;

class Keyboard {
public:
    explicit Keyboard(Machine& machine) : machine_(machine) {}

    // "", one character, or "\0" + scan code.
    std::string readKey();
    // Polls until a key arrives.
    std::string waitKey();

    // Prompted line input: the prompt, then typed characters echoed until
    // RETURN; BACK SPACE deletes. No question mark is added.
    std::string inputLine(std::string_view prompt);
    // A number: the line converted as the language converts text; a line that
    // is not a number asks again with "?Redo from start".
    double inputNumber(std::string_view prompt);

    // Host side.
    void pushCode(unsigned char code) { codes_.push_back(code); }
    void pushExtended(unsigned char scanCode) { codes_.push_back(0); codes_.push_back(scanCode); }
    void pushText(std::string_view text);
    bool empty() const { return codes_.empty(); }
    void clear() { codes_.clear(); }

private:
    Machine& machine_;
    std::deque<unsigned char> codes_;
};

}  // namespace astralux::platform
