// SPDX-License-Identifier: GPL-2.0-or-later
#include "starset/options_form.h"

#include <array>
#include <string>

#include "lib/astro/calendar.h"
#include "lib/forms/field_editor.h"
#include "lib/platform/number_format.h"
#include "lib/suite/key_codes.h"

namespace astralux::starset {

namespace {

using forms::FieldResult;
using suite::isBack;
using suite::kKeyDown;
using suite::kKeyEsc;
using suite::kKeyReturn;
using suite::kKeyRight;
using suite::kKeyUp;

// Runs the form as a state machine: each edit step stores what was entered and returns the field
// to visit next, and run() loops until the closing prompt is answered. The form must be drawn
// before any field is edited, because some steps read the screen back, such as the year for the
// length of February and the sign of the time zone. Values go straight into the caller's settings,
// so leaving for the menu does not undo them. The resolution decides the title width and whether
// the bodies have their own colours or share one.
constexpr int kLabelColour = 7;
constexpr int kValueColour = 6;
constexpr int kTitleWidthMedium = 39;
constexpr int kTitleWidthHigh = 72;

// The states of the form. BodyColours covers all the body names as one state, and EndOfInput is
// the closing prompt, not a field.
enum class Field {
    Title, Month, Day, Year, Hour, Minute, AmPm, ZoneSign, ZoneMagnitude, Longitude, EastWest, Latitude,
    NorthSouth, BodyColours, Constellations, Ecliptic, Grid, Terrain, Azimuth, EndOfInput,
};

// Rows and columns count from 1.
struct Place {
    int row;
    int column;
};

constexpr Place kTitle{1, 7};
// Month, day and year are fields of their own, laid over one printed date "##/##/####": columns
// 7-8, 10-11 and 13-16, with the slashes at 9 and 12 left untouched.
constexpr Place kMonth{3, 7};
constexpr Place kDay{3, 10};
constexpr Place kYear{3, 13};
// These columns fit the gaps in the "STANDARD TIME:   :" label, which starts at column 30 and has
// its second colon at 47: the hour takes 45-46, the minute 48-49. Moving the label means moving
// them too.
constexpr Place kHour{3, 45};
constexpr Place kMinute{3, 48};
constexpr Place kAmPm{3, 50};
constexpr Place kZoneSign{3, 74};
constexpr Place kZoneMagnitude{3, 75};
constexpr Place kLongitude{5, 31};
constexpr Place kEastWest{5, 36};
constexpr Place kLatitude{5, 60};
constexpr Place kNorthSouth{5, 64};
constexpr Place kConstellations{12, 27};
constexpr Place kEcliptic{12, 78};
constexpr Place kGrid{14, 23};
constexpr Place kTerrain{14, 78};
constexpr Place kAzimuth{16, 27};

struct Label {
    Place place;
    const char* text;
};

// The first letter in each <Y,N> or <N,Y> is the value loadSkyDefaults gives that option, so a
// changed default needs its label changed as well.
constexpr Label kLabels[] = {
    {{1, 1}, "TITLE:"},
    {{3, 1}, "DATE:"},
    {{3, 30}, "STANDARD TIME:   :"},
    {{3, 63}, "TIME ZONE:"},
    {{5, 20}, "LONGITUDE:"},
    {{5, 50}, "LATITUDE:"},
    {{7, 28}, "COLOR OPTIONS <UP,DOWN>:"},
    {{12, 1}, "DRAW CONSTELLATIONS <Y,N>"},
    {{12, 52}, "DRAW ECLIPTIC PLANE <N,Y>"},
    {{14, 1}, "DRAW GRID LINES <N,Y>"},
    {{14, 51}, "DRAW HORIZON TERRAIN <Y,N>"},
    {{16, 1}, "VIEW IN AZIMUTH DIRECTION"},
    {{17, 1}, "(0=North  90=East  180=South  270=West  360=Zenith)"},
};

// Body k (1-10) shows in two rows of five columns: 1 and 2 in column 1, 3 and 4 in column 17...
Place namePlace(int body) { return {9 + (body - 1) % 2, 1 + 16 * ((body - 1) / 2)}; }

// Keys that move on and leave the value as it is.
bool isPass(const std::string& key) { return key == kKeyReturn || key == " " || key == kKeyRight; }

// Where a field's exit leads: ESC ends the input, a backward exit goes to
// the field before, anything else to the next one.
Field route(FieldResult result, Field back, Field next) {
    if (result == FieldResult::End) return Field::EndOfInput;
    if (result == FieldResult::Back) return back;
    return next;
}

// Strips blanks at both ends and keeps those inside. Text of blanks alone gives an empty string,
// which has to be caught before the length is worked out.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

forms::FieldEditorOptions formEditorOptions() {
    forms::FieldEditorOptions options;
    options.textFilter = forms::TextFilter::Unfiltered;
    options.textReadBack = forms::TextReadBack::WholeField;
    options.lowerCaseY = forms::LowerCaseY::SameAsUpper;
    options.yesNoDigitKeys = forms::YesNoDigitKeys::Ignored;
    return options;
}

// Lives for one run of the form and holds references only, so the machine and the settings must
// outlive it. Any resolution other than Medium counts as high.
class OptionsForm {
public:
    OptionsForm(platform::Machine& machine, data::SkySettings& settings)
        : machine_(machine), console_(machine.console), s_(settings), editor_(machine, formEditorOptions()),
          highRes_(settings.resolution != static_cast<std::int16_t>(data::SkyResolution::Medium)) {}

    FormOutcome run() {
        drawForm();
        Field field = Field::Title;
        // The field just left, which tells the body colours from which side they are entered.
        Field previous = Field::Title;
        for (;;) {
            if (field == Field::EndOfInput) {
                const std::string key = endOfInputKey();
                if (key == "M" || key == "m") return FormOutcome::MainMenu;
                if (key == kKeyReturn) return FormOutcome::Accepted;
                // The prompt was printed in the label colour, so the value colour has to be
                // restored before a field is edited again.
                clearPromptRows();
                console_.setColour(kValueColour, 0);
                previous = field;
                field = isBack(key) ? Field::Azimuth : Field::Title;
                continue;
            }
            const Field next = edit(field, previous);
            previous = field;
            field = next;
        }
    }

private:
    // ---- the screen

    void drawForm() {
        console_.setColour(kLabelColour, 0);
        console_.clearScreen();
        console_.showCursor(true);
        for (const Label& label : kLabels) console_.printAt(label.place.row, label.place.column, label.text);
        console_.printAt(19, 1, highRes_ ? "HI-RES" : "med-res");
        // Called while the label colour is set; it puts that colour back when done.
        printAllNames();

        console_.setColour(kValueColour, 0);
        console_.printAt(kTitle.row, kTitle.column, s_.title);
        // Fields that cannot be edited on a change visit are shown white.
        if (s_.changeRequested) console_.setColour(kLabelColour, 0);
        const double date[] = {static_cast<double>(s_.month), s_.day, s_.year};
        console_.printAt(kMonth.row, kMonth.column, platform::formatWithPicture("##/##/####", date));
        console_.printAt(kHour.row, kHour.column, platform::formatWithPicture("##", s_.hour));
        printMinute();
        console_.printAt(kAmPm.row, kAmPm.column, s_.amPm);
        // Sign and magnitude are separate fields, so -5.5 is printed as "-" and "5.5" side by
        // side. Zero shows "+".
        console_.printAt(kZoneSign.row, kZoneSign.column, s_.timeZone >= 0 ? "+" : "-");
        console_.printAt(kZoneMagnitude.row, kZoneMagnitude.column,
                         platform::formatWithPicture("##.#", s_.timeZone < 0 ? -s_.timeZone : s_.timeZone));
        console_.printAt(kLongitude.row, kLongitude.column, platform::formatWithPicture("###.#", s_.longitudeDeg));
        console_.printAt(kEastWest.row, kEastWest.column, s_.eastWest);
        console_.printAt(kLatitude.row, kLatitude.column, platform::formatWithPicture("##.#", s_.latitudeDeg));
        console_.printAt(kNorthSouth.row, kNorthSouth.column, s_.northSouth);

        // The change visit may have switched to white above; the options from here on can be
        // edited on each visit.
        console_.setColour(kValueColour, 0);
        printFlag(kConstellations, s_.drawConstellations);
        printFlag(kEcliptic, s_.drawEcliptic);
        printFlag(kGrid, s_.drawGrid);
        printFlag(kTerrain, s_.drawTerrain);
        // The zenith flag wins over the azimuth, which keeps its last value in the settings
        // without being shown. The word starts after four blanks that cover the digits.
        if (s_.zenithView) {
            console_.printAt(kAzimuth.row, kAzimuth.column, "    ZENITH");
        } else {
            console_.printAt(kAzimuth.row, kAzimuth.column, platform::formatWithPicture("###", s_.azimuthDeg));
        }
    }

    // The picture pads with a blank, so a minute of 5 comes out as " 5" and the zero is then set
    // over the blank to give "05".
    void printMinute() {
        console_.printAt(kMinute.row, kMinute.column, platform::formatWithPicture("##", s_.minute));
        if (s_.minute < 10) console_.printAt(kMinute.row, kMinute.column, "0");
    }

    void printFlag(Place place, bool flag) { console_.printAt(place.row, place.column, flag ? "Y" : "N"); }

    // The colour a name is shown in. A colour that is no text colour (a
    // damaged settings file) shows white.
    int nameColour(int body) const {
        // In high resolution the body's own colour is not looked at.
        const int colour = highRes_ ? commonHighResColour() : s_.bodies[static_cast<std::size_t>(body)].colour;
        return colour >= 1 && colour <= 15 ? colour : kLabelColour;
    }

    // A common colour outside 1-15 is taken as 15, so changeColour has a valid number to step
    // from.
    int commonHighResColour() const { return s_.hiresColour >= 1 && s_.hiresColour <= 15 ? s_.hiresColour : 15; }

    // Leaves the value colour set, whatever was set before. A caller that needs another colour
    // must restore it, as printAllNames does.
    void printName(int body) {
        const Place place = namePlace(body);
        console_.setColour(nameColour(body), 0);
        console_.printAt(place.row, place.column, s_.bodies[static_cast<std::size_t>(body)].name);
        console_.setColour(kValueColour, 0);
    }

    void printAllNames() {
        const int foreground = console_.foreground();
        for (int body = 1; body <= data::kSkyObjectCount; ++body) printName(body);
        console_.setColour(foreground, 0);
    }

    // Places the cursor on the field and waits for one key; the callers print whatever they
    // accept.
    std::string keyAt(Place place) {
        console_.locate(place.row, place.column);
        return editor_.waitKey();
    }

    // ---- the fields

    // A number field edited again until its value passes the check; ESC and
    // BACK SPACE leave it only with a valid value.
    template <class Valid>
    forms::NumberField checkedNumber(Place place, std::string_view picture, Valid valid) {
        for (;;) {
            const forms::NumberField field = editor_.editNumber(place.row, place.column, picture);
            if (valid(field.value)) return field;
        }
    }

    // Takes the value from the screen and not from the settings, so it sees just what the user
    // sees.
    float fieldValue(Place place, int width) const {
        return static_cast<float>(platform::numberFromText(console_.textAt(place.row, place.column, width)));
    }

    // The day is visited before the year, so February is judged by the year now on the screen. A
    // month outside 1-12 gives 31, which keeps the index inside the table.
    int daysInMonth(int month) const {
        if (month < 1 || month > 12) return 31;
        if (month == 2) return astro::februaryLength(fieldValue(kYear, 4));
        return astro::builtInCalendarTables().daysInMonth[static_cast<std::size_t>(month)];
    }

    // Stores the value and picks the next field. Inside a group, going back moves one part at a
    // time, but from the start of a group it jumps to the start of the one before: from hour to
    // month, from zone sign to hour, from longitude to zone sign. The previous field matters only
    // to the body colours.
    Field edit(Field field, Field previous) {
        switch (field) {
        case Field::Title: {
            const forms::TextField text =
                editor_.editText(kTitle.row, kTitle.column, highRes_ ? kTitleWidthHigh : kTitleWidthMedium);
            s_.title = trimmed(text.text);
            // On a change visit this jump skips everything from the month to the north-south
            // letter; editColours makes the same jump backwards. Going back from the title wraps
            // round to the azimuth.
            return route(text.result, Field::Azimuth, s_.changeRequested ? Field::BodyColours : Field::Month);
        }
        case Field::Month: {
            const auto n = checkedNumber(kMonth, "##", [](float v) { return v >= 1 && v <= 12; });
            s_.month = static_cast<std::int16_t>(n.value);
            return route(n.result, Field::Title, Field::Day);
        }
        case Field::Day: {
            const int days = daysInMonth(s_.month);
            const auto n = checkedNumber(kDay, "##", [days](float v) { return v >= 1 && v <= static_cast<float>(days); });
            s_.day = n.value;
            return route(n.result, Field::Month, Field::Year);
        }
        case Field::Year: {
            const auto n = editor_.editNumber(kYear.row, kYear.column, "####");
            s_.year = n.value;
            // The day was checked against the old year. If 29 February is kept and the year
            // becomes 2023, the day drops to 28, the 9 on the screen is overwritten with an 8, and
            // the user is sent back to the day to see it, unless ESC ended the input.
            if (s_.month == 2 && s_.day == 29 && astro::februaryLength(s_.year) == 28) {
                s_.day = 28;
                console_.printAt(kDay.row, kDay.column + 1, "8");
                return n.result == FieldResult::End ? Field::EndOfInput : Field::Day;
            }
            return route(n.result, Field::Day, Field::Hour);
        }
        case Field::Hour: {
            const auto n = checkedNumber(kHour, "##", [](float v) { return v <= 12; });
            s_.hour = n.value;
            return route(n.result, Field::Month, Field::Minute);
        }
        case Field::Minute: {
            const auto n = checkedNumber(kMinute, "##", [](float v) { return v < 60; });
            s_.minute = n.value;
            // The edited field can show a leading blank, so the zero is put back as in
            // printMinute.
            if (s_.minute < 10) console_.printAt(kMinute.row, kMinute.column, "0");
            return route(n.result, Field::Hour, Field::AmPm);
        }
        case Field::AmPm: return editAmPm();
        case Field::ZoneSign: return editZoneSign();
        case Field::ZoneMagnitude: {
            const auto n = checkedNumber(kZoneMagnitude, "##.#", [](float v) { return v <= 12; });
            // The sign exists only on the screen until now: with "-" shown, a magnitude of 5.5 is
            // stored as -5.5.
            s_.timeZone = console_.charAt(kZoneSign.row, kZoneSign.column) == '-' ? -n.value : n.value;
            return route(n.result, Field::ZoneSign, Field::Longitude);
        }
        case Field::Longitude: {
            const auto n = checkedNumber(kLongitude, "###.#", [](float v) { return v <= 360; });
            s_.longitudeDeg = n.value;
            return route(n.result, Field::ZoneSign, Field::EastWest);
        }
        case Field::EastWest: return editEastWest();
        case Field::Latitude: {
            const auto n = checkedNumber(kLatitude, "##.#", [](float v) { return v <= 90; });
            s_.latitudeDeg = n.value;
            return route(n.result, Field::Longitude, Field::NorthSouth);
        }
        case Field::NorthSouth: return editNorthSouth();
        case Field::BodyColours:
            // Coming back from the constellations starts at the last body, any other way at the
            // first.
            return editColours(previous == Field::Constellations ? data::kSkyObjectCount : 1);
        case Field::Constellations:
            return editFlag(kConstellations, s_.drawConstellations, Field::BodyColours, Field::Ecliptic);
        case Field::Ecliptic: return editFlag(kEcliptic, s_.drawEcliptic, Field::Constellations, Field::Grid);
        case Field::Grid: return editFlag(kGrid, s_.drawGrid, Field::Ecliptic, Field::Terrain);
        case Field::Terrain: return editFlag(kTerrain, s_.drawTerrain, Field::Grid, Field::Azimuth);
        case Field::Azimuth: return editAzimuth();
        case Field::EndOfInput: break;
        }
        // Reached only for EndOfInput, which run() handles itself before it calls edit.
        return Field::EndOfInput;
    }

    // Reads a single key. One that is not recognised keeps the value and moves on to the zone
    // sign, whereas the zone sign itself waits for a key it knows.
    Field editAmPm() {
        const std::string key = keyAt(kAmPm);
        if (key == "A" || key == "a" || key == "P" || key == "p") {
            const bool pm = key == "P" || key == "p";
            // Only the first letter is replaced; the second stays as drawForm printed it.
            console_.printAt(kAmPm.row, kAmPm.column, pm ? "p" : "a");
            s_.amPm = pm ? "pm" : "am";
        }
        if (isBack(key)) return Field::Minute;
        if (key == kKeyEsc) return Field::EndOfInput;
        return Field::ZoneSign;
    }

    // Prints the sign but does not store it. A typed sign always leads on to the magnitude, and
    // that step reads it from the screen, so this path must not be cut short.
    Field editZoneSign() {
        for (;;) {
            const std::string key = keyAt(kZoneSign);
            if (key == "+" || key == "-") {
                console_.printAt(kZoneSign.row, kZoneSign.column, key);
                return Field::ZoneMagnitude;
            }
            if (key == " " || key == kKeyRight) return Field::ZoneMagnitude;
            // RETURN passes over sign and magnitude together, while a blank or the right arrow
            // goes to the magnitude.
            if (key == kKeyReturn) return Field::Longitude;
            if (isBack(key)) return Field::Hour;
            if (key == kKeyEsc) return Field::EndOfInput;
        }
    }

    // Like the am/pm field, takes one key and moves on even if it means nothing here, keeping the
    // old letter.
    Field editEastWest() {
        const std::string key = keyAt(kEastWest);
        if (key == "E" || key == "e" || key == "W" || key == "w") {
            s_.eastWest = (key == "E" || key == "e") ? "E" : "W";
            console_.printAt(kEastWest.row, kEastWest.column, s_.eastWest);
        }
        if (isBack(key)) return Field::Longitude;
        if (key == kKeyEsc) return Field::EndOfInput;
        return Field::Latitude;
    }

    // Unlike the east-west field, stays until it gets a letter, a passing key, a backward key or
    // ESC.
    Field editNorthSouth() {
        for (;;) {
            const std::string key = keyAt(kNorthSouth);
            if (key == "N" || key == "n" || key == "S" || key == "s") {
                s_.northSouth = (key == "N" || key == "n") ? "N" : "S";
                console_.printAt(kNorthSouth.row, kNorthSouth.column, s_.northSouth);
                return Field::BodyColours;
            }
            if (isPass(key)) return Field::BodyColours;
            if (isBack(key)) return Field::Latitude;
            if (key == kKeyEsc) return Field::EndOfInput;
        }
    }

    // Walks over the names from the given body, which must lie between 1 and the body count. Up
    // and down change the colour in place; the passing and backward keys move by one name and
    // leave the field at either end.
    Field editColours(int body) {
        for (;;) {
            const std::string key = keyAt(namePlace(body));
            if (key == kKeyUp || key == kKeyDown) {
                changeColour(body, key == kKeyUp ? 1 : -1);
            } else if (isPass(key)) {
                if (body == data::kSkyObjectCount) return Field::Constellations;
                ++body;
            } else if (isBack(key)) {
                // A change visit skips the place, so going back from the first body leads to the
                // title.
                if (body == 1) return s_.changeRequested ? Field::Title : Field::Latitude;
                --body;
            } else if (key == kKeyEsc) {
                return Field::EndOfInput;
            }
        }
    }

    // Medium resolution steps a body through the three colours of its
    // palette (2, 4, 6 or 3, 5, 7); high resolution steps the one colour of
    // all bodies through 1-15.
    void changeColour(int body, int step) {
        if (!highRes_) {
            std::int16_t& colour = s_.bodies[static_cast<std::size_t>(body)].colour;
            // Steps of 2 with a wrap of 6 keep an even colour even and an odd one odd, so a body
            // stays in its palette: 6 up gives 8, then 2; 3 down gives 1, then 7.
            int v = colour + 2 * step;
            if (v < 2) v += 6;
            if (v > 7) v -= 6;
            colour = static_cast<std::int16_t>(v);
            printName(body);
            return;
        }
        // The start is within 1-15, so one step can reach only 0 or 16 outside it: 15 up gives 1,
        // and 1 down gives 15.
        int c = commonHighResColour() + step;
        if (c == 0) c = 15;
        if (c == 16) c = 1;
        s_.hiresColour = static_cast<std::int16_t>(c);
        // Copied to each body so that their own colours agree with the common one.
        for (int j = 1; j <= data::kSkyObjectCount; ++j) s_.bodies[static_cast<std::size_t>(j)].colour = s_.hiresColour;
        printAllNames();
    }

    // The flag is a reference into the settings and changes only on a clear yes or no. Up and down
    // ask again; a backward exit or ESC leaves it as it was.
    Field editFlag(Place place, bool& flag, Field back, Field next) {
        for (;;) {
            const FieldResult result = editor_.readYesNo(place.row, place.column);
            switch (result) {
            case FieldResult::Accepted: flag = true; return next;
            case FieldResult::No: flag = false; return next;
            case FieldResult::Up:
            case FieldResult::Down: continue;
            default: return route(result, back, next);
            }
        }
    }

    Field editAzimuth() {
        const auto n = editor_.editNumber(kAzimuth.row, kAzimuth.column, "###");
        // Values from 360 up mean the zenith, and the stored azimuth is then left unchanged.
        if (n.value < 360) {
            s_.azimuthDeg = n.value;
            s_.zenithView = false;
            // Wipes an earlier "ZENITH", which begins four columns after the start of the field,
            // without touching the three digits.
            console_.printAt(kAzimuth.row, kAzimuth.column + 4, std::string(8, ' '));
        } else {
            console_.printAt(kAzimuth.row, kAzimuth.column, "    ZENITH");
            s_.zenithView = true;
        }
        return route(n.result, Field::Terrain, Field::EndOfInput);
    }

    // ---- the end of input

    void clearPromptRows() {
        for (int row = 21; row <= 25; ++row) console_.printAt(row, 1, std::string(79, ' '));
    }

    // Returns the key as it came; run() decides what it means.
    std::string endOfInputKey() {
        console_.setColour(kLabelColour, 0);
        clearPromptRows();
        console_.printAt(22, 6, "(<RETURN> to continue , <BACK SPACE> to go to the last input field)");
        console_.printAt(24, 11, "(<M> for menu, press any other key to go to the beginning)");
        return machine_.keyboard.waitKey();
    }

    platform::Machine& machine_;
    platform::Console& console_;
    data::SkySettings& s_;
    forms::FieldEditor editor_;
    // Set once from the resolution, which no field of the form changes.
    bool highRes_;
};

}  // namespace

FormOutcome runOptionsForm(platform::Machine& machine, data::SkySettings& settings) {
    return OptionsForm(machine, settings).run();
}

}  // namespace astralux::starset
