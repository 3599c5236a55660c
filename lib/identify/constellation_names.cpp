// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/identify/constellation_names.h"

#include <array>
#include <utility>

namespace astralux::identify {

namespace {

using Entry = std::pair<std::string_view, std::string_view>;

// Translates constellation codes into full names, and table positions into codes, through one
// constant table. constellationName searches it from the top, while constellationAbbreviation
// reads one entry by index. The order is therefore visible to callers: inserting or moving an
// entry changes what an index returns, though not what a code finds. The array size is fixed, so
// an extra entry does not compile, but a missing one leaves an empty pair at the end.
constexpr std::array<Entry, kConstellationCount> kConstellations{{
    {"UMI", "URSA-MINOR"},      {"UMA", "URSA-MAJOR"},       {"LYN", "LYNX"},
    {"CAM", "CAMELOPARDUS"},    {"CAS", "CASSIOPEIA"},       {"CEP", "CEPHEUS"},
    {"DRA", "DRACO"},           {"AND", "ANDROMEDA"},        {"PEG", "PEGASUS"},
    {"LAC", "LACERTA"},         {"CYG", "CYGNUS"},           {"PER", "PERSEUS"},
    {"AUR", "AURIGA"},          {"GEM", "GEMINI"},           {"CNC", "CANCER"},
    {"LEO", "LEO"},             {"LMI", "LEO-MINOR"},        {"CVN", "CANES-VENATICI"},
    {"COM", "COMA-BERENICES"},  {"BOO", "BOOTES"},           {"CRB", "CORONA-BOREALIS"},
    {"HER", "HERCULES"},        {"LYR", "LYRA"},             {"DEL", "DELPHINUS"},
    {"EQU", "EQUULEUS"},        {"PSC", "PISCES"},           {"TRI", "TRIANGULUM"},
    {"ARI", "ARIES"},           {"TAU", "TAURUS"},           {"CMI", "CANIS-MINOR"},
    {"SGE", "SAGITTA"},         {"VUL", "VULPECULA"},        {"CET", "CETUS"},
    {"ORI", "ORION"},           {"MON", "MONOCEROS"},        {"SEX", "SEXTANS"},
    {"VIR", "VIRGO"},           {"SER", "SERPENS"},          {"OPH", "OPHIUCHUS"},
    {"AQL", "AQUILA"},          {"HYA", "HYDRA"},            {"CAP", "CAPRICORNUS"},
    {"AQR", "AQUARIUS"},        {"ERI", "ERIDANUS"},         {"FOR", "FORNAX"},
    {"LEP", "LEPUS"},           {"CMA", "CANIS-MAJOR"},      {"CRT", "CRATER"},
    {"CRV", "CORVUS"},          {"LIB", "LIBRA"},            {"SCO", "SCORPIUS"},
    {"SGR", "SAGITTARIUS"},     {"SCT", "SCUTUM"},           {"CRA", "CORONA-AUSTRALIS"},
    {"MIC", "MICROSCOPIUM"},    {"PSA", "PISCIS-AUSTRINUS"}, {"SCL", "SCULPTOR"},
    {"GRU", "GRUS"},            {"IND", "INDUS"},            {"PHE", "PHOENIX"},
    {"HOR", "HOROLOGIUM"},      {"DOR", "DORADO"},           {"CAE", "CAELUM"},
    {"PIC", "PICTOR"},          {"CAR", "CARINA"},           {"COL", "COLUMBA"},
    {"PUP", "PUPPIS"},          {"VEL", "VELA"},             {"PYX", "PYXIS"},
    {"ANT", "ANTLIA"},          {"CRU", "CRUX"},             {"CEN", "CENTARUS"},
    {"LUP", "LUPUS"},           {"NOR", "NORMA"},            {"ARA", "ARA"},
    {"TEL", "TELESCOPIUM"},     {"TUC", "TUCANA"},           {"HYI", "HYDRUS"},
    {"OCT", "OCTANIS"},         {"RET", "RETICULUM"},        {"MEN", "MENSA"},
    {"VOL", "VOLANS"},          {"CHA", "CHAMELEON"},        {"MUS", "MUSCA"},
    {"APS", "APUS"},            {"CIR", "CIRCINUS"},         {"TRA", "TRIANGULUM-AUSTRALE"},
    {"PAV", "PAVO"},
}};

}  // namespace

// The match is exact in case and length: "LMI" gives "LEO-MINOR", "Lmi" gives "?". The result is a
// copy of the table text.
std::string constellationName(std::string_view abbreviation) {
    for (const Entry& e : kConstellations)
        if (e.first == abbreviation) return std::string(e.second);
    // An unknown code is not an error: the caller gets printable text, which identify mode passes
    // on to the star display.
    return "?";
}

// Index 0 gives "UMI", 33 "ORI" and 87 "PAV". Outside that range at() throws std::out_of_range,
// also for a negative index, which the cast turns into a huge unsigned number. The view points to
// a string literal and stays valid.
std::string_view constellationAbbreviation(int index) {
    return kConstellations.at(static_cast<std::size_t>(index)).first;
}

}  // namespace astralux::identify
