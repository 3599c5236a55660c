// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/platform/files.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "lib/platform/code_page.h"
#include "lib/platform/console.h"
#include "lib/platform/drive_map.h"
#include "lib/platform/fault.h"
#include "lib/platform/printer.h"

namespace astralux::platform {

namespace fs = std::filesystem;

namespace {

// Serves numbered files over disk, printer and screen. open fills a slot with an OpenFile; reads
// come from its ItemReader, while written items are formatted by its ItemWriter and go through
// emit, which picks the target by device. Screen text appears at once, but printer text is
// gathered and disk text goes to a temporary, and both reach their destination at close. A failed
// disk write sets a flag on the slot, and the closing methods and the destructor read it to choose
// between putting the file in place and dropping it.
enum class Device { Disk, Printer, Screen };

// The whole name must match, in either case: "lpt1" is the printer, but "SCRN" without its colon
// is a disk file.
Device deviceOf(std::string_view name) {
    const std::string upper = upperCase(name);
    if (upper == "LPT1:" || upper == "LPT1") return Device::Printer;
    if (upper == "SCRN:") return Device::Screen;
    return Device::Disk;
}

// Input is held in memory whole, so open checks the size first. A file of exactly 16777216 bytes
// still passes.
constexpr long kLargestInputFile = 16L * 1024 * 1024;

}  // namespace

// The replacement is set only for a disk file open for output or append, and the reader is filled
// only for input. Check device and mode before using either.
struct Files::OpenFile {
    Device device = Device::Disk;
    FileMode mode = FileMode::Input;
    FailedWrite onFailure = FailedWrite::Discard;
    ItemReader reader;
    ItemWriter writer;
    std::unique_ptr<FileReplacement> replacement;
    std::string printerJob;
    // Stays set until the slot is closed.
    bool failed = false;
};

Files::Files(DriveMap& drives, Console& screen, Printer& printer)
    : drives_(drives), screen_(screen), printer_(printer) {}

// The machine is switched off with files open: what a table kept so far stays,
// a file that must be written whole is dropped.
Files::~Files() {
    // Slot 0 is empty too and is skipped here. Files opened with Discard are left to the
    // destructor of FileReplacement, which removes the temporary; a gathered print job is dropped
    // with its slot.
    for (auto& f : files_) {
        if (!f || !f->replacement || f->onFailure != FailedWrite::Keep) continue;
        // Putting an empty temporary in place would wipe the old table. For an append the copied
        // old content counts as written, so that file still goes in.
        if (f->failed && f->replacement->bytesWritten() == 0) continue;
        try {
            f->replacement->commit();
        } catch (const Fault&) {
            // Nobody is left to tell at switch-off: the old file stays as it was.
        }
    }
}

fs::path Files::hostPath(std::string_view name) const {
    auto path = drives_.resolve(name);
    if (!path) throw Fault("drive not ready: " + std::string(name));
    // A bare file name has an empty parent path, which cannot be listed as a folder; "." stands
    // for it.
    settleInterruptedPairs(path->parent_path().empty() ? fs::path(".") : path->parent_path());
    return *path;
}

// The slot is filled last on each path, so a Fault on the way leaves the number free and the local
// OpenFile cleans up after itself.
void Files::open(int number, std::string_view name, FileMode mode, FailedWrite onFailure) {
    if (number < 1 || number > kMaxFiles) throw Fault("bad file number");
    if (files_[number]) throw Fault("file already open");
    auto f = std::make_unique<OpenFile>();
    f->device = deviceOf(name);
    f->mode = mode;
    f->onFailure = onFailure;
    if (f->device != Device::Disk) {
        if (mode == FileMode::Input) throw Fault("device cannot be read");
        if (f->device == Device::Printer && !printer_.ready()) throw Fault("printer not ready");
        files_[number] = std::move(f);
        return;
    }
    const fs::path path = diskFilePath(name);
    std::error_code ec;
    if (mode == FileMode::Input) {
        if (!fs::is_regular_file(path, ec)) throw Fault("file not found: " + std::string(name));
        const auto size = fs::file_size(path, ec);
        if (ec || size > static_cast<std::uintmax_t>(kLargestInputFile)) throw Fault("file cannot be read");
        std::ifstream in(path, std::ios::binary);
        std::ostringstream data;
        // An empty file sets the fail bit of data, not of in, so it is read as empty text without
        // a Fault.
        data << in.rdbuf();
        if (!in && !in.eof()) throw Fault("file cannot be read");
        f->reader = ItemReader(data.str());
        files_[number] = std::move(f);
        return;
    }
    // Found out here, not at close, where the rename onto a folder would fail after all the text
    // was written.
    if (fs::is_directory(path, ec)) throw Fault("a folder has that name");
    // The hook is passed by address, so a write limit set after the open still applies to this
    // file.
    f->replacement = std::make_unique<FileReplacement>(path, &faults_);
    if (mode == FileMode::Append) {
        if (auto old = readRegularFile(path)) {
            // 0x1A marks the end of a DOS text file. Text added behind it would lie past the end,
            // so the old content is cut at the first one: "AB", 0x1A, "C" becomes "AB".
            if (auto eof = old->find('\x1A'); eof != std::string::npos) old->resize(eof);
            f->replacement->writeOldContent(*old);
        }
    }
    files_[number] = std::move(f);
}

fs::path Files::diskFilePath(std::string_view name) const {
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    const std::size_t split = name.find_last_of(":\\/");
    const std::string_view file = split == std::string_view::npos ? name : name.substr(split + 1);
    // "A:" leaves an empty part after the colon and "B:\.PIC" leaves ".PIC"; both are refused
    // before the drive is looked up.
    if (file.empty() || file.front() == '.') throw Fault("bad file name");
    return hostPath(name);
}

// Takes no file number. The caller owns the result and must commit it, as its destruction discards
// it. It points to faults_, so it must not be written to after this object is gone.
std::unique_ptr<FileReplacement> Files::replaceFile(std::string_view name) {
    const fs::path path = diskFilePath(name);
    std::error_code ec;
    if (fs::is_directory(path, ec)) throw Fault("a folder has that name");
    return std::make_unique<FileReplacement>(path, &faults_);
}

bool Files::isOpen(int number) const {
    return number >= 1 && number <= kMaxFiles && files_[number] != nullptr;
}

// The reference is good until the number is closed.
Files::OpenFile& Files::file(int number) {
    if (!isOpen(number)) throw Fault("file not open");
    return *files_[number];
}

void Files::close(int number) {
    if (!isOpen(number)) return;
    // Taken out of the slot before anything can throw, so the number is free again even when
    // printing or committing fails.
    std::unique_ptr<OpenFile> f = std::move(files_[number]);
    if (f->device == Device::Printer) {
        if (!f->printerJob.empty()) printer_.print(f->printerJob, &faults_);
        return;
    }
    if (f->device != Device::Disk || f->mode == FileMode::Input) return;
    // A table keeps what it wrote before a failure, unless that was nothing.
    if (f->failed && (f->onFailure == FailedWrite::Discard || f->replacement->bytesWritten() == 0)) {
        f->replacement->discard();
        return;
    }
    f->replacement->commit();
}

// The flag makes close take its failure path, where onFailure decides. A device ignores it:
// printer text gathered so far is still printed.
void Files::abandon(int number) {
    if (!isOpen(number)) return;
    OpenFile& f = *files_[number];
    if (f.device == Device::Disk && f.mode != FileMode::Input) f.failed = true;
    close(number);
}

void Files::closeTogether(int number, FileReplacement& companion) {
    OpenFile& open = file(number);
    // Checked while the file is still in its slot, so a wrong number or mode leaves it open and
    // the companion untouched.
    if (open.device != Device::Disk || open.mode == FileMode::Input) throw Fault("file not open for output");
    std::unique_ptr<OpenFile> f = std::move(files_[number]);
    // Half a table does not match its companion, so both are dropped here even when the file was
    // opened with Keep.
    if (f->failed) {
        companion.discard();
        f->replacement->discard();
        throw Fault("file cannot be written");
    }
    // The numbered file goes second, so the pair record takes its name. Both must lie in one
    // folder.
    FileReplacement::commitBoth(companion, *f->replacement);
}

void Files::closeAll() {
    // Close every file even when one of them fails; report the first failure.
    bool failed = false;
    for (int n = 1; n <= kMaxFiles; ++n) {
        try {
            close(n);
        } catch (const Fault&) {
            failed = true;
        }
    }
    if (failed) throw Fault("file cannot be written");
}

std::string Files::readString(int number) {
    OpenFile& f = file(number);
    // The mode alone is enough to check, as open refuses input from a device.
    if (f.mode != FileMode::Input) throw Fault("file not open for input");
    return f.reader.readString();
}

// Use the reference only while the file stays open.
const std::string& Files::inputText(int number) {
    OpenFile& f = file(number);
    if (f.mode != FileMode::Input) throw Fault("file not open for input");
    return f.reader.text();
}

double Files::readNumber(int number) {
    OpenFile& f = file(number);
    if (f.mode != FileMode::Input) throw Fault("file not open for input");
    return f.reader.readNumber();
}

std::string Files::readLine(int number) {
    OpenFile& f = file(number);
    if (f.mode != FileMode::Input) throw Fault("file not open for input");
    return f.reader.readLine();
}

bool Files::atEnd(int number) {
    OpenFile& f = file(number);
    if (f.mode != FileMode::Input) throw Fault("file not open for input");
    return f.reader.atEnd();
}

void Files::emit(OpenFile& f, std::string_view text) {
    if (f.mode == FileMode::Input) throw Fault("file not open for output");
    switch (f.device) {
    case Device::Printer: f.printerJob += text; return;
    case Device::Screen: {
        std::string shown(text);
        // Each CR LF is shortened to CR for the screen: "A\r\nB" is printed as "A\rB".
        for (std::size_t at; (at = shown.find("\r\n")) != std::string::npos;) shown.erase(at + 1, 1);
        screen_.print(shown);
        return;
    }
    case Device::Disk: break;
    }
    // After one failure nothing more is accepted, so a table kept by Keep is an unbroken beginning
    // without a gap.
    if (f.failed) throw Fault("file write failed");
    try {
        f.replacement->write(text);
    } catch (const Fault&) {
        // Remembered for close, since the caller may catch the Fault and carry on.
        f.failed = true;
        throw;
    }
}

void Files::writeString(int number, std::string_view text) {
    OpenFile& f = file(number);
    // The mode is checked in emit, after the item was formatted and taken from the writer.
    f.writer.writeString(text);
    emit(f, f.writer.take());
}

void Files::writeNumber(int number, float value) {
    OpenFile& f = file(number);
    f.writer.writeNumber(value);
    emit(f, f.writer.take());
}

void Files::writeNumber(int number, double value) {
    OpenFile& f = file(number);
    f.writer.writeNumber(value);
    emit(f, f.writer.take());
}

void Files::writeInteger(int number, long value) {
    OpenFile& f = file(number);
    f.writer.writeInteger(value);
    emit(f, f.writer.take());
}

void Files::endRecord(int number) {
    OpenFile& f = file(number);
    f.writer.endRecord();
    emit(f, f.writer.take());
}

// Goes round the writer, so the text is sent without item formatting.
void Files::print(int number, std::string_view text) { emit(file(number), text); }

void Files::printLine(int number, std::string_view text) {
    OpenFile& f = file(number);
    emit(f, text);
    emit(f, "\r\n");
}

std::vector<std::string> Files::listFiles(std::string_view drivePrefix) const {
    auto folder = drives_.resolveFolder(drivePrefix);
    if (!folder) throw Fault("drive not ready: " + std::string(drivePrefix));
    // Done before the listing, as settling can rename and remove files in the folder.
    settleInterruptedPairs(*folder);
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(*folder, ec), end; !ec && it != end; it.increment(ec)) {
        // An error of its own, so that one entry whose type cannot be read does not end the loop,
        // which stops on ec.
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        const std::string name = it->path().filename().string();
        // Hides the pair records and kept old copies as well, since their suffixes begin with the
        // same characters.
        if (name.find(FileReplacement::kTemporarySuffix) != std::string::npos) continue;
        // A name the machine cannot write (a character outside its code page)
        // is no file of the machine's: listed, it could not be opened.
        const auto machineName = machineNameOfHostName(name);
        if (machineName) names.push_back(upperCase(*machineName));
    }
    // The order a folder is walked in is unspecified. Sorting follows the upper-casing, so host
    // case does not matter.
    std::sort(names.begin(), names.end());
    return names;
}

void Files::showFileList(std::string_view drivePrefix) {
    const auto names = listFiles(drivePrefix);
    int onLine = 0;
    for (const auto& name : names) {
        // At most 18 characters in a cell of 20 keep two blanks between names, and four cells make
        // 80 columns.
        std::string cell = name.substr(0, 18);
        cell.resize(20, ' ');
        screen_.print(cell);
        if (++onLine == 4) {
            screen_.newLine();
            onLine = 0;
        }
    }
    // Ends a row left short: five names need it, four or eight have ended their last row already.
    if (onLine != 0) screen_.newLine();
    if (names.empty()) screen_.printLine("File not found");
}

}  // namespace astralux::platform
