// SPDX-License-Identifier: GPL-2.0-or-later
#include "orbsetup/form_screen.h"

#include <cmath>
#include <string>

#include "lib/astro/angle_display.h"
#include "lib/platform/number_format.h"
#include "orbsetup/form_fields.h"

namespace astralux::orbsetup {

namespace {

// Paints the orbit options form on the text console from the current state; nothing here reads
// keys. drawAll clears the screen and lays out the form, and drawModeRows repaints the part that
// differs between RA-DEC and SPACE mode. The other draw and refresh methods repaint one value or
// question after an edit. Field positions and pictures come from the field table, so drawing and
// editing meet at the same cells. The slot of the view body is shared ground: in RA-DEC mode it
// carries the Sun's colour, so markSunForMode has to run before the labels are drawn.
constexpr int kLabelWidth = 13;
constexpr int kModeRowsFirst = 16;
// Row 25 is left out of the mode rows, so a mode change does not wipe a message standing there.
constexpr int kModeRowsLast = 24;
constexpr int kRowBlanks = 79;
constexpr int kQuestionClearColumn = 40;
constexpr int kSlotNameWidth = 7;

}  // namespace

std::string pictured(const char* picture, double value) { return platform::formatWithPicture(picture, value); }

void FormScreen::label(int row, int column, const char* text) {
    labelColour();
    machine_.console.printAt(row, column, text);
}

void FormScreen::value(int row, int column, const std::string& text) {
    valueColour();
    machine_.console.printAt(row, column, text);
}

// Blanks from the column up to column 79: from column 40 that is 80 - 40 = 40 blanks, and column
// 80 is not written.
void FormScreen::clearRowFrom(int row, int column) {
    labelColour();
    machine_.console.printAt(row, column, std::string(static_cast<std::size_t>(80 - column), ' '));
}

// OptionsForm::visible tests the same condition for the field itself. The two must agree, or the
// cursor would stop at a question that is not drawn.
bool FormScreen::closeApproachShown() const {
    return state_.object(astro::kHalleySlot).plot && state_.object(astro::kEarthSlot).plot &&
           !state_.settings.halleyReplaced;
}

// Swaps colours between the slot and viewBodyColour. Run it once per entry into RA-DEC mode: a
// second run would save the Sun's colour as the body's own, and the real one would be lost. In
// SPACE mode it copies viewBodyColour back into the slot, so that setting must already hold the
// body's own colour.
void FormScreen::markSunForMode() {
    data::RunSettings& s = state_.settings;
    astro::BodySlot& view = state_.body(s.viewBody);
    if (state_.mode() == ViewMode::RaDec) {
        s.viewBodyColour = view.colour;
        view.colour = static_cast<std::int16_t>(sunTextColour(s.palette));
    } else {
        view.colour = s.viewBodyColour;
    }
}

void FormScreen::drawAll() {
    const data::RunSettings& s = state_.settings;
    machine_.console.setColour(kLabelColour, 0);
    machine_.console.clearScreen();
    label(1, 28, "RA-DEC OR SPACE <S,R>:");
    drawModeValue();
    label(3, 5, "START DATE:");
    drawStartDate();
    label(3, 35, "DT:");
    drawTimeStep();
    label(3, 54, "END DATE:");
    drawEndDate();
    label(5, 19, "PLOT <N,Y,y> AND COLOR <UP,DOWN> OPTIONS:");
    // Slots count from 1, here and in the wrap-round arithmetic of the options form.
    for (int k = 1; k <= kSlotCount; ++k) {
        drawBodyLabel(k);
        drawPlotValue(k);
    }
    label(10, 1, "RANDOM STARS <N,Y>");
    drawYesNo(FieldId::RandomStars, s.randomStars);
    if (closeApproachShown()) {
        label(10, 42, "MARK CLOSE APPROACH POSITIONS <Y,N>");
        drawYesNo(FieldId::CloseApproaches, s.closeApproaches);
    }
    label(12, 1, "DRAW CONSTELLATIONS <Y,N>");
    drawYesNo(FieldId::Constellations, s.constellations);
    if (s.constellations) {
        label(12, 46, "PRINT CONSTELLATION NAMES <N,Y>");
        drawYesNo(FieldId::ConstellationNames, s.constellationNames);
    }
    label(14, 1, "ENHANCE BRIGHT STARS <Y,N>");
    drawYesNo(FieldId::BrightStars, s.brightStars);
    // The gap after "<=" is filled by drawModeRows. The label starts in column 44 and "(#<=" ends
    // in column 69, so the two-digit limit goes to columns 70 and 71.
    label(14, 44, "VERTICAL SCALE FACTOR (#<=  )   /11");
    drawModeRows();
}

// Blanks the rows before drawing, since the labels of the two modes differ in place and length and
// remains of the other mode would show between them.
void FormScreen::drawModeRows() {
    for (int row = kModeRowsFirst; row <= kModeRowsLast; ++row) {
        labelColour();
        machine_.console.printAt(row, 1, std::string(kRowBlanks, ' '));
    }
    const bool raDec = state_.mode() == ViewMode::RaDec;
    label(14, 70, raDec ? "54" : "99");
    // Each mode keeps its own scale factor, so the value changes along with the limit.
    drawScaleValue();
    if (raDec) {
        label(16, 1, "PRINT RA-DEC OF OBJECT");
        drawListedBody();
        label(16, 62, "VIEW FROM");
        drawViewBody();
        label(18, 1, "RIGHT ASCENSION CENTER (0<=h<24 , 0<=m<60)");
        drawCentreRa();
        label(18, 59, "ZOOM (1<=Z<=50)");
        drawZoom();
        label(20, 1, "DECLINATION CENTER (-90<=d<=90)");
        drawCentreDeclination();
    } else {
        label(16, 1, "DISTANCE FROM SUN (#>=3)");
        drawDistance();
        label(16, 52, "DRAW ECLIPTIC PLANE <Y,N>");
        drawYesNo(FieldId::EclipticPlane, state_.settings.eclipticPlane);
        label(18, 1, "VIEW FROM ECLIPTIC LONGITUDE (0 TO 360)");
        drawViewLongitude();
        label(18, 55, "LATITUDE (-90 TO 90)");
        drawViewLatitude();
        label(20, 1, "USE CIRCLES OR LINES <C,L> ");
        drawCircles();
    }
    // This label lies outside the mode rows, but its text and colour switch between the body and
    // "SUN" with the mode.
    drawBodyLabel(state_.settings.viewBody);
}

void FormScreen::drawModeValue() { at(FieldId::Mode, state_.mode() == ViewMode::RaDec ? "R" : "S"); }

// Month, day and year go out as one text from the month field's column, so the day and year fields
// must sit where the picture puts their digits.
void FormScreen::drawStartDate() {
    const data::RunSettings& s = state_.settings;
    const double date[] = {static_cast<double>(s.startMonth), s.startDay, s.startYear};
    at(FieldId::StartMonth, platform::formatWithPicture("##/##/####", date));
}

void FormScreen::drawEndDate() {
    const data::RunSettings& s = state_.settings;
    const double date[] = {static_cast<double>(s.endMonth), s.endDay, s.endYear};
    at(FieldId::EndMonth, platform::formatWithPicture("##/##/####", date));
}

void FormScreen::at(FieldId id, const std::string& text) {
    const FormField& f = formField(id);
    value(f.row, f.column, text);
}

void FormScreen::drawNumber(FieldId id, double number) { at(id, pictured(formField(id).shownWith, number)); }

void FormScreen::drawTimeStep() { drawNumber(FieldId::TimeStep, state_.settings.timeStepDays); }

// Pads the name with dots to 13 columns, so a shorter name covers a longer one: "SUN" gets 10
// dots. The cut to kLabelWidth also keeps the unsigned subtraction for the dots from wrapping
// round.
void FormScreen::drawBodyLabel(int slot) {
    const int row = plotRowOfSlot(slot);
    const int column = labelColumnOfSlot(slot);
    const astro::BodySlot& body = state_.body(slot);
    const bool sun = state_.mode() == ViewMode::RaDec && slot == state_.settings.viewBody;
    std::string name = sun ? "SUN" : body.name.substr(0, kLabelWidth);
    machine_.console.setColour(body.colour, 0);
    machine_.console.printAt(row, column, name);
    labelColour();
    machine_.console.print(std::string(kLabelWidth - name.size(), '.'));
}

// Three states in one letter: "N" not plotted, "Y" plotted, "y" plotted with hardcopy. The
// hardcopy flag shows only while plot is set.
void FormScreen::drawPlotValue(int slot) {
    const data::ObjectRecord& o = state_.object(slot);
    value(plotRowOfSlot(slot), plotValueColumnOfSlot(slot), !o.plot ? "N" : (o.hardcopy ? "y" : "Y"));
}

void FormScreen::drawYesNo(FieldId id, bool yes) { at(id, yes ? "Y" : "N"); }

// Called after a plot answer. If Halley's slot has been replaced while both slots are plotted,
// nothing is drawn or cleared.
void FormScreen::refreshCloseApproachQuestion() {
    const bool bothPlotted = state_.object(astro::kHalleySlot).plot && state_.object(astro::kEarthSlot).plot;
    if (!bothPlotted) {
        clearRowFrom(10, kQuestionClearColumn);
    } else if (!state_.settings.halleyReplaced) {
        label(10, 42, "MARK CLOSE APPROACH POSITIONS (Y,N) ");
        drawYesNo(FieldId::CloseApproaches, state_.settings.closeApproaches);
    }
}

void FormScreen::refreshNamesQuestion() {
    if (!state_.settings.constellations) {
        clearRowFrom(12, kQuestionClearColumn);
    } else {
        label(12, 46, "PRINT CONSTELLATION NAMES <N,Y> ");
        drawYesNo(FieldId::ConstellationNames, state_.settings.constellationNames);
    }
}

void FormScreen::drawScaleValue() {
    const data::RunSettings& s = state_.settings;
    const FormField& f = formField(FieldId::Scale);
    // Printed with the template used for editing, not with shownWith as drawNumber does.
    value(f.row, f.column, pictured(f.fieldTemplate, state_.mode() == ViewMode::RaDec ? s.raDecScale : s.spaceScale));
}

void FormScreen::drawDistance() { drawNumber(FieldId::Distance, state_.settings.distanceAU); }

void FormScreen::drawViewLongitude() { drawNumber(FieldId::ViewLongitude, state_.settings.viewLongitudeDeg); }

void FormScreen::drawViewLatitude() {
    // The sign in its own column, the digits after it.
    const FormField& f = formField(FieldId::ViewLatitude);
    const float latitude = state_.settings.viewLatitudeDeg;
    value(f.row, f.column, latitude < 0 ? "-" : "+");
    // The sign is already out, so only the magnitude is printed: -12.5 gives "-" in the field's
    // column and 12.5 from the next one. OptionsForm::editSignedNumber reads the sign back from
    // that first column.
    value(f.row, f.column + 1, pictured(f.shownWith, std::fabs(latitude)));
}

void FormScreen::drawCircles() { at(FieldId::Circles, state_.settings.circles ? "C" : "L"); }

// The view body is listed as "SUN", and in RA-DEC mode its slot holds the Sun's colour, so name
// and colour fit together. Blanks up to 7 columns wipe the tail of a longer name shown before.
void FormScreen::drawListedBody() {
    const int listed = state_.settings.listedBody;
    const astro::BodySlot& body = state_.body(listed);
    const std::string name = listed == state_.settings.viewBody ? std::string("SUN") : body.name.substr(0, kSlotNameWidth);
    const FormField& f = formField(FieldId::ListedBody);
    machine_.console.setColour(body.colour, 0);
    machine_.console.printAt(f.row, f.column, name);
    labelColour();
    if (name.size() < kSlotNameWidth) machine_.console.print(std::string(kSlotNameWidth - name.size(), ' '));
}

void FormScreen::drawViewBody() {
    const data::RunSettings& s = state_.settings;
    const std::string name = state_.body(s.viewBody).name.substr(0, kSlotNameWidth);
    // Colour 0 on the body's own colour as background. The colour comes from viewBodyColour
    // because the slot holds the Sun's in this mode.
    machine_.console.setColour(0, s.viewBodyColour);
    const FormField& f = formField(FieldId::ViewBody);
    machine_.console.printAt(f.row, f.column, name);
    labelColour();
    if (name.size() < kSlotNameWidth) machine_.console.print(std::string(kSlotNameWidth - name.size(), ' '));
}

// Hours and minutes share one picture printed from the hours field, so an edit of either can be
// shown by drawing both.
void FormScreen::drawCentreRa() {
    const astro::HoursMinutes hm = astro::splitHoursNoCarry(state_.settings.centreRaHours);
    const double parts[] = {static_cast<double>(hm.hours), static_cast<double>(hm.minutes)};
    at(FieldId::CentreHours, platform::formatWithPicture("##h ##m", parts));
}

void FormScreen::drawZoom() { drawNumber(FieldId::Zoom, state_.settings.zoom); }

void FormScreen::drawCentreDeclination() {
    // The sign over the first column of the picture.
    const FormField& f = formField(FieldId::CentreDeclination);
    const float dec = state_.settings.centreDecDegrees;
    std::string text = pictured(f.shownWith, std::fabs(dec));
    // Overwrites the first character, so the picture must begin with a column that no magnitude up
    // to 90 needs for a digit.
    text[0] = dec < 0 ? '-' : '+';
    value(f.row, f.column, text);
}

}  // namespace astralux::orbsetup
