// SPDX-License-Identifier: GPL-2.0-or-later
#include "orbits2/label_table.h"

#include <array>

namespace astralux::orbits2 {

namespace {

// Holds two fixed lists of names with their sky positions and hands them out as read-only spans.
// The lists do not overlap in purpose: a view that wants all names has to go through both. These
// short aliases only keep the rows of the tables narrow.
constexpr LabelAlignment L = LabelAlignment::Left;
constexpr LabelAlignment C = LabelAlignment::Centre;
constexpr LabelAlignment R = LabelAlignment::Right;

// Right ascension is in decimal hours and declination in degrees, south negative: 14.5 and -17
// mean 14h 30m, 17 degrees south. A name on two lines is two entries, such as CANIS at -17 and
// MAJOR at -22. The array size must follow the number of entries: too many will not compile, and
// too few leave blank ones whose text is null.
constexpr std::array<NameLabel, 27> kEveryZoom{{
    {6.0f, -4, R, "ORION"},        {22.8f, 20, L, "PEGASUS"},
    {18.8f, -34, R, "SAGITTARIUS"}, {11.2f, 25, C, "LEO"},
    {14.1f, 33, L, "BOOTES"},      {18.5f, 65, L, "DRACO"},
    {12.3f, -4, L, "VIRGO"},       {1.9f, -4, L, "CETUS"},
    {4.0f, -37, R, "ERIDANUS"},    {7.4f, 36, C, "GEMINI"},
    {20.2f, 4, R, "AQUILA"},       {21.5f, -24, R, "CAPRICORNUS"},
    {1.2f, 64, L, "CASSIOPEIA"},   {14.5f, -17, L, "LIBRA"},
    {11.2f, -32, L, "HYDRA"},      {20.7f, 41, R, "CYGNUS"},
    {21.7f, 59, L, "CEPHEUS"},     {7.2f, -17, R, "CANIS"},
    {7.2f, -22, R, "MAJOR"},       {4.1f, 16, L, "TAURUS"},
    {1.3f, 10.5f, L, "PISCES"},    {12.2f, -56, L, "CRUX"},
    {16.0f, 70, C, "URSA"},        {16.0f, 65.3f, C, "MINOR"},
    {13.0f, 65, L, "URSA"},        {13.0f, 60, L, "MAJOR"},
    {7.5f, 52, R, "LYNX"},
}};

// Lines of a split name can sit closer here, as with CANIS at 7 and MINOR at 5 degrees. Asterisms
// are in brackets, which may open in one entry and close in the next, as in "(Northern" and
// "Crown)". Texts are not unique, CARINA appears twice, so a label cannot be looked up by its text
// alone.
constexpr std::array<NameLabel, 66> kCloseZoom{{
    {22.7f, -4, L, "AQUARIUS"},          {8.4f, 16, L, "CANCER"},
    {7.3f, 7, L, "CANIS"},               {7.3f, 5, L, "MINOR"},
    {1.7f, 45, R, "ANDROMEDA"},          {5.8f, 37, L, "AURIGA"},
    {18.4f, 35, L, "LYRA"},              {14.8f, 17, R, "SERPENS"},
    {20.9f, 17, C, "DELPHINUS"},         {21.2f, 7, C, "EQUULEUS"},
    {2.3f, 32, R, "TRIANGULUM"},         {2.3f, 22, R, "AIRES"},
    {3.5f, 36, C, "PERSEUS"},            {3.8f, 22, C, "(Pleiades)"},
    {4.8f, 15, C, "(Hyades)"},           {13.2f, 54, L, "(Big-Dipper)"},
    {12.6f, 38, L, "CANES"},             {12.6f, 35, C, "VENATICI"},
    {15.9f, 39, C, "(Trapezoid)"},       {17.2f, 32, R, "HERCULES"},
    {15.7f, 25, C, "CORONA"},            {15.7f, 22, C, "BOREALIS"},
    {16.0f, 33, C, "(Northern"},         {15.8f, 32, C, "Crown)"},
    {20.1f, 41, L, "(Northern-Cross)"},  {16.2f, 78, R, "(Little-Dipper)"},
    {23.6f, 22, C, "(Great-Square)"},    {22.7f, 2.5f, C, "(Circlet)"},
    {22.7f, -29, L, "PISCIS"},           {22.7f, -31.5f, L, "AUSTRINUS"},
    {22.6f, -48, L, "GRUS"},             {20.9f, -51.5f, R, "INDUS"},
    {0.6f, -53, L, "PHOENIX"},           {5.6f, -24, C, "LEPUS"},
    {2.9f, -31, C, "FORNAX"},            {2.8f, -53, R, "HOROLOGIUM"},
    {4.9f, -57, L, "DORADO"},            {5.6f, -53, L, "PICTOR"},
    {7.3f, -44, C, "PUPPIS"},            {9.0f, -32, R, "PYXIS"},
    {9.8f, -48, C, "VELA"},              {7.9f, -57, L, "CARINA"},
    {12.6f, -45, L, "CENTAURUS"},        {15.6f, -38, C, "LUPUS"},
    {17.6f, -53, R, "ARA"},              {19.1f, -53, C, "TELESCOPIUM"},
    {18.8f, -9, C, "SCUTUM"},            {19.5f, -31, C, "(Teapot)"},
    {19.0f, -38, L, "CORONA"},           {19.0f, -41, L, "AUSTRALIS"},
    {18.8f, -44.5f, C, "(Southern-Crown)"}, {16.5f, -32, L, "SCORPIUS"},
    {2.5f, -72, L, "HYDRUS"},            {4.2f, -65, R, "RETICULUM"},
    {7.1f, -73, L, "VOLANS"},            {9.2f, -64, C, "CARINA"},
    {10.1f, -77, L, "CHAMELEON"},        {12.3f, -70, L, "MUSCA"},
    {17.0f, -4, C, "OPHIUCHUS"},         {14.4f, -65, L, "CIRCINUS"},
    {16.0f, -71, C, "TRIANGULUM-AUSTRALE"}, {15.8f, -77, C, "APUS"},
    {19.6f, -64, C, "PAVO"},             {23.5f, -62, C, "TUCANA"},
    {19.5f, 19, L, "SAGITTA"},           {21.5f, -80, C, "OCTANIS"},
}};

}  // namespace

// The spans point at constant arrays that last for the whole program, so callers may keep them and
// need not copy the labels.
std::span<const NameLabel> labelsAtEveryZoom() { return kEveryZoom; }
std::span<const NameLabel> labelsAtCloseZoom() { return kCloseZoom; }

}  // namespace astralux::orbits2
