// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/forms/field_editor.h"

#include "lib/platform/code_page.h"
#include "lib/platform/number_format.h"
#include "lib/suite/key_codes.h"

namespace astralux::forms {

using namespace astralux::suite;

namespace {

// The code page's accented letters too, as the machine's names compare.
char upperLetter(char c) { return static_cast<char>(platform::upperCaseCode(static_cast<std::uint8_t>(c))); }

}  // namespace

// Reads keys one at a time, prints the accepted ones straight into the screen cells of a field and
// takes the value from those cells afterwards. The one-position readers turn a key into a
// FieldResult; the number editor runs the digit reader over its template, and the signed editor
// puts the sign reader in front of it. All of them wait through waitKey, which also draws the
// cursor. The leftEdge_ flag is shared between calls, so it describes the latest reader that set
// it.
FieldEditor::FieldEditor(platform::Machine& machine, FieldEditorOptions options)
    : machine_(machine), options_(options) {}

std::string FieldEditor::waitKey() {
    platform::Console& console = machine_.console;
    const bool drawn = options_.cursor == CursorStyle::FlickeringUnderline && machine_.display.isGraphics();
    if (!drawn) return machine_.keyboard.waitKey();
    // The underline sits on the point row just below the cell; under the last
    // row that is off the screen, and the drawing clips it away.
    const int x0 = 8 * (console.column() - 1);
    // Cells are 8 points square and rows count from 1: row 3 fills point rows 16 to 23, so its
    // underline is at y 24.
    const int y = 8 * console.row();
    for (;;) {
        for (int x = x0; x < x0 + 8; ++x) machine_.display.setPoint(x, y, options_.underlineColour);
        std::string key = machine_.keyboard.readKey();
        // Cleared before the key is tested, so no underline is left behind when the key is
        // returned. The points become 0 whatever they showed before.
        for (int x = x0; x < x0 + 8; ++x) machine_.display.setPoint(x, y, 0);
        if (!key.empty()) return key;
    }
}

FieldResult FieldEditor::readDigitCell() {
    platform::Console& console = machine_.console;
    leftEdge_ = false;
    for (;;) {
        const std::string key = waitKey();
        // Nothing is printed and the cursor does not move; editNumber places it for the next cell.
        if (key == " " || key == kKeyRight) return FieldResult::Accepted;
        if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') {
            console.print(key);
            return FieldResult::Accepted;
        }
        if (isBack(key)) {
            // Set for a step back from any cell. The next call resets it, so after a number field
            // it stays true only when the step back ended the field.
            leftEdge_ = true;
            return FieldResult::Back;
        }
        if (key == kKeyReturn) return FieldResult::Next;
        if (key == kKeyEsc) return FieldResult::End;
    }
}

FieldResult FieldEditor::readYesNo(int row, int column) {
    platform::Console& console = machine_.console;
    console.locate(row, column);
    leftEdge_ = false;
    const bool digitsMove = options_.yesNoDigitKeys == YesNoDigitKeys::UpDown;
    for (;;) {
        const std::string key = waitKey();
        if (isBack(key)) {
            leftEdge_ = true;
            return FieldResult::Back;
        }
        // Space and RIGHT mean Next here, although the digit and sign readers return Accepted for
        // them: in this reader Accepted stands for "Y". The answer on show is left as it is.
        if (key == kKeyReturn || key == " " || key == kKeyRight) return FieldResult::Next;
        if (key == "Y" || (key == "y" && options_.lowerCaseY == LowerCaseY::SameAsUpper)) {
            console.printAt(row, column, "Y");
            // Printing moves the cursor on, so it is put back on the answer cell.
            console.locate(row, column);
            return FieldResult::Accepted;
        }
        // Reached only with LowerCaseY::Distinct; the other setting has already taken "y" as "Y"
        // above.
        if (key == "y") {
            console.printAt(row, column, "y");
            console.locate(row, column);
            return FieldResult::LowerCaseYes;
        }
        if (key == "N" || key == "n") {
            console.printAt(row, column, "N");
            return FieldResult::No;
        }
        if (key == kKeyEsc) return FieldResult::End;
        // The arrow keys work under both settings; only the digits depend on the option.
        if (key == kKeyDown || (digitsMove && key == "2")) return FieldResult::Down;
        if (key == kKeyUp || (digitsMove && key == "8")) return FieldResult::Up;
    }
}

FieldResult FieldEditor::readSign(int row, int column) {
    platform::Console& console = machine_.console;
    console.locate(row, column);
    for (;;) {
        const std::string key = waitKey();
        // Keeping the sign on show counts as Accepted, which lets editSignedNumber go on to the
        // digits. RETURN gives Next and leaves the digits unedited.
        if (key == " " || key == kKeyRight) return FieldResult::Accepted;
        if (key == "+" || key == "-") {
            console.printAt(row, column, key);
            return FieldResult::Accepted;
        }
        if (isBack(key)) return FieldResult::Back;
        if (key == kKeyReturn) return FieldResult::Next;
        if (key == kKeyEsc) return FieldResult::End;
    }
}

// Positions count from 1, so position p sits at column + p - 1. In "##.###" the cursor visits 1,
// 2, 4, 5 and 6. Whatever ends the editing, even ESC, the value is read from the screen; in
// ReadOnly mode the result stays None.
NumberField FieldEditor::editNumber(int row, int column, std::string_view fieldTemplate, NumberEdit edit) {
    platform::Console& console = machine_.console;
    const int width = static_cast<int>(fieldTemplate.size());
    const auto fixedAt = [&](int position) { return fieldTemplate[static_cast<std::size_t>(position - 1)] == '.'; };
    FieldResult result = FieldResult::None;

    if (edit == NumberEdit::Edit) {
        int position = 0;
        bool advance = true;
        for (;;) {
            if (advance) {
                do {
                    // The width test has to come first, because fixedAt indexes the template
                    // without a check of its own.
                    ++position;
                } while (position <= width && fixedAt(position));
                // A full field ends at once: a key typed past its end stays
                // waiting and goes to whatever reads next.
                if (position > width) break;
            }
            // Needed for every cell: a skipped character, a fixed point or a step back leaves the
            // cursor somewhere else.
            console.locate(row, column + position - 1);
            result = readDigitCell();
            if (result == FieldResult::Accepted) {
                advance = true;
                continue;
            }
            if (result != FieldResult::Back) break;
            do {
                // Steps back over fixed points too, from position 4 to 2 in "##.###". Nothing is
                // erased on the way.
                --position;
            } while (position >= 1 && fixedAt(position));
            if (position < 1) {
                leftEdge_ = true;
                break;
            }
            // The position is already the one to read next; advancing would undo the step back.
            advance = false;
        }
    }

    NumberField field;
    // The ordinary conversion skips blanks inside the number too, so "1 2"
    // (a digit skipped with space over a blank) reads back as 12.
    field.value = static_cast<float>(platform::numberFromText(console.textAt(row, column, width)));
    field.result = result;
    field.leftEdge = leftEdge_;
    return field;
}

NumberField FieldEditor::editSignedNumber(int row, int signColumn, std::string_view fieldTemplate) {
    const FieldResult sign = readSign(row, signColumn);
    const NumberEdit edit = sign == FieldResult::Accepted ? NumberEdit::Edit : NumberEdit::ReadOnly;
    NumberField field = editNumber(row, signColumn + 1, fieldTemplate, edit);
    // editNumber reports None when it only reads, so the key that left the sign position is passed
    // on instead.
    if (edit == NumberEdit::ReadOnly) field.result = sign;
    // The sign is read from the screen, so a "-" that was there before still counts. The number
    // starts one column later and never includes it: "-" followed by "12.5" gives -12.5.
    if (machine_.console.charAt(row, signColumn) == '-') field.value = -field.value;
    return field;
}

TextField FieldEditor::editText(int row, int column, int fieldLength) {
    platform::Console& console = machine_.console;
    console.showCursor(true);
    const int pastEnd = column + fieldLength;
    int at = column;
    FieldResult result = FieldResult::None;
    while (at < pastEnd) {
        console.locate(row, at);
        const std::string key = waitKey();
        // Provisional: the leaving keys replace it below. A field typed to its end finishes with
        // Accepted, and one of length 0 never gets here and reports None.
        result = FieldResult::Accepted;
        leftEdge_ = false;
        if (key == " ") {
            // A space blanks the cell here, whereas in a number field it keeps the digit.
            console.print(" ");
            ++at;
        } else if (key == kKeyRight) {
            const std::uint8_t shown = console.charAt(row, at);
            // The character is printed over itself. Code 0 is not printed, but the field still
            // moves on a column.
            if (shown != 0) console.print(std::string(1, static_cast<char>(shown)));
            ++at;
        } else if (isBack(key)) {
            result = FieldResult::Back;
            leftEdge_ = true;
            --at;
            if (at < column) break;
        } else if (key == kKeyReturn) {
            result = FieldResult::Next;
            break;
        } else if (key == kKeyEsc) {
            result = FieldResult::End;
            break;
        } else if (key.size() == 1) {
            // Upper-casing comes before the filter, so "a" is tested as 65 and passes 33 to 96,
            // while "{" (123) does not.
            const char c = upperLetter(key[0]);
            // A plain char may be signed, which would make codes above 127 negative in the range
            // test.
            const auto code = static_cast<unsigned char>(c);
            bool shown = false;
            switch (options_.textFilter) {
            case TextFilter::PrintableToGrave: shown = code >= 33 && code <= 96; break;
            case TextFilter::LettersOnly: shown = c >= 'A' && c <= 'Z'; break;
            // The bell and the line feed are printed too: they ring or move the
            // cursor, and the field goes on one column further all the same.
            case TextFilter::Unfiltered: shown = true; break;
            }
            if (shown) {
                console.print(std::string(1, c));
                ++at;
            }
        }
    }

    TextField field;
    // The read-back runs after ESC and BACK SPACE as well. With "AB CD" in a field of 6,
    // UpToFirstBlank gives "AB" and WholeField gives "AB CD" plus a trailing blank.
    for (int k = 0; k < fieldLength; ++k) {
        const std::uint8_t shown = console.charAt(row, column + k);
        const bool blank = shown == ' ' || shown == 0;
        if (blank && options_.textReadBack == TextReadBack::UpToFirstBlank) break;
        field.text.push_back(blank ? ' ' : static_cast<char>(shown));
    }
    field.result = result;
    field.leftEdge = leftEdge_;
    return field;
}

}  // namespace astralux::forms
