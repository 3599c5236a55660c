// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Key readers and field editors of the text forms. There is no input buffer:
// a field is typed over in place on the screen and its value is read back
// from the screen when the user leaves it, so whatever is not typed over
// keeps the value shown before.
//
// The programs' copies differ only in the options below; STARSET-style
// fields use the Unfiltered text filter, WholeField read-back and the
// yes/no variants.

#include <string>
#include <string_view>

#include "lib/forms/field_result.h"
#include "lib/platform/machine.h"

namespace astralux::forms {

// Which typed characters the text field editor prints.
enum class TextFilter {
    PrintableToGrave,  // codes 33 ("!") to 96 ("`") after upper-casing
    Unfiltered,        // every character key (the sky views' switch off)
    LettersOnly,       // "A" to "Z" after upper-casing (the sky views' switch on)
};

// How much of a text field is read back.
enum class TextReadBack {
    UpToFirstBlank,    // from the first column to the first blank
    WholeField,        // every column, inner blanks included
};

// How the field being edited is shown.
enum class CursorStyle {
    Text,                  // the adapter's text cursor
    FlickeringUnderline,   // graphics modes: an 8-point underline drawn and cleared while waiting
};

// Yes/no reader variants.
enum class LowerCaseY { Distinct, SameAsUpper };   // "y": result 8 and "y" shown, or taken as "Y"
enum class YesNoDigitKeys { UpDown, Ignored };     // "2"/"8" act as DOWN/UP, or are ignored

struct FieldEditorOptions {
    TextFilter textFilter = TextFilter::PrintableToGrave;
    TextReadBack textReadBack = TextReadBack::UpToFirstBlank;
    CursorStyle cursor = CursorStyle::Text;
    int underlineColour = 1;   // pixel value of the drawn underline
    LowerCaseY lowerCaseY = LowerCaseY::Distinct;
    YesNoDigitKeys yesNoDigitKeys = YesNoDigitKeys::UpDown;
};

// Whether the number field editor edits or only reads the field back.
enum class NumberEdit { Edit, ReadOnly };

struct NumberField {
    float value = 0.0f;
    FieldResult result = FieldResult::None;
    bool leftEdge = false;   // the user backed out past the first digit
};

struct TextField {
    std::string text;        // upper case
    FieldResult result = FieldResult::None;
    bool leftEdge = false;
};

class FieldEditor {
public:
    explicit FieldEditor(platform::Machine& machine, FieldEditorOptions options = {});

    // One position of a number field at the cursor: space/RIGHT keep the
    // character shown, a digit is printed.
    FieldResult readDigitCell();

    // A one-position yes/no answer.
    FieldResult readYesNo(int row, int column);

    // A one-position "+" or "-".
    FieldResult readSign(int row, int column);

    // A number field whose picture is the template ("##.###": every "."
    // is fixed and skipped). The value is the field read back from the screen.
    NumberField editNumber(int row, int column, std::string_view fieldTemplate,
                           NumberEdit edit = NumberEdit::Edit);

    // A sign position followed by a number field on the next column; the
    // number is edited only when the sign reader took a key, and the value is
    // negative when the sign position shows "-".
    NumberField editSignedNumber(int row, int signColumn, std::string_view fieldTemplate);

    // A text field of the given width.
    TextField editText(int row, int column, int fieldLength);

    // The sky views turn their letters-only switch on and off.
    void setTextFilter(TextFilter filter) { options_.textFilter = filter; }
    const FieldEditorOptions& options() const { return options_; }
    bool leftEdge() const { return leftEdge_; }

    // Polls until the keyboard gives a key, showing the cursor at the
    // console's position in the chosen style.
    std::string waitKey();

private:
    platform::Machine& machine_;
    FieldEditorOptions options_;
    bool leftEdge_ = false;
};

}  // namespace astralux::forms
