// SPDX-License-Identifier: GPL-2.0-or-later
#include "picview/picview_program.h"

#include <array>
#include <string>

#include "lib/forms/colour_choice.h"
#include "lib/platform/picture_file.h"
#include "lib/suite/key_codes.h"

namespace astralux::picview {

namespace {

// Shows saved picture files one after another on the screen. The help text comes first, then a
// file name and resolution are asked and the file is read straight into the display buffer; a key
// press brings back the help, a failure only the name question, and an empty name leaves the
// program.
constexpr std::array<const char*, 7> kHelpLines = {
    "This program will load a picture file into the video memory.  The",
    "file must have been saved by ORBITS, ORBITS2, NIGHTSKY, or NIGHTSKY2.",
    "After restoring the picture, the program will wait until any key",
    "is pressed and then it will end.  This program is provided so that",
    "you can load a previously saved picture and then use a resident",
    "screen dump utility (not provided in ASTRALUX) to get a copy on",
    "your printer.  Press <RETURN> without a file name to exit.",
};

// Stand-alone: no start-up block, no drive table, no main menu. The picture
// file does not say which mode it was drawn in, so the user says it.
class PicviewProgram : public platform::Program {
public:
    explicit PicviewProgram(platform::Machine& machine) : machine_(machine) {}

    void run() override {
        for (;;) {
            showHelp();
            // The condition does the work, so the body stays empty.
            while (!showOnePicture()) {
            }
        }
    }

private:
    void showHelp() {
        platform::Console& console = machine_.console;
        // A picture shown before may have left a graphics mode, so text mode is selected each
        // time.
        machine_.selectMode(platform::ScreenMode::Text80);
        console.setColour(7, 0);
        console.clearScreen();
        for (const char* line : kHelpLines) console.printLine(line);
        console.printLine();
    }

    // False after a failed load: the next name is asked on the current screen.
    bool showOnePicture() {
        platform::Console& console = machine_.console;
        try {
            const std::string name = machine_.keyboard.inputLine("File name to load (w/o extension) ");
            if (name.empty()) machine_.launcher.exitToSystem(0);
            console.printLine();
            console.print("Medium (M) or High (H) res ? ");
            const std::string key = machine_.keyboard.waitKey();
            // Any other key keeps the mode already in force, which after a failed load can be the
            // one picked for the previous name.
            if (key == "M" || key == "m") {
                machine_.selectMode(platform::ScreenMode::Graphics320);
            } else if (key == "H" || key == "h") {
                forms::chooseForegroundColour(machine_, forms::ForegroundUse::ApplyToHighRes);
            }
            // Has to come before the load, as clearing afterwards would wipe the picture.
            console.clearScreen();
            platform::loadPicture(machine_.files, name + ".PIC", machine_.display.buffer());
            // A bell marks the end of the load without writing over the picture.
            console.print(suite::kBell);
            // The key's value is ignored; it only holds the picture on screen.
            machine_.keyboard.waitKey();
            return true;
        } catch (const platform::Fault&) {
            console.printLine();
            console.print("ERROR:  Picture will not load");
            console.printLine(suite::kBell);
            console.printLine();
            return false;
        }
    }

    // Held by reference, so the machine must outlive this program.
    platform::Machine& machine_;
};

}  // namespace

std::unique_ptr<platform::Program> makePicviewProgram(platform::Machine& machine) {
    return std::make_unique<PicviewProgram>(machine);
}

}  // namespace astralux::picview
