#pragma once

#include "RadixaRecords.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace vintrel_private {

class RadixaData;

// Reads the Unicode Han database text (one property a line, all lines of a code
// point together) and appends its code points to a database as blocks of
// consecutive code points.
class RadixaTextParser {
public:
    explicit RadixaTextParser(RadixaData& data) : data_(data) {}

    // False when the file cannot be opened or read; what was read before stays.
    [[nodiscard]] bool parse(const char* path);

private:
    static constexpr int kLineLimit = 511;  // longest line the format allows
    static constexpr int kTokenLimit = 51;  // longest value token kept

    void takeLine(const std::string& line);
    void startRecord(std::int32_t codePoint);
    void finishRecord();
    void closeBlock();
    void takeReadings(const std::string& line, int property);
    void takeEntries(const char* from);
    void takeRadicalStroke(int property, const std::string& value1, const std::string& value2);
    void takeDictionaryPosition(const std::string& value1);

    RadixaData& data_;

    bool recordPending_ = false;
    std::int32_t recordCodePoint_ = 0;
    RadicalStrokeRecord record_;
    std::uint16_t stagedPairs_[RadicalStrokeRecord::kSourceCount] = {};
    std::uint16_t stagedSecondUnicode_ = 0;
    ReadingRecord readings_;
    DictionaryPosition position_;

    bool blockOpen_ = false;
    CodePointBlock block_;
};

}  // namespace vintrel_private
