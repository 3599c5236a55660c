// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Sequential files numbered 1 to 3, and the devices "LPT1:" and "SCRN:".
//
// A file opened for input is read whole at the open. A file opened for output
// is written to a temporary name in the same folder and put in place of the
// old one only when it is closed without a failure (FileReplacement), so a
// failure never leaves a half-written file behind (Discard); tables that must
// keep what was written before a failure open with Keep instead (a table of
// which nothing could be written keeps the old file).

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lib/platform/file_replacement.h"
#include "lib/platform/items.h"

namespace astralux::platform {

class Console;
class DriveMap;
class Printer;

enum class FileMode { Input, Output, Append };
enum class FailedWrite { Discard, Keep };

class Files {
public:
    static constexpr int kMaxFiles = 3;

    Files(DriveMap& drives, Console& screen, Printer& printer);
    ~Files();

    void open(int number, std::string_view name, FileMode mode, FailedWrite onFailure = FailedWrite::Discard);
    void close(int number);
    // Closes a file after a failure of the caller's: an output file is not
    // put in place (a table opened with Keep keeps what was written).
    void abandon(int number);
    // Closes an output file and puts it in place together with a companion
    // written alongside it: both replace their old files, or neither does.
    void closeTogether(int number, FileReplacement& companion);
    void closeAll();
    bool isOpen(int number) const;

    // Reading (input files).
    std::string readString(int number);
    double readNumber(int number);
    float readSingle(int number) { return static_cast<float>(readNumber(number)); }
    std::string readLine(int number);
    bool atEnd(int number);
    // The whole text of a file open for input, as its items are read from it.
    const std::string& inputText(int number);

    // Writing (output files and devices).
    void writeString(int number, std::string_view text);   // an item
    void writeNumber(int number, float value);
    void writeNumber(int number, double value);
    void writeInteger(int number, long value);
    void endRecord(int number);
    void print(int number, std::string_view text);          // plain text, as PRINT # does
    void printLine(int number, std::string_view text = "");

    // The names of a drive's files, as the file list shows them ("NAME.EXT").
    // A drive that is not ready is a Fault.
    std::vector<std::string> listFiles(std::string_view drivePrefix) const;
    // The list printed on the screen, four names a line.
    void showFileList(std::string_view drivePrefix);

    // A replacement for the named disk file (not yet in place), written
    // under the same test hook as the numbered files.
    std::unique_ptr<FileReplacement> replaceFile(std::string_view name);

    // The host path of a name; a drive that is not ready is a Fault. A pair
    // of files left half in place in its folder by a killed run is settled
    // first, so what is read there belongs together.
    std::filesystem::path hostPath(std::string_view name) const;

    // Test hooks: every write after this many more bytes fails, as a full
    // disk; other faults of the disk.
    void failWritesAfter(long bytes) { faults_.writeBudget = bytes; }
    DiskFaults& diskFaults() { return faults_; }

private:
    struct OpenFile;
    OpenFile& file(int number);
    void emit(OpenFile& f, std::string_view text);
    // The host path of a disk file's name (trailing blanks dropped); a name
    // that names no file (nothing, a drive or folder alone, or nothing before
    // its extension, as ".PIC") is a Fault, as DOS refuses it.
    std::filesystem::path diskFilePath(std::string_view name) const;

    DriveMap& drives_;
    Console& screen_;
    Printer& printer_;
    std::unique_ptr<OpenFile> files_[kMaxFiles + 1];
    DiskFaults faults_;
};

}  // namespace astralux::platform
