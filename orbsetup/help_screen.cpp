#include "orbsetup/help_screen.h"

#include <array>

#include "lib/suite/key_codes.h"

namespace astralux::orbsetup {

namespace {

constexpr int kNotesColumn = 16;

struct NoteLine {
    int row;
    const char* text;
};

constexpr std::array<NoteLine, 16> kNotes = {{
    {1, "In the next display, please note the following:"},
    {3, "- All numbers must be positive unless stated"},
    {4, "  otherwise, or the field is preceeded by an"},
    {5, "  optional sign such as '+' or '-'"},
    {7, "- RETURN will send you to the next input field"},
    {9, "- BACK SPACE will allow you to correct typing"},
    {10, "  errors, and will send you to the previous"},
    {11, "  input field if you are left justified in the"},
    {12, "  current field"},
    {14, "- ESC will end the input process"},
    {16, "- You will not be allowed to leave an input field"},
    {17, "  unless there is valid data in it"},
    {19, "- To change the default color values, use the UP and"},
    {20, "  DOWN arrow keys in the color option fields"},
    {22, "- To obtain a hardcopy of the RA-DEC output for any"},
    {23, "  object, use a <y> instead of a <Y> for plot options"},
}};

}  // namespace

HelpChoice showHelpScreen(platform::Machine& machine, forms::FieldEditor& editor) {
    platform::Console& console = machine.console;
    console.setColour(7, 0);
    console.clearScreen();
    for (const NoteLine& line : kNotes) console.printAt(line.row, kNotesColumn, line.text);
    console.printAt(25, 2, "(<RETURN> to continue, <L> to load an existing simulation run, <M> for menu)");
    for (;;) {
        const std::string key = editor.waitKey();
        if (key == suite::KEY_RETURN) return HelpChoice::ShowForm;
        if (key == "L" || key == "l") return HelpChoice::LoadRun;
        if (key == "M" || key == "m") return HelpChoice::Menu;
    }
}

}  // namespace astralux::orbsetup
