#pragma once
// The sky view program: NIGHTSKY and NIGHTSKY2 are this one class with a
// resolution profile. It owns the whole state of a run; its routines are
// spread over the files named after them (sky_view.cpp the main flow,
// sky_drawing.cpp the background, body_symbols.cpp the bodies,
// positions_table.cpp the table, run_control.cpp the prompt, sky_identify.cpp
// the identify scene).

#include <array>
#include <optional>
#include <string>

#include "lib/astro/body_table.h"
#include "lib/data/sky_settings.h"
#include "lib/forms/field_editor.h"
#include "lib/identify/identify_mode.h"
#include "lib/platform/machine.h"
#include "lib/suite/module_paths.h"
#include "lib/suite/suite_program.h"
#include "nightsky/draw_order.h"
#include "nightsky/resolution_profile.h"
#include "nightsky/sky_projection.h"

namespace astralux::nightsky {

// What the run-control prompt asks the driver to do next.
enum class RunOutcome { Continue, Change, Restart };

class SkyView {
public:
    SkyView(platform::Machine& machine, NightskyVariant variant);
    void run();

private:
    enum class FirstStart { WithElementFile, PaletteOnly };

    // Main flow.
    void readSettings();
    void bodiesFromSettings();
    void bodiesToSettings();
    [[noreturn]] void firstStart(FirstStart from);
    [[noreturn]] void handOverToStarset(std::int16_t entryState);
    void calculatePositions();
    void showCalculatingScreen();
    void pointArrowAt(int row, int previousRow, int textColour);
    void computeBodyStates(float dayNumberT);
    void computeMoonPosition();
    void convertToRaDec();
    [[noreturn]] void drawAndControl();
    void bottomMessage(const std::string& text);
    int bodyTextColour(int slot) const;
    int ink(int colour) const { return profile_.singleColour && colour != 0 ? 1 : colour; }
    std::array<astro::Vector3, 11> positions() const;

    // Drawing of the picture.
    void drawPicture();
    void selectPictureMode();
    void blankBottomRow(int top);
    bool segment(float x1, float y1, float x2, float y2);
    void drawGridLines();
    void drawStars();
    void drawEcliptic();
    void drawHorizonAndTerrain();
    void drawCompass();
    void drawTitle();

    // Bodies.
    void drawBodies();
    platform::Block makeTag(const std::string& text, int colour);
    void drawHalleyTail(int halleySlot, const SkyPoint& head, bool& tailDrawn, int& tailEndY);
    void drawHalleyTag(int halleySlot, const SkyPoint& head, bool tailDrawn, int tailEndY);
    void drawMoon();

    // Positions table.
    void positionsTable();

    // Run control.
    RunOutcome runControl();
    void showPrompt(bool clearFirst);
    void clearStrip();
    void restoreStrip();
    bool savePicture();
    bool restartPrompt();
    void identify();

    platform::Machine& machine_;
    const ResolutionProfile& profile_;
    suite::SuiteProgram program_;
    suite::ModulePaths paths_;
    forms::FieldEditor editor_;
    data::SkySettings settings_;
    astro::BodyTable bodies_;
    DrawOrder drawOrder_{};
    bool moonValid_ = false;
    int segmentColour_ = 3;
    std::optional<SkyProjection> projection_;
    platform::Block strip_;
    bool tablesShown_ = false;
    identify::IdentifyMode identify_;

    friend class SkyIdentifyScene;
};

}  // namespace astralux::nightsky
