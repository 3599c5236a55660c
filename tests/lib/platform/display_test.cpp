// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "lib/platform/char_shapes.h"
#include "lib/platform/display.h"
#include "lib/platform/picture_file.h"
#include "tests/lib/platform/test_machine.h"

using namespace astralux::platform;
using astralux::platform::testing::TempFolder;
using astralux::platform::testing::TestHost;

// Drives a Display through its drawing calls and checks it from the outside: characters read back,
// points, rendered pixels, and the change counter with its stamp for each row. The first tests use
// fixed examples; the later ones compare a fast path with a second Display drawn in a plainer way,
// or replay many changes and look for stale rows. Two tests in between save the display buffer as
// a picture file through a Machine and load it back. Expectations depend on the mode set
// beforehand, since it decides columns, width and bits per point.
TEST(Display, ModesHaveTheirSizes) {
    Display d;
    struct Case { ScreenMode mode; int columns, width, bpp; } cases[] = {
        {ScreenMode::Text80, 80, 640, 0}, {ScreenMode::Text40, 40, 320, 0},
        {ScreenMode::Graphics320, 40, 320, 2}, {ScreenMode::Graphics640, 80, 640, 1}};
    for (const auto& c : cases) {
        d.setMode(c.mode);
        EXPECT_EQ(d.columns(), c.columns);
        EXPECT_EQ(d.info().width, c.width);
        EXPECT_EQ(d.info().bitsPerPixel, c.bpp);
    }
}

TEST(Display, CharactersReadBackInEveryMode) {
    Display d;
    for (ScreenMode mode : {ScreenMode::Text80, ScreenMode::Text40, ScreenMode::Graphics320, ScreenMode::Graphics640}) {
        d.setMode(mode);
        // The text has 17 characters and is placed to end in the last cell of row 25: columns 64
        // to 80 in the wide modes, 24 to 40 in the narrow ones. An error in the cell address at
        // the far corner would show here.
        const int last = d.columns();
        const std::string text = "HALLEY 1986 .5-+#";
        for (std::size_t i = 0; i < text.size(); ++i)
            d.putChar(25, last - static_cast<int>(text.size()) + 1 + static_cast<int>(i),
                      static_cast<std::uint8_t>(text[i]), 3, 0);
        for (std::size_t i = 0; i < text.size(); ++i)
            EXPECT_EQ(d.charAt(25, last - static_cast<int>(text.size()) + 1 + static_cast<int>(i)), text[i]);
        EXPECT_EQ(d.charAt(1, 1), ' ') << "a blank cell reads as a blank";
        EXPECT_EQ(d.charAt(26, 1), 0) << "outside the screen";
    }
}

TEST(Display, UnrecognisedGraphicsCellShowsAsShadeInScreenText) {
    Display d;
    d.setMode(ScreenMode::Graphics320);
    // Both points lie in the cell at row 1, column 1, at its opposite corners.
    d.setPoint(0, 0, 1);
    d.setPoint(7, 7, 2);   // no character has just these two points
    const std::string text = d.screenText();
    // The shade is U+2592, which takes three bytes in UTF-8, so the first cell is the first three
    // bytes of the text.
    EXPECT_EQ(text.substr(0, 3), "\xE2\x96\x92");
}

TEST(Display, ScrollMovesRowsUpAndBlanksTheLast) {
    Display d;
    d.putChar(2, 1, 'B', 7, 0);
    d.putChar(24, 1, 'Z', 7, 0);
    d.putChar(25, 1, 'K', 7, 0);
    // Both bounds are included: row 2 moves to row 1, row 24 moves to row 23, and row 24 itself
    // becomes blank.
    d.scrollUp(1, 24);
    EXPECT_EQ(d.charAt(1, 1), 'B');
    EXPECT_EQ(d.charAt(23, 1), 'Z');
    EXPECT_EQ(d.charAt(24, 1), ' ');
    EXPECT_EQ(d.charAt(25, 1), 'K') << "row 25 stays";
}

TEST(Display, RenderUsesPaletteAndForegroundRegister) {
    Display d;
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    d.setMode(ScreenMode::Graphics320);
    d.setPalette320(Palette::Zero);
    d.setBackground320(1);
    for (int c = 0; c < 4; ++c) d.setPoint(c, 0, c);
    d.render(px, w, h);
    // Point value 0 shows the background register, here 1, while values 1 to 3 go through the
    // palette to 2, 4 and 6.
    EXPECT_EQ((std::vector<int>{px[0], px[1], px[2], px[3]}), (std::vector<int>{1, 2, 4, 6}));
    // The points are not drawn again: the palette is applied when rendering, so the same values
    // now come out as 3, 5 and 7.
    d.setPalette320(Palette::One);
    d.render(px, w, h);
    EXPECT_EQ((std::vector<int>{px[1], px[2], px[3]}), (std::vector<int>{3, 5, 7}));
    d.setMode(ScreenMode::Graphics640);
    d.setForeground640(14);
    d.setPoint(639, 199, 3);   // odd colour numbers light a point
    d.setPoint(638, 199, 2);   // even ones clear it
    d.render(px, w, h);
    EXPECT_EQ(w, 640);
    // Pixels are one byte each, row after row, so the last point is at 199 * 640 + 639 = 127999.
    EXPECT_EQ(px[199 * 640 + 639], 14);
    EXPECT_EQ(px[199 * 640 + 638], 0);
}

TEST(PictureFile, SavedBufferLoadsBackByteIdenticalWithStandardHeader) {
    TempFolder dir;
    TestHost host;
    Machine m(host);
    m.drives.setDefaultFolder(dir.path());
    // The step 7 is odd, so the bytes run through all 256 values before repeating, and a buffer
    // loaded one byte out of place would not compare equal.
    for (int i = 0; i < DisplayBuffer::kSize; ++i) m.display.buffer().bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 7 + 3);
    const DisplayBuffer saved = m.display.buffer();
    savePicture(m.files, "orbit.pic", saved);
    // 7 bytes of header, 16384 of screen memory and one closing byte make 16392.
    EXPECT_EQ(std::filesystem::file_size(dir.path() / "orbit.pic"), 16392u);
    DisplayBuffer loaded;
    // Saved in small letters and loaded in capitals: the name is found without regard to case.
    loadPicture(m.files, "ORBIT.PIC", loaded);
    EXPECT_EQ(loaded.bytes, saved.bytes);

    std::ifstream in(dir.path() / "orbit.pic", std::ios::binary);
    unsigned char head[7];
    in.read(reinterpret_cast<char*>(head), 7);
    EXPECT_EQ(std::vector<unsigned char>(head, head + 7), std::vector<unsigned char>(kPictureHeader.begin(), kPictureHeader.end()));
}

TEST(PictureFile, ShortOrForeignFilesFail) {
    TempFolder dir;
    TestHost host;
    Machine m(host);
    m.drives.setDefaultFolder(dir.path());
    DisplayBuffer b;
    EXPECT_THROW(loadPicture(m.files, "NONE.PIC", b), Fault);
    std::ofstream(dir.path() / "SHORT.PIC", std::ios::binary) << "\xFD\x00\xB8";
    EXPECT_THROW(loadPicture(m.files, "SHORT.PIC", b), Fault);
    // This has exactly the length of a picture file, so the refusal has to come from its contents.
    std::string foreign(16392, 'x');
    std::ofstream(dir.path() / "TEXT.PIC", std::ios::binary) << foreign;
    EXPECT_THROW(loadPicture(m.files, "TEXT.PIC", b), Fault);
    EXPECT_THROW(loadPicture(m.files, "Q:ANY.PIC", b), Fault);
}

// The byte-wise paths (cells, spans, scrolling) must leave exactly the points
// that drawing them one point at a time leaves.
TEST(Display, ByteWiseDrawingEqualsPointByPoint) {
    for (ScreenMode mode : {ScreenMode::Graphics320, ScreenMode::Graphics640}) {
        Display fast, slow;
        fast.setMode(mode);
        slow.setMode(mode);
        const int columns = fast.columns();
        int n = 0;
        for (int code = 0; code < 256; ++code, ++n) {
            // The codes fill the cells from the top left. Code 255 lands at row 7, column 16 with
            // 40 columns and at row 4, column 16 with 80, so no cell is used twice.
            const int row = 1 + n / columns % 25, column = 1 + n % columns;
            // The low two bits choose the foreground and the next two the background, so all 16
            // pairs occur. Code 65, for example, is drawn with foreground 1 on background 0.
            const int fg = code % 4, bg = (code / 4) % 4;
            fast.putChar(row, column, static_cast<std::uint8_t>(code), fg, bg);
            const CharShape& shape = charShape(static_cast<std::uint8_t>(code));
            // Bit 7 of a shape row is its leftmost point, hence the shift by 7 - dx.
            for (int dy = 0; dy < 8; ++dy)
                for (int dx = 0; dx < 8; ++dx)
                    slow.setPoint((column - 1) * 8 + dx, (row - 1) * 8 + dy, (shape[dy] >> (7 - dx)) & 1 ? fg : bg);
        }
        ASSERT_EQ(fast.buffer().bytes, slow.buffer().bytes) << "cells";
        for (int row = 1; row <= 25; ++row)
            for (int column = 1; column <= columns; ++column)
                ASSERT_EQ(fast.charAt(row, column), slow.charAt(row, column));
        // The spans cover a single point, ends on either side of a byte boundary, ends beyond both
        // edges, ends given in reverse, clearing with colour 0, and a whole line. In the 320 mode,
        // x = 639 also lies outside.
        struct Span { int x1, x2, y, colour; } spans[] = {
            {0, 0, 0, 1}, {3, 4, 1, 2}, {5, 300, 2, 3}, {-20, 700, 199, 1}, {17, 9, 100, 2}, {7, 8, 55, 0}, {0, 639, 77, 3}};
        for (const Span& s : spans) {
            fast.setSpan(s.x1, s.x2, s.y, s.colour);
            // The reference takes the ends in ascending order and also sets points off the screen,
            // which must have no effect for the buffers to match.
            for (int x = std::min(s.x1, s.x2); x <= std::max(s.x1, s.x2); ++x) slow.setPoint(x, s.y, s.colour);
        }
        ASSERT_EQ(fast.buffer().bytes, slow.buffer().bytes) << "spans";
        // A scroll counts as one change however many rows it moves.
        const std::uint64_t changes = fast.changeCount();
        fast.scrollUp(3, 24);
        EXPECT_EQ(fast.changeCount(), changes + 1);
        for (int y = 16; y < 192; ++y)
            for (int x = 0; x < fast.info().width; ++x)
                ASSERT_EQ(fast.point(x, y), y + 8 < 192 ? slow.point(x, y + 8) : 0) << x << "," << y;
    }
}

// A reader of the screen can tell which rows a change reached.
TEST(Display, RowsRememberTheirLastChange) {
    Display d;
    d.setMode(ScreenMode::Graphics640);
    // Setting the mode has stamped the rows with this count, so a row still at start has not been
    // touched since.
    const std::uint64_t start = d.changeCount();
    d.setPoint(5, 17, 1);   // row 3
    d.setSpan(0, 9, 199, 1);   // row 25
    d.putChar(10, 4, 'A', 1, 0);
    for (int row = 1; row <= 25; ++row)
        EXPECT_EQ(d.changeLog().rowChangedAt(row) > start, row == 3 || row == 25 || row == 10) << row;
    d.setColourSelect(3);
    EXPECT_EQ(d.changeLog().rowChangedAt(1), start) << "the register changes no character";
    // The bounds limit the stamps too: rows 12 to 14 are marked and row 15 keeps its old one.
    d.scrollUp(12, 14);
    EXPECT_GT(d.changeLog().rowChangedAt(12), start);
    EXPECT_EQ(d.changeLog().rowChangedAt(15), start);
}

// A host that shows only the rows changed since it last looked, as the window
// does, and looks in every heartbeat and after every change: right after a
// change that brought a heartbeat, it must show the screen as it is.
TEST(Display, AHostLookingInHeartbeatsMissesNoChange) {
    struct Case {
        const char* what;
        ScreenMode mode;
        void (*change)(Display&, int);
    } cases[] = {
        {"putChar", ScreenMode::Text80,
         [](Display& d, int i) { d.putChar(1 + i % 25, 1 + i % 80, static_cast<std::uint8_t>('A' + i % 26), 7, 0); }},
        {"putChars", ScreenMode::Graphics640,
         [](Display& d, int i) { d.putChars(1 + i % 25, 1, std::string(1 + i % 60, static_cast<char>('A' + i % 26)), 1, 0); }},
        {"setPoint", ScreenMode::Graphics320, [](Display& d, int i) { d.setPoint(i % 320, (i * 13) % 200, 1 + i % 3); }},
        {"setSpan", ScreenMode::Graphics640, [](Display& d, int i) { d.setSpan(0, i % 640, (i * 7) % 200, i % 2); }},
        {"scrollUp", ScreenMode::Text40,
         [](Display& d, int i) {
             // On a blank screen a scroll alone would change nothing visible, so a new letter in
             // row 25 after each one gives the next scroll something to move.
             d.scrollUp(1, 25);
             d.putChar(25, 1 + i % 40, static_cast<std::uint8_t>('A' + i % 26), 7, 0);
         }},
    };
    for (const Case& c : cases) {
        Display d;
        d.setMode(c.mode);
        std::array<std::string, Display::kRows> shown;
        // All ones means not looked yet and makes the first look read every row, whatever its
        // stamp.
        std::uint64_t lookedAt = ~0ull;
        int beats = 0;
        auto look = [&] {
            for (int row = 1; row <= Display::kRows; ++row)
                if (lookedAt == ~0ull || d.changeLog().rowChangedAt(row) > lookedAt) shown[row - 1] = d.rowText(row);
            lookedAt = d.changeCount();
        };
        // The heartbeat runs inside a drawing call, so this look can come in the middle of a
        // change. If the count already included the change but the cells were not yet written,
        // look would record the row as seen with its old text and skip it from then on.
        d.setHeartbeat([&] { ++beats; look(); });
        look();
        int checked = 0;
        // How often a beat comes is left open: changes go on until three of them have brought one,
        // with 20000 as the limit.
        for (int i = 0; i < 20000 && checked < 3; ++i) {
            const int beatsBefore = beats;
            c.change(d, i);
            look();
            // Without a beat during the change, the look after it is an ordinary one and proves
            // nothing new.
            if (beats == beatsBefore) continue;
            ++checked;
            for (int row = 1; row <= Display::kRows; ++row)
                ASSERT_EQ(shown[row - 1], d.rowText(row)) << c.what << ": change " << i << ", row " << row;
        }
        // Without this, a call that brought no beat at all would pass unchecked.
        EXPECT_EQ(checked, 3) << c.what;
    }
}

// A glyph printed again over itself (or a point set to the value it holds)
// is left alone, but whatever happened to its cells in between (points, spans,
// scrolls, other colours, a direct write into the buffer, a clear) is always
// printed over: a printed cell holds exactly the glyph, whatever came before.
TEST(Display, APrintedCellAlwaysHoldsItsGlyph) {
    // A fixed seed repeats the same sequence, so the step number in a failure message leads back
    // to the same state.
    std::mt19937 random(1986);
    for (ScreenMode mode : {ScreenMode::Graphics640, ScreenMode::Graphics320}) {
        Display d;
        d.setMode(mode);
        const int columns = d.columns();
        auto any = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        // Several texts differ only in the last character or by a trailing blank, so a display
        // that took one for a repeat of the other would leave a wrong glyph behind.
        const std::string texts[] = {"AB", "AB ", "D= 1.25", "D= 1.26", " ", "-"};
        for (int i = 0; i < 4000; ++i) {
            // Texts start in rows 1 to 3 and columns 1 to 8, and the other steps work mostly in
            // that corner, so they keep hitting cells printed earlier.
            const int row = 1 + any(3), column = 1 + any(8);
            switch (any(8)) {
            case 0: {
                const int x = any(80), y = any(24), colour = any(4);
                d.setPoint(x, y, colour);
                const std::uint64_t before = d.changeCount();
                d.setPoint(x, y, colour);   // the value it holds: nothing changes
                ASSERT_EQ(d.changeCount(), before);
                break;
            }
            case 1: d.setSpan(any(80), any(80), any(24), any(4)); break;
            case 2: d.scrollUp(1, 1 + any(4)); break;
            // This write goes past the drawing calls. The mask is not zero, so the byte is sure to
            // change, and a later print must notice that the cell no longer holds its glyph.
            case 3: d.buffer().bytes[static_cast<std::size_t>(DisplayBuffer::lineOffset(any(24)) + any(20))] ^= 0x5A; break;
            // A clear comes about once in 400 steps, so that the screen is seldom empty and old
            // contents have time to build up.
            case 4: if (any(50) == 0) d.clear(); break;
            default: {
                const std::string& text = texts[any(6)];
                const int foreground = any(4), background = any(2);
                const std::uint64_t changes = d.changeCount();
                if (any(2)) d.putChars(row, column, text, foreground, background);
                else for (std::size_t k = 0; k < text.size(); ++k)
                    d.putChar(row, column + static_cast<int>(k), static_cast<std::uint8_t>(text[k]), foreground, background);
                // The reference prints the text on an empty screen. Only the cells of the text are
                // compared, since the rest of d still holds earlier drawing.
                Display fresh;
                fresh.setMode(mode);
                fresh.putChars(row, column, text, foreground, background);
                for (int y = 8 * (row - 1); y < 8 * row; ++y)
                    for (int x = 8 * (column - 1); x < 8 * (column - 1 + static_cast<int>(text.size())) && x < 8 * columns; ++x)
                        ASSERT_EQ(d.point(x, y), fresh.point(x, y)) << i << ": \"" << text << "\" at " << x << "," << y;
                // The same again changes nothing at all.
                const std::uint64_t before = d.changeCount();
                // The first print may have gone character by character through putChar; the repeat
                // through putChars must still be recognised.
                d.putChars(row, column, text, foreground, background);
                ASSERT_EQ(d.changeCount(), before) << i;
                ASSERT_GE(before, changes);
            }
            }
        }
    }
}
