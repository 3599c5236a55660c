// SPDX-License-Identifier: GPL-2.0-or-later
// Each file-reading program run in process on one fuzzed file, the other
// files of the run folder being good ones: the first byte chooses the
// program and the file, the rest is the file. The keys take the program
// through its reading and a little of what it does with what it read.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "host/headless_session.h"
#include "lib/data/sky_settings.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/number_mutator.h"

namespace {

struct ProgramCase {
    const char* program;
    const char* fuzzedFile;
    const char* keys;
    bool freshSkySettings = false;   // NIGHTSKY.DAT as a launcher writes it
};

// A good run folder: the shipped data and the files the seeds were made from.
constexpr const char* kGoodFiles[] = {"DRIVES.DAT", "STARS.DAT", "LATLON.DAT", "INPUTS.DAT", "NIGHTSKY.DAT",
                                      "MYRUN.DAT", "MYRUN.PIC", "ELEMENTS.DAT"};

constexpr std::array<ProgramCase, 13> kCases = {{
    {"ORBITS2", "INPUTS.DAT", "15{RETURN}Y{WAIT 3}x{WAIT 1}C{RETURN}{RETURN}{RETURN}{ESC}{RETURN}{WAIT 2}"},
    {"ORBSETUP", "INPUTS.DAT", "{RETURN}LN{RETURN}{WAIT 1}{ESC}{RETURN}{WAIT 3}H"},
    {"NIGHTSKY", "NIGHTSKY.DAT", "N1{WAIT 3} {WAIT 1}T{RETURN}{WAIT 2} {WAIT 1}{RETURN}{WAIT 3}I{WAIT 1}{ESC}"},
    {"NIGHTSKY2", "NIGHTSKY.DAT", "N{WAIT 3} {WAIT 1}T{RETURN}{WAIT 2} {WAIT 1}{RETURN}{WAIT 3}I{WAIT 1}{ESC}"},
    {"STARSET", "NIGHTSKY.DAT", "{WAIT 2}{RETURN}{WAIT 1}{ESC}{WAIT 1}{RETURN}{WAIT 2}"},
    {"STARSET", "LATLON.DAT", "{WAIT 2}{RETURN}{WAIT 1}{ESC}{WAIT 1}{RETURN}{WAIT 2}", true},
    {"PICVIEW", "MYRUN.PIC", "MYRUN{RETURN}{WAIT 1}1{RETURN}{WAIT 1}"},
    {"NIGHTSKY", "STARS.DAT", "{WAIT 3} {WAIT 1}I{WAIT 1}{RIGHT}{RIGHT}{UP}{WAIT 1}{ESC}"},
    {"ORBITS2", "STARS.DAT", "15{RETURN}Y{WAIT 3}xI{WAIT 1}{LEFT}{LEFT}{DOWN}{WAIT 1}{ESC}"},
    {"ORBSETUP", "ELEMENTS.DAT", "{RETURN}IY{RETURN}ELEMENTS.DAT{RETURN}S{WAIT 1}HALLEY{RETURN}{WAIT 1}{RETURN}{ESC}{WAIT 3}{RETURN}{ESC}{RETURN}{WAIT 3}H"},
    {"ORBSETUP", "DRIVES.DAT", "{WAIT 6}{RETURN}IN{RETURN}{ESC}{RETURN}{WAIT 3}H"},
    {"ORBITS", "INPUTS.DAT", "N{WAIT 3}x{WAIT 1}C{RETURN}{RETURN}{RETURN}{ESC}{RETURN}{WAIT 2}"},
    // A saved run loaded and resumed in ORBITS2 with its picture.
    {"ORBSETUP", "MYRUN.DAT", "{RETURN}INL{RETURN}MYRUN{RETURN}{WAIT 2}15{RETURN}{WAIT 3}x{WAIT 1}{ESC}"},
}};

std::string goodFile(const char* name) {
    std::ifstream in(std::string(ASTRALUX_FUZZ_SEEDS) + "/" + name, std::ios::binary);
    if (!in) in.open(std::string(ASTRALUX_SOURCE_DIR) + "/data/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed) {
    return astralux::fuzz::mutateNumbers(data, size, maxSize, seed, 1);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace astralux;
    if (size == 0) return 0;
    static const auto good = [] {
        std::array<std::string, std::size(kGoodFiles)> files;
        for (std::size_t i = 0; i < files.size(); ++i) files[i] = goodFile(kGoodFiles[i]);
        return files;
    }();
    const ProgramCase& c = kCases[data[0] % kCases.size()];
    const fuzz::FuzzFolder& folder = fuzz::FuzzFolder::get();
    folder.clear();
    for (std::size_t i = 0; i < good.size(); ++i) folder.write(kGoodFiles[i], good[i]);
    if (c.freshSkySettings) {
        fuzz::FuzzMachine m;
        data::saveSkySettings(m.machine.files, "NIGHTSKY.DAT", data::launcherSkySettings(data::SkyResolution::Medium, 0));
    }
    folder.write(c.fuzzedFile, fuzz::asText(data + 1, size - 1));

    host::SessionSetup setup;
    setup.program = c.program;
    setup.keys = c.keys;
    setup.dir = folder.path();
    setup.timeoutSeconds = 20;
    host::HeadlessSession session(setup);
    const int code = session.run();
    // ASTRALUX_FUZZ_SHOW=1 prints how a run ended, to see what an input reaches.
    static const bool show = std::getenv("ASTRALUX_FUZZ_SHOW") != nullptr;
    if (show) {
        for (const auto& line : session.log()) std::fprintf(stderr, "%s\n", line.c_str());
        std::fprintf(stderr, "%s\n", session.screenText().c_str());
    }
    // Exit 1 is the suite's internal error: a file the program could not handle.
    if (code == 1) std::abort();
    return 0;
}
