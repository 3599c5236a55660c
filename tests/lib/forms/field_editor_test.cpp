// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/forms/field_editor.h"

#include <gtest/gtest.h>

#include <cstring>

#include "lib/forms/message_line.h"
#include "tests/lib/forms/scripted_machine.h"

namespace astralux::forms {
namespace {

using testing::ScriptedMachine;

// Drives the field editor with scripted keys and checks three things afterwards: the cells on the
// screen, the value or text handed back, and the result that says how the field was left. The
// usual order is to build a ScriptedMachine from the key script, print the old field contents,
// then call the editor inside run(). The printing has to come first, because the editor starts
// from what the screen shows. run() gives false when the script runs out before the routine
// returns, so a routine that waits for one key too many fails its test. The last tests do the same
// for the message line.
constexpr int kRow = 5;
constexpr int kColumn = 10;

struct NumberCase {
    const char* what;
    const char* shown;        // the field before editing
    const char* fieldTemplate;
    const char* keys;
    const char* after;        // the field after editing
    float value;
    FieldResult result;
    bool leftEdge;
};

TEST(NumberField, KeySequences) {
    // Typed digits replace cells in place, and cells not reached keep theirs. For
    // "123{BACKSPACE}{BACKSPACE}9" on "00.000": 1, 2 and 3 give "12.300" with the cursor on the
    // cell after the 3. The first back space goes to the 3, the second passes over the point to
    // the 2, and 9 replaces it, giving "19.300". Filling the last cell ends the field as Accepted
    // without a return; a back space on the first cell leaves it as Back with leftEdge set.
    const NumberCase cases[] = {
        {"typing overwrites, the rest stays", "12", "##", "5{RETURN}", "52", 52.0f, FieldResult::Next, false},
        {"a leading zero", "12", "##", "05", "05", 5.0f, FieldResult::Accepted, false},
        {"the point is skipped", "00.000", "##.###", "123{RETURN}", "12.300", 12.3f, FieldResult::Next, false},
        {"five digit keys fill the field", "00.000", "##.###", "98765", "98.765", 98.765f, FieldResult::Accepted,
         false},
        {"back space at the first digit", "12", "##", "{BACKSPACE}", "12", 12.0f, FieldResult::Back, true},
        {"left arrow at the first digit", "12", "##", "{LEFT}", "12", 12.0f, FieldResult::Back, true},
        {"back space moves over the point", "00.000", "##.###", "123{BACKSPACE}{BACKSPACE}9{RETURN}", "19.300",
         19.3f, FieldResult::Next, false},
        {"back space then out at the left", "34", "##", "5{BACKSPACE}{BACKSPACE}", "54", 54.0f, FieldResult::Back,
         true},
        {"space keeps a digit", "12", "##", " 7", "17", 17.0f, FieldResult::Accepted, false},
        {"right arrow keeps a digit", "12", "##", "{RIGHT}{RETURN}", "12", 12.0f, FieldResult::Next, false},
        {"home, end and letters are ignored", "12", "##", "{HOME}{END}{PGUP}{DEL}x5{RETURN}", "52", 52.0f,
         FieldResult::Next, false},
        {"up and down are ignored", "12", "##", "{UP}{DOWN}3{ESC}", "32", 32.0f, FieldResult::End, false},
        {"escape", "12", "##", "{ESC}", "12", 12.0f, FieldResult::End, false},
        {"reading stops at a non-number", "12-4", "####", "{RETURN}", "12-4", 12.0f, FieldResult::Next, false},
    };
    for (const NumberCase& c : cases) {
        ScriptedMachine s(c.keys);
        FieldEditor editor(s.machine());
        // The old contents are part of the input: with "12" on the screen and only a 5 typed, the
        // 2 that makes 52 comes from here.
        s.machine().console.printAt(kRow, kColumn, c.shown);
        NumberField field;
        // ASSERT leaves the whole test at the first case whose script runs dry, since the field
        // would then hold no result; the EXPECT checks below let the remaining cases go on.
        ASSERT_TRUE(s.run([&] { field = editor.editNumber(kRow, kColumn, c.fieldTemplate); })) << c.what;
        // Compares just as many cells as `after` is long, so cells to the right of the field are
        // not looked at.
        EXPECT_EQ(s.machine().console.textAt(kRow, kColumn, static_cast<int>(std::strlen(c.after))), c.after)
            << c.what;
        // Values such as 12.3 and 98.765 have no exact float form, hence the comparison with a
        // small tolerance.
        EXPECT_FLOAT_EQ(field.value, c.value) << c.what;
        EXPECT_EQ(field.result, c.result) << c.what;
        EXPECT_EQ(field.leftEdge, c.leftEdge) << c.what;
    }
}

TEST(NumberField, FilledFieldLeavesTheNextKeyUnread) {
    // Two keys more than the five digit places of "##.###". The field is full after 98765 and has
    // to return at once, without reading ahead.
    ScriptedMachine s("9876543");
    FieldEditor editor(s.machine());
    s.machine().console.printAt(kRow, kColumn, "00.000");
    std::string next;
    ASSERT_TRUE(s.run([&] {
        editor.editNumber(kRow, kColumn, "##.###");
        next = editor.waitKey();
    }));
    // Getting the 4, the sixth key, shows that the editor neither swallowed it nor skipped past
    // it.
    EXPECT_EQ(next, "4");
}

TEST(NumberField, ReadOnlyReadsTheScreenWithoutAKey) {
    // With an empty script, a read-only call that waited for a key would make run() return false.
    ScriptedMachine s("");
    FieldEditor editor(s.machine());
    s.machine().console.printAt(kRow, kColumn, "1234.5");
    NumberField field;
    ASSERT_TRUE(s.run([&] { field = editor.editNumber(kRow, kColumn, "####.#", NumberEdit::ReadOnly); }));
    EXPECT_FLOAT_EQ(field.value, 1234.5f);
}

struct SignedCase {
    const char* what;
    const char* shown;   // sign and digits
    const char* keys;
    const char* after;
    float value;
    FieldResult result;
};

// The sign has a cell of its own in front of the digits, and the template passed in describes the
// digits alone. Leaving at the sign skips the digit part, yet the value is still made from both
// parts.
TEST(SignedNumber, SignThenDigits) {
    // "+3{RETURN}" on "-45" turns the sign to plus, puts 3 over the 4 and keeps the 5, giving +35.
    // In " 12" the space steps over the minus, then 1 and 2 fill the digits, so the field ends as
    // Accepted with -12.
    const SignedCase cases[] = {
        {"minus typed, digits kept", "+45", "-{RETURN}", "-45", -45.0f, FieldResult::Next},
        {"plus typed over minus", "-45", "+3{RETURN}", "+35", 35.0f, FieldResult::Next},
        {"space keeps the sign, digits edited", "-45", " 12", "-12", -12.0f, FieldResult::Accepted},
        {"return skips the digits", "-45", "{RETURN}", "-45", -45.0f, FieldResult::Next},
        {"back space leaves at the sign", "-45", "{BACKSPACE}", "-45", -45.0f, FieldResult::Back},
        {"escape at the sign", "+45", "{ESC}", "+45", 45.0f, FieldResult::End},
        {"other keys at the sign are ignored", "+45", "x{HOME}-{RETURN}", "-45", -45.0f, FieldResult::Next},
    };
    for (const SignedCase& c : cases) {
        ScriptedMachine s(c.keys);
        FieldEditor editor(s.machine());
        s.machine().console.printAt(kRow, kColumn, c.shown);
        NumberField field;
        ASSERT_TRUE(s.run([&] { field = editor.editSignedNumber(kRow, kColumn, "##"); })) << c.what;
        // Three cells: the sign and the two digits of "##".
        EXPECT_EQ(s.machine().console.textAt(kRow, kColumn, 3), c.after) << c.what;
        EXPECT_FLOAT_EQ(field.value, c.value) << c.what;
        EXPECT_EQ(field.result, c.result) << c.what;
    }
}

// A `shown` of '?' means the answer cell kept the mark printed before the call, so the key that
// ended the reading printed nothing.
struct YesNoCase {
    const char* keys;
    FieldResult result;
    char shown;
    bool leftEdge;
};

TEST(YesNoReader, Keys) {
    // With the default options a small y has its own result and stays small on the screen, while a
    // small n is shown as N and gives the same result as a capital one. The digits 2 and 8 act as
    // the down and up arrows, but 7 is ignored. Ignored keys leave the reader waiting, so those
    // scripts need a further key that ends it.
    const YesNoCase cases[] = {
        {"Y", FieldResult::Accepted, 'Y', false},
        {"y", FieldResult::LowerCaseYes, 'y', false},
        {"xn", FieldResult::No, 'N', false},
        {"N", FieldResult::No, 'N', false},
        {"{RETURN}", FieldResult::Next, '?', false},
        {" ", FieldResult::Next, '?', false},
        {"{RIGHT}", FieldResult::Next, '?', false},
        {"{BACKSPACE}", FieldResult::Back, '?', true},
        {"{LEFT}", FieldResult::Back, '?', true},
        {"{ESC}", FieldResult::End, '?', false},
        {"{DOWN}", FieldResult::Down, '?', false},
        {"2", FieldResult::Down, '?', false},
        {"{UP}", FieldResult::Up, '?', false},
        {"8", FieldResult::Up, '?', false},
        {"{HOME}{END}{PGDN}{INS}x7Y", FieldResult::Accepted, 'Y', false},
    };
    for (const YesNoCase& c : cases) {
        ScriptedMachine s(c.keys);
        FieldEditor editor(s.machine());
        s.machine().console.printAt(kRow, kColumn, "?");
        FieldResult result = FieldResult::None;
        ASSERT_TRUE(s.run([&] { result = editor.readYesNo(kRow, kColumn); })) << c.keys;
        EXPECT_EQ(result, c.result) << c.keys;
        EXPECT_EQ(s.machine().console.charAt(kRow, kColumn), c.shown) << c.keys;
        // readYesNo returns just the result, so the left-edge flag is asked of the editor
        // afterwards.
        EXPECT_EQ(editor.leftEdge(), c.leftEdge) << c.keys;
    }
}

// The same keys as above under other options: y now counts as a capital Y and is shown as one, and
// 2 and 8 no longer leave the field, so it takes the return to end it.
TEST(YesNoReader, FormVariantTakesLowerCaseYAndIgnoresDigits) {
    FieldEditorOptions options;
    options.lowerCaseY = LowerCaseY::SameAsUpper;
    options.yesNoDigitKeys = YesNoDigitKeys::Ignored;
    const YesNoCase cases[] = {
        {"y", FieldResult::Accepted, 'Y', false},
        {"28{RETURN}", FieldResult::Next, '?', false},
    };
    for (const YesNoCase& c : cases) {
        ScriptedMachine s(c.keys);
        FieldEditor editor(s.machine(), options);
        s.machine().console.printAt(kRow, kColumn, "?");
        FieldResult result = FieldResult::None;
        ASSERT_TRUE(s.run([&] { result = editor.readYesNo(kRow, kColumn); })) << c.keys;
        EXPECT_EQ(result, c.result) << c.keys;
        EXPECT_EQ(s.machine().console.charAt(kRow, kColumn), c.shown) << c.keys;
    }
}

// `text` is what the editor returns and `after` is what the screen shows. They are kept apart
// because reading back up to the first blank can return less than is displayed.
struct TextCase {
    const char* what;
    TextFilter filter;
    TextReadBack readBack;
    const char* shown;
    int length;
    const char* keys;
    const char* text;
    const char* after;
    FieldResult result;
    bool leftEdge;
};

TEST(TextField, KeySequences) {
    constexpr auto kOrb = TextFilter::PrintableToGrave;
    constexpr auto kFirst = TextReadBack::UpToFirstBlank;
    // "ab cd" shows AB CD but returns AB when read up to the first blank; read as a whole field of
    // 6 it returns "AB CD " with the unused cell as a blank. Back space moves without erasing:
    // after ABC two of them reach the B, and x gives AXC. In the scripts {{} and {}} stand for
    // typed braces, which the first filter drops and the unfiltered field accepts.
    const TextCase cases[] = {
        {"lower case made upper", kOrb, kFirst, "", 15, "halley{RETURN}", "HALLEY", "HALLEY", FieldResult::Next,
         false},
        {"braces and tilde ignored", kOrb, kFirst, "", 15, "h{{}al~le{}}y{RETURN}", "HALLEY", "HALLEY",
         FieldResult::Next, false},
        {"inner blank cuts the text", kOrb, kFirst, "", 15, "ab cd{RETURN}", "AB", "AB CD", FieldResult::Next,
         false},
        {"right keeps what is shown", kOrb, kFirst, "MARS", 7, "{RIGHT}{RIGHT}x{RETURN}", "MAXS", "MAXS",
         FieldResult::Next, false},
        {"back space erases nothing", kOrb, kFirst, "", 7, "abc{BACKSPACE}{BACKSPACE}x{RETURN}", "AXC", "AXC",
         FieldResult::Next, false},
        {"back space at the first column", kOrb, kFirst, "MARS", 7, "{BACKSPACE}", "MARS", "MARS",
         FieldResult::Back, true},
        {"the end of the field ends it", kOrb, kFirst, "", 3, "abc", "ABC", "ABC", FieldResult::Accepted, false},
        {"home and end ignored", kOrb, kFirst, "", 7, "{HOME}a{END}b{ESC}", "AB", "AB", FieldResult::End, false},
        {"letters only", TextFilter::LettersOnly, kFirst, "", 7, "a1-b{RETURN}", "AB", "AB", FieldResult::Next,
         false},
        {"unfiltered takes every character", TextFilter::Unfiltered, kFirst, "", 7, "a{{}1~{RETURN}", "A{1~",
         "A{1~", FieldResult::Next, false},
        {"whole field read back", TextFilter::Unfiltered, TextReadBack::WholeField, "", 6, "ab cd{RETURN}",
         "AB CD ", "AB CD ", FieldResult::Next, false},
        {"the code page's letters made upper", TextFilter::Unfiltered, kFirst, "", 7, "märz{RETURN}", "M\x8e" "RZ",
         "M\x8e" "RZ", FieldResult::Next, false},
    };
    for (const TextCase& c : cases) {
        ScriptedMachine s(c.keys);
        FieldEditorOptions options;
        options.textFilter = c.filter;
        options.textReadBack = c.readBack;
        FieldEditor editor(s.machine(), options);
        s.machine().console.printAt(kRow, kColumn, c.shown);
        TextField field;
        ASSERT_TRUE(s.run([&] { field = editor.editText(kRow, kColumn, c.length); })) << c.what;
        EXPECT_EQ(field.text, c.text) << c.what;
        EXPECT_EQ(s.machine().console.textAt(kRow, kColumn, static_cast<int>(std::strlen(c.after))), c.after)
            << c.what;
        EXPECT_EQ(field.result, c.result) << c.what;
        EXPECT_EQ(field.leftEdge, c.leftEdge) << c.what;
    }
}

TEST(Cursor, FlickeringUnderlineIsDrawnBelowTheCellAndCleared) {
    FieldEditorOptions options;
    options.cursor = CursorStyle::FlickeringUnderline;
    // The snapshot comes before the Y, so it catches the editor while it is still waiting and the
    // underline is up.
    ScriptedMachine s("{WAIT 1}{SNAP waiting}Y");
    FieldEditor editor(s.machine(), options);
    s.machine().selectMode(platform::ScreenMode::Graphics640);
    std::vector<int> litWhileWaiting;
    s.onSnap = [&](const std::string&, const platform::Machine& m) {
        // Looks one point beyond the cell on both sides, x 31 and x 40, so the expected list
        // starts and ends with 0 and a line that is too wide would show.
        for (int x = 31; x < 41; ++x) litWhileWaiting.push_back(m.display.point(x, 24));
    };
    FieldResult result = FieldResult::None;
    // Row 3, column 5: the cell is points x 32-39, y 16-23; the line is y 24.
    ASSERT_TRUE(s.run([&] { result = editor.readYesNo(3, 5); }));
    EXPECT_EQ(litWhileWaiting, (std::vector<int>{0, 1, 1, 1, 1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(result, FieldResult::Accepted);
    EXPECT_EQ(s.machine().console.charAt(3, 5), 'Y');
    // Once the key is taken the line must be gone, or it would stay behind in the picture beneath
    // the answer.
    for (int x = 32; x < 40; ++x) EXPECT_EQ(s.machine().display.point(x, 24), 0) << x;
}

TEST(Cursor, FlickeringUnderlineUnderTheLastRowIsOffTheScreen) {
    FieldEditorOptions options;
    options.cursor = CursorStyle::FlickeringUnderline;
    ScriptedMachine s("{WAIT 1}{SNAP waiting}Y");
    FieldEditor editor(s.machine(), options);
    s.machine().selectMode(platform::ScreenMode::Graphics640);
    // Starts at -1 so that a snapshot that was not taken cannot pass for one that found no lit
    // points.
    int litWhileWaiting = -1;
    s.onSnap = [&](const std::string&, const platform::Machine& m) {
        litWhileWaiting = 0;
        // Row 25 covers y 192 to 199, the last lines of the picture. The sum over the cell has to
        // stay 0, so the line may not be moved up into the cell either.
        for (int y = 192; y < 200; ++y)
            for (int x = 32; x < 40; ++x) litWhileWaiting += m.display.point(x, y);
    };
    FieldResult result = FieldResult::None;
    ASSERT_TRUE(s.run([&] { result = editor.readYesNo(25, 5); }));
    EXPECT_EQ(litWhileWaiting, 0) << "the line would be y 200, below the picture";
    EXPECT_EQ(result, FieldResult::Accepted);
    EXPECT_EQ(s.machine().console.charAt(25, 5), 'Y');
}

TEST(TextField, UnfilteredPrintsTheBellAndTheLineFeedToo) {
    // Neither leaves a character in the field; each moves the field on a column.
    ScriptedMachine s("{RETURN}");
    // Puts the codes straight into the keyboard. They are read ahead of the scripted return: a
    // becomes A over the M, the bell passes the A, the line feed passes the R, and b becomes B
    // over the S, which gives AARB.
    for (char code : std::string("a\a\nb")) s.machine().keyboard.pushCode(static_cast<unsigned char>(code));
    FieldEditorOptions options;
    options.textFilter = TextFilter::Unfiltered;
    FieldEditor editor(s.machine(), options);
    s.machine().console.printAt(kRow, kColumn, "MARS");
    TextField field;
    ASSERT_TRUE(s.run([&] { field = editor.editText(kRow, kColumn, 7); }));
    EXPECT_EQ(s.machine().console.textAt(kRow, kColumn, 4), "AARB");
    EXPECT_EQ(field.text, "AARB");
    EXPECT_EQ(field.result, FieldResult::Next);
    EXPECT_EQ(s.bells(), 1);
}

TEST(MessageLine, ShowsOnRow25ThenClears) {
    ScriptedMachine s("{WAIT 1}{SNAP shown}{WAIT 10}");
    // Fills the row with marks so that both the extent of the message and the extent of the later
    // clearing can be seen.
    s.machine().console.printAt(25, 1, std::string(80, '#'));
    ASSERT_TRUE(s.run([&] { showMessageLine(s.machine(), "ERROR - - - NO SUCH PLANET ==> ZZZ"); }));
    // The message is 34 characters long, so the two marks after it show that the rest of the row
    // is left alone while it is displayed.
    EXPECT_EQ(s.snapRow("shown", 25).substr(0, 36), "ERROR - - - NO SUCH PLANET ==> ZZZ##");
    // Clearing covers columns 1 to 79; the mark in column 80 stays.
    EXPECT_EQ(s.row(25), std::string(79, ' ') + "#");
    EXPECT_EQ(s.bells(), 1);
    EXPECT_GE(s.elapsedMs(), 3000);
    EXPECT_LE(s.elapsedMs(), 4100);
}

TEST(MessageLine, AKeyEndsThePauseAndIsDiscarded) {
    // The x arrives during the pause and the Y after it, so the two keys can be told apart by
    // which one waitKey returns.
    ScriptedMachine s("{WAIT 1}x{WAIT 1}Y");
    FieldEditor editor(s.machine());
    std::string next;
    ASSERT_TRUE(s.run([&] {
        showMessageLine(s.machine(), "HELLO");
        next = editor.waitKey();
    }));
    EXPECT_EQ(next, "Y");
    // Below the 3000 ms that the uninterrupted pause takes at least, so the x must have cut it
    // short.
    EXPECT_LT(s.elapsedMs(), 2500);
}

}  // namespace
}  // namespace astralux::forms
