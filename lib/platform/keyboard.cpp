// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/platform/keyboard.h"

#include "lib/platform/key_table.h"
#include "lib/platform/machine.h"
#include "lib/platform/number_format.h"

namespace astralux::platform {

std::string Keyboard::readKey() {
    if (codes_.empty()) {
        machine_.host.keyboardEmpty(machine_);
        if (codes_.empty()) return {};
    }
    std::string key(1, static_cast<char>(codes_.front()));
    codes_.pop_front();
    if (key[0] == '\0' && !codes_.empty()) {
        key.push_back(static_cast<char>(codes_.front()));
        codes_.pop_front();
    }
    return key;
}

void Keyboard::pushText(std::string_view text) {
    for (char c : text) codes_.push_back(static_cast<unsigned char>(c));
}

std::string Keyboard::waitKey() {
    for (;;) {
        std::string key = readKey();
        if (!key.empty()) return key;
    }
}

namespace {

constexpr auto kReturn = static_cast<unsigned char>(keyCodes("RETURN")[0]);
constexpr auto kBackspace = static_cast<unsigned char>(keyCodes("BACKSPACE")[0]);
constexpr auto kEsc = static_cast<unsigned char>(keyCodes("ESC")[0]);

}  // namespace

std::string Keyboard::inputLine(std::string_view prompt) {
    Console& console = machine_.console;
    console.print(prompt);
    const bool cursorWas = machine_.display.cursorVisible();
    console.showCursor(true);
    std::string line;
    for (;;) {
        const std::string key = waitKey();
        if (key.size() != 1) continue;   // extended keys do not edit the line
        const unsigned char c = static_cast<unsigned char>(key[0]);
        if (c == kReturn) break;
        if (c == kBackspace) {
            if (line.empty()) continue;
            line.pop_back();
            int row = console.row(), column = console.column();
            if (column > 1) {
                --column;
            } else if (row > 1) {
                --row;
                column = console.display().columns();
            }
            console.locate(row, column);
            console.print(" ");
            console.locate(row, column);
            continue;
        }
        if (c == kEsc) {
            // Esc clears the line typed so far.
            while (!line.empty()) {
                line.pop_back();
                int row = console.row(), column = console.column();
                if (column > 1) --column;
                console.locate(row, column);
                console.print(" ");
                console.locate(row, column);
            }
            continue;
        }
        if (c < 32 || line.size() >= 254) continue;
        line.push_back(static_cast<char>(c));
        console.print(std::string_view(&key[0], 1));
    }
    console.newLine();
    console.showCursor(cursorWas);
    return line;
}

double Keyboard::inputNumber(std::string_view prompt) {
    for (;;) {
        const std::string line = inputLine(prompt);
        double value = 0;
        std::string trimmed = line;
        while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
        if (trimmed.empty()) return 0;
        if (parseNumber(trimmed, value)) return value;
        machine_.console.printLine("?Redo from start");
    }
}

}  // namespace astralux::platform
