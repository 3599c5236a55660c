// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/platform/items.h"

#include "lib/platform/fault.h"
#include "lib/platform/number_format.h"

#include <cmath>
#include <limits>
#include <utility>

namespace astralux::platform {

namespace {

constexpr char kEndOfData = '\x1A';

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

void skipBlanksAndLineEnds(const std::string& data, std::size_t& pos) {
    while (pos < data.size() && (data[pos] == ' ' || isLineEnd(data[pos]))) ++pos;
}

// One comma, or one line end (CR LF counted as one), closes an item.
void consumeSeparator(const std::string& data, std::size_t& pos) {
    if (pos >= data.size()) return;
    if (data[pos] == ',') {
        ++pos;
    } else if (data[pos] == '\r') {
        ++pos;
        if (pos < data.size() && data[pos] == '\n') ++pos;
    } else if (data[pos] == '\n') {
        ++pos;
    }
}

}  // namespace

// Nothing after an end-of-data byte is data, so it is cut off once here.
ItemReader::ItemReader(std::string data) : data_(std::move(data)) {
    const std::size_t end = data_.find(kEndOfData);
    if (end != std::string::npos) data_.resize(end);
}

std::string ItemReader::readRawItem(bool& quoted) {
    const std::size_t size = data_.size();
    skipBlanksAndLineEnds(data_, pos_);
    if (pos_ >= size) throw Fault("Input past end");

    std::string item;
    if (data_[pos_] == '"') {
        quoted = true;
        const std::size_t begin = pos_ + 1;
        std::size_t close = data_.find('"', begin);
        if (close == std::string::npos) close = size;
        item = data_.substr(begin, close - begin);
        pos_ = close < size ? close + 1 : size;
        // Whatever stands between the closing quote and the separator is dropped.
        while (pos_ < size && data_[pos_] != ',' && !isLineEnd(data_[pos_])) ++pos_;
        consumeSeparator(data_, pos_);
        return item;
    }

    quoted = false;
    const std::size_t begin = pos_;
    while (pos_ < size && data_[pos_] != ',' && !isLineEnd(data_[pos_])) ++pos_;
    std::size_t end = pos_;
    while (end > begin && data_[end - 1] == ' ') --end;
    item = data_.substr(begin, end - begin);
    consumeSeparator(data_, pos_);
    return item;
}

std::string ItemReader::readString() {
    bool quoted = false;
    return readRawItem(quoted);
}

double ItemReader::readNumber() {
    const std::size_t size = data_.size();
    skipBlanksAndLineEnds(data_, pos_);
    if (pos_ >= size) throw Fault("Input past end");

    const std::size_t begin = pos_;
    while (pos_ < size && data_[pos_] != ' ' && data_[pos_] != ',' && !isLineEnd(data_[pos_])) ++pos_;
    const std::string item = data_.substr(begin, pos_ - begin);

    // Blanks, then at most one comma or one line end, belong to the number's separator.
    while (pos_ < size && data_[pos_] == ' ') ++pos_;
    consumeSeparator(data_, pos_);

    double value = 0.0;
    if (!parseNumber(item, value)) throw Fault("Type mismatch: \"" + item + "\" is not a number");
    return value;
}

std::string ItemReader::readLine() {
    const std::size_t size = data_.size();
    if (pos_ >= size) throw Fault("Input past end");
    const std::size_t begin = pos_;
    while (pos_ < size && !isLineEnd(data_[pos_])) ++pos_;
    std::string line = data_.substr(begin, pos_ - begin);
    if (pos_ < size && data_[pos_] == '\r') {
        ++pos_;
        if (pos_ < size && data_[pos_] == '\n') ++pos_;
    } else if (pos_ < size) {
        ++pos_;
    }
    return line;
}

bool ItemReader::atEnd() const {
    for (std::size_t i = pos_; i < data_.size(); ++i) {
        if (data_[i] != ' ' && !isLineEnd(data_[i])) return false;
    }
    return true;
}

void ItemWriter::separate() {
    if (recordStarted_) text_.push_back(',');
    recordStarted_ = true;
}

// A '"' would end the string early on reading, line ends would split the
// record and 0x1A would end the data: what is written always reads back.
void ItemWriter::writeString(std::string_view text) {
    separate();
    text_.push_back('"');
    for (const char c : text) {
        if (c == '"')
            text_.push_back('\'');
        else if (c == '\r' || c == '\n' || c == '\x1A')
            text_.push_back(' ');
        else
            text_.push_back(c);
    }
    text_.push_back('"');
}

// A number that is not finite has no written form that reads back.
void ItemWriter::writeNumber(float value) {
    if (!std::isfinite(value)) throw Fault("number cannot be stored");
    separate();
    text_ += itemNumberText(value);
}

void ItemWriter::writeNumber(double value) {
    if (!std::isfinite(value)) throw Fault("number cannot be stored");
    separate();
    text_ += itemNumberText(value);
}

void ItemWriter::writeInteger(long value) {
    separate();
    text_ += std::to_string(value);
}

void ItemWriter::endRecord() {
    text_ += "\r\n";
    recordStarted_ = false;
}

std::string ItemWriter::take() {
    std::string taken = std::move(text_);
    text_.clear();
    return taken;
}

}  // namespace astralux::platform
