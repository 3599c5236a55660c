// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The item reader and item writer of sequential text files.
//
// Reading: leading blanks and line ends are skipped; a number ends at a blank,
// a comma or a line end; a string that starts with '"' runs to the next '"',
// then to the comma or line end; an unquoted string ends at a comma or line
// end and loses its surrounding blanks. A 0x1A byte or the physical end ends
// the data; reading past it is a failure (Fault). An item that is not a number
// read as a number is a failure too.
//
// Writing: items of one record separated by commas, strings in double quotes,
// numbers without blanks, the record ended by CR LF.

#include <string>
#include <string_view>

namespace astralux::platform {

class ItemReader {
public:
    ItemReader() = default;
    explicit ItemReader(std::string data);

    std::string readString();
    double readNumber();
    float readSingle() { return static_cast<float>(readNumber()); }
    // The rest of the current line, as the line input of a file gives it.
    std::string readLine();
    // True when only blanks and line ends (or nothing) are left before the end.
    bool atEnd() const;
    // Everything the items are read from (the data up to its end mark).
    const std::string& text() const { return data_; }

private:
    std::string readRawItem(bool& quoted);
    std::string data_;
    std::size_t pos_ = 0;
};

class ItemWriter {
public:
    void writeString(std::string_view text);   // a '"' inside is stored as '\''
    void writeNumber(float value);
    void writeNumber(double value);
    void writeInteger(long value);
    void endRecord();
    const std::string& text() const { return text_; }
    // The text written so far; the record in progress goes on.
    std::string take();

private:
    void separate();
    std::string text_;
    bool recordStarted_ = false;
};

}  // namespace astralux::platform
