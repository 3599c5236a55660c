// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The printer device "LPT1:". Printed text is appended to the printer file
// (PRINTER.TXT in the default folder unless set otherwise), or handed to the
// host's print spooler ("lp") when the host is set up for it. A printer
// that cannot take the text is a Fault, like one that is off line; so is a
// printer file that is not a plain file (a link, a folder, a pipe).
//
// A job is appended whole or not at all: the file is replaced by its old
// content followed by the job (FileReplacement).

#include <filesystem>
#include <string_view>

namespace astralux::platform {

struct DiskFaults;

class Printer {
public:
    enum class Target { File, Spooler };

    void setFile(const std::filesystem::path& file) { file_ = file; target_ = Target::File; }
    void useSpooler() { target_ = Target::Spooler; }
    void setOffline(bool offline) { offline_ = offline; }
    bool ready() const;
    const std::filesystem::path& file() const { return file_; }
    Target target() const { return target_; }

    // One job: the text of everything written between an open and a close.
    // faults: the disk's test hooks.
    void print(std::string_view text, DiskFaults* faults = nullptr);

private:
    Target target_ = Target::File;
    std::filesystem::path file_ = "PRINTER.TXT";
    bool offline_ = false;
};

}  // namespace astralux::platform
