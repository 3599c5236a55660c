#include "starset/instructions_screen.h"

namespace astralux::starset {

namespace {

struct InstructionLine {
    int row;
    const char* text;
};

constexpr InstructionLine kLines[] = {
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
};

constexpr int kTextColumn = 16;

}  // namespace

InstructionsChoice showInstructions(platform::Machine& machine) {
    platform::Console& console = machine.console;
    console.setColour(7, 0);
    console.clearScreen();
    for (const InstructionLine& line : kLines) console.printAt(line.row, kTextColumn, line.text);
    console.printAt(25, 18, "(Press <RETURN> to continue, <M> for menu)");
    const std::string key = machine.keyboard.waitKey();
    return key == "M" || key == "m" ? InstructionsChoice::MainMenu : InstructionsChoice::Form;
}

}  // namespace astralux::starset
