#include "RadixaTextParser.h"

#include "RadixaData.h"
#include "RadixaLineReader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace vintrel_private {
namespace {

// Match texts in the order they are tried; the index is the property. The two
// Japanese reading names carry their tab so that longer names do not match.
constexpr std::string_view kMatchTexts[] = {
    "kRSUnicode",    "kRSKangXi",   "kRSKanWa",       "kRSKorean",     "kRSJapanese", "kRSTolvo_Japan1_6",
    "kTotalStrokes", "kHanyuPinlu", "kJapaneseKun\t", "kJapaneseOn\t", "kMandarin",   "kHanYu",
};
constexpr int kPropertyCount = sizeof(kMatchTexts) / sizeof(kMatchTexts[0]);
static_assert(kPropertyCount == vintrel::kHanYu + 1);
constexpr int kTolvoProperty = vintrel::kRSTolvoJapan1_6;
constexpr int kTotalStrokesProperty = vintrel::kTotalStrokes;
constexpr int kFirstReadingProperty = vintrel::kHanyuPinlu;
constexpr int kLastReadingProperty = vintrel::kMandarin;
constexpr int kHanYuProperty = vintrel::kHanYu;

// The first property of the table whose match text occurs anywhere in the line.
// Every match text begins with "k", so only the places of that letter are tried.
int propertyOf(const std::string& line) {
    int found = -1;
    for (auto at = line.find('k'); at != std::string::npos; at = line.find('k', at + 1)) {
        const int searched = found < 0 ? kPropertyCount : found;
        for (int property = 0; property < searched; ++property) {
            if (line.compare(at, kMatchTexts[property].size(), kMatchTexts[property]) == 0) {
                found = property;
                break;
            }
        }
    }
    return found;
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Whitespace-separated tokens of a line, at most `count` of them, each cut to
// `limit` characters; the cut part of a token is dropped, never read as the next
// token. Values are numbers, whose meaning sits in their first characters.
std::vector<std::string> tokensOf(const std::string& line, std::size_t count, std::size_t limit) {
    std::vector<std::string> tokens;
    std::size_t at = 0;
    while (tokens.size() < count) {
        while (at < line.size() && isSpace(line[at])) ++at;
        if (at == line.size()) break;
        const std::size_t start = at;
        while (at < line.size() && !isSpace(line[at])) ++at;
        tokens.push_back(line.substr(start, std::min(at - start, limit)));
    }
    return tokens;
}

// A radical-stroke value such as 120.3 or, for a simplified radical, 120'.3.
std::uint16_t radicalStrokeOf(const std::string& value) {
    int radical = 0;
    int strokes = 0;
    const char* format = value.find("'.") != std::string::npos ? "%d'.%d" : "%d.%d";
    std::sscanf(value.c_str(), format, &radical, &strokes);
    return RadicalStrokeRecord::pairOf(radical, strokes);
}

}  // namespace

bool RadixaTextParser::parse(const char* path) {
    std::FILE* file = std::fopen(path, "r");
    if (!file) return false;
    RadixaLineReader lines(file, kLineLimit);
    std::string line;
    while (lines.next(line)) takeLine(line);
    const bool failed = lines.failed();
    std::fclose(file);
    // What was read stays, like the records of any other ended text.
    finishRecord();
    closeBlock();
    if (failed) return false;
    data_.valid = true;
    return true;
}

void RadixaTextParser::takeLine(const std::string& line) {
    // Data lines begin "U+" and the code point in hexadecimal; everything else,
    // comments included, is skipped.
    if (line.size() < 2 || line[0] != 'U' || line[1] != '+') return;
    const char* digits = line.c_str() + 2;
    char* digitsEnd = nullptr;
    const unsigned long codePointValue = std::strtoul(digits, &digitsEnd, 16);
    // A line whose code point does not convert says nothing about any code point.
    if (digitsEnd == digits) return;
    const auto codePoint = static_cast<std::int32_t>(codePointValue);
    if (recordPending_ && codePoint != recordCodePoint_) finishRecord();
    const int property = propertyOf(line);
    if (property < 0) return;
    if (!recordPending_) startRecord(codePoint);
    if (property >= kFirstReadingProperty && property <= kLastReadingProperty) {
        takeReadings(line, property);
        return;
    }
    if (property == kTolvoProperty) {
        takeEntries(line.c_str() + line.find(kMatchTexts[kTolvoProperty]));
        return;
    }
    auto tokens = tokensOf(line, 4, kTokenLimit);
    tokens.resize(4);
    if (property == kTotalStrokesProperty) {
        int total = 0;
        std::sscanf(tokens[2].c_str(), "%d", &total);
        record_.totalStrokeCount = static_cast<std::uint8_t>(total);
        return;
    }
    if (property == kHanYuProperty) {
        takeDictionaryPosition(tokens[2]);
        return;
    }
    takeRadicalStroke(property, tokens[2], tokens[3]);
}

// Records go into blocks of consecutive code points that have records: a code
// point whose lines carry no known property gets none and ends the block, so
// that no later record lands on its place.
void RadixaTextParser::startRecord(std::int32_t codePoint) {
    if (blockOpen_ && static_cast<std::int64_t>(codePoint) != static_cast<std::int64_t>(block_.last) + 1)
        closeBlock();
    if (!blockOpen_) {
        block_.first = codePoint;
        blockOpen_ = true;
    }
    recordPending_ = true;
    recordCodePoint_ = codePoint;
}

void RadixaTextParser::finishRecord() {
    if (!recordPending_) return;
    for (int source = 0; source < RadicalStrokeRecord::kSourceCount; ++source) {
        if (record_.flags & RadicalStrokeRecord::sourceBit(source))
            record_.pairs.push_back(stagedPairs_[source]);
    }
    if (record_.flags & RadicalStrokeRecord::kSecondUnicodeBit) record_.pairs.push_back(stagedSecondUnicode_);
    block_.radicalStrokes.push_back(std::move(record_));
    block_.readings.push_back(std::move(readings_));
    block_.positions.push_back(position_);
    block_.last = recordCodePoint_;
    record_ = {};
    readings_ = {};
    position_ = {};
    std::fill(std::begin(stagedPairs_), std::end(stagedPairs_), 0);
    stagedSecondUnicode_ = 0;
    recordPending_ = false;
}

void RadixaTextParser::closeBlock() {
    if (!blockOpen_) return;
    data_.blocks.push_back(std::move(block_));
    block_ = {};
    blockOpen_ = false;
}

void RadixaTextParser::takeReadings(const std::string& line, int property) {
    auto& list = readings_.lists[property - kFirstReadingProperty];
    const auto tokens = tokensOf(line, line.size(), line.size());
    for (std::size_t i = 2; i < tokens.size(); ++i) {
        // Hanyu Pinlu readings carry their frequency in brackets: yi1(32747).
        list.push_back(property == kFirstReadingProperty ? tokens[i].substr(0, tokens[i].find('('))
                                                         : tokens[i]);
    }
}

// Entries such as "C+1125+1.1.2 V+14188+1.1.2". Every search looks for the next
// "C+" first, as the text puts the same-character entry before its variants.
void RadixaTextParser::takeEntries(const char* from) {
    int cid = -1;
    int radical = 0;
    int radicalStrokes = 0;
    int residualStrokes = 0;
    for (;;) {
        const char* found = std::strstr(from, "C+");
        if (!found) found = std::strstr(from, "V+");
        if (!found) return;
        char kind = 0;
        std::sscanf(found, "%c+%d+%d.%d.%d", &kind, &cid, &radical, &radicalStrokes, &residualStrokes);
        CollectionEntry entry;
        entry.radical = static_cast<std::uint8_t>(radical);
        entry.radicalStrokes = static_cast<std::uint8_t>(radicalStrokes);
        entry.residualStrokes = static_cast<std::uint8_t>(residualStrokes);
        entry.cid = static_cast<std::uint16_t>(cid);
        record_.entries.push_back(entry);
        record_.flags |= RadicalStrokeRecord::kTolvoBit;
        data_.storeCid(entry.cid, recordCodePoint_);
        from = found + 2;
    }
}

void RadixaTextParser::takeRadicalStroke(int property, const std::string& value1, const std::string& value2) {
    stagedPairs_[property] = radicalStrokeOf(value1);
    record_.flags |= RadicalStrokeRecord::sourceBit(property);
    if (property != vintrel::kRSUnicode || value2.empty()) return;
    stagedSecondUnicode_ = radicalStrokeOf(value2);
    record_.flags |= RadicalStrokeRecord::kSecondUnicodeBit;
}

// A position such as 10015.030: volume 1, page 15, place 3 on the page, not virtual.
void RadixaTextParser::takeDictionaryPosition(const std::string& value1) {
    int volume = position_.volume;
    int page = position_.page;
    int place = position_.position;
    int virtualFlag = position_.virtualFlag;
    std::sscanf(value1.c_str(), "%1d%4d.%2d%1d", &volume, &page, &place, &virtualFlag);
    position_.volume = static_cast<std::uint8_t>(volume);
    position_.page = static_cast<std::uint16_t>(page);
    position_.position = static_cast<std::uint8_t>(place);
    position_.virtualFlag = static_cast<std::uint8_t>(virtualFlag);
}

}  // namespace vintrel_private
