/*
 * Implements the public handle over a reference-counted RadixaData. Copies share one database, so
 * a read or a new source preference through one handle shows in all of them. Reading and writing
 * are handed to the parser, reader, dump and writer classes, whose outcome becomes a result code
 * or, for a buffer, a length. Queries by code point go through recordOf(), and the radix() and
 * stroke() overloads meet in radicalStrokePart(), which uses the record's flags to find the right
 * value.
 */
#include "radixa/RadixaMgr.h"

#include "RadixaBinaryReader.h"
#include "RadixaBinaryWriter.h"
#include "RadixaData.h"
#include "RadixaFile.h"
#include "RadixaTextDump.h"
#include "RadixaTextParser.h"

#include <bit>
#include <optional>

namespace vintrel {

using vintrel_private::CodePointBlock;
using vintrel_private::CodePointPlace;
using vintrel_private::RadicalStrokeRecord;
using vintrel_private::RadixaBinaryReader;
using vintrel_private::RadixaBinaryWriter;
using vintrel_private::RadixaData;
using vintrel_private::RadixaFile;
using vintrel_private::RadixaTextDump;
using vintrel_private::RadixaTextParser;
using vintrel_private::ReadingRecord;

namespace {

constexpr std::uint16_t kInterfaceMajor = 1;
constexpr std::uint16_t kInterfaceMinor = 3;
// The properties from this one to the last must be consecutive and in the order of
// ReadingRecord::lists, since a property minus the first is used as the list index.
constexpr int kFirstReadingProperty = kHanyuPinlu;
constexpr int kLastReadingProperty = kMandarin;

// The record of a code point in one of its block's lists, or null where the
// code point has none there.
template <typename Record>
const Record* recordOf(const RadixaData& data, int codePoint, std::vector<Record> CodePointBlock::*list) {
    const CodePointPlace place = data.find(codePoint);
    if (!place.block) return nullptr;
    const std::vector<Record>& records = place.block->*list;
    // A list may be shorter than its block's range, even empty, so the index is checked for each
    // list. The pointer leads into the vector and holds only until the blocks change.
    return place.index < records.size() ? &records[place.index] : nullptr;
}

const RadicalStrokeRecord* radicalStrokeRecord(const RadixaData& data, int codePoint) {
    return recordOf(data, codePoint, &CodePointBlock::radicalStrokes);
}

const ReadingRecord* readingRecord(const RadixaData& data, int codePoint) {
    return recordOf(data, codePoint, &CodePointBlock::readings);
}

bool isReading(radixaPropT prop) { return prop >= kFirstReadingProperty && prop <= kLastReadingProperty; }

// The exported functions' answer for an outcome.
int resultCode(bool succeeded) { return succeeded ? 0 : -1; }

bool validEntryIndex(const RadicalStrokeRecord& record, int n) {
    return n >= 0 && static_cast<std::size_t>(n) < record.entries.size();
}

}  // namespace

RadixaMgr::RadixaMgr()
    : data_(new RadixaData), interfaceMajor_(kInterfaceMajor), interfaceMinor_(kInterfaceMinor) {
    // This handle is the first owner; release() deletes the data when the count is back at 0.
    data_->refCount = 1;
}

RadixaMgr::RadixaMgr(const RadixaMgr& other)
    : data_(other.data_), interfaceMajor_(other.interfaceMajor_), interfaceMinor_(other.interfaceMinor_) {
    ++data_->refCount;
}

RadixaMgr& RadixaMgr::operator=(const RadixaMgr& other) {
    // Comparing the data covers self-assignment and handles that already share. Without it,
    // release() could delete the very database about to be taken over.
    if (data_ != other.data_) {
        release();
        data_ = other.data_;
        ++data_->refCount;
    }
    interfaceMajor_ = other.interfaceMajor_;
    interfaceMinor_ = other.interfaceMinor_;
    return *this;
}

RadixaMgr::~RadixaMgr() { release(); }

// Leaves `data_` null, so it suits only the destructor or a caller that sets a new pointer at
// once, as the assignment does.
void RadixaMgr::release() {
    if (--data_->refCount == 0) delete data_;
    data_ = nullptr;
}

// A data version of 32768 or more never equals a (negative) short argument.
bool RadixaMgr::VersionCheck(short major, short minor) const {
    // Both numbers must match exactly: data of version 1.3 answers false to 1.2.
    return major == data_->major && minor == data_->minor;
}

bool RadixaMgr::IsValid() const { return data_->valid; }

int RadixaMgr::readRadixa(char* path) { return resultCode(RadixaTextParser(*data_).parse(path)); }

int RadixaMgr::write(char* path, int binary) const {
    // Text mode lets the C library write the platform's line ends; the binary form below must go
    // out untranslated.
    if (!binary) return resultCode(RadixaFile::writeAll(path, RadixaTextDump(*data_).text(), true));
    const RadixaBinaryWriter writer(*data_);
    // Counts are stored in 8- and 16-bit fields; a database that overflows one
    // is refused rather than written cut.
    if (!writer.fits()) return -1;
    return resultCode(RadixaFile::writeAll(path, writer.bytes(), false));
}

int RadixaMgr::readRadixaBinary(char* path) {
    std::string bytes;
    if (!RadixaFile::readAll(path, bytes)) return -1;
    const auto result =
        RadixaBinaryReader(*data_).read(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    // A truncated file answers -1, although the blocks read before the cut are now in the
    // database.
    return resultCode(result == RadixaBinaryReader::Result::Read);
}

unsigned int RadixaMgr::readRadixaBinaryBuf(char* buffer, unsigned int length) {
    if (!buffer) return 0;
    const auto result =
        RadixaBinaryReader(*data_).read(reinterpret_cast<const unsigned char*>(buffer), length);
    // The answer is the length passed in, not the bytes used: bytes after the last block are
    // ignored but counted.
    return result == RadixaBinaryReader::Result::Read ? length : 0;
}

void RadixaMgr::setRadixStrokeSourcePref(radixaPropT* preferences) {
    // Reads kPreferenceCount values, so the caller's array must hold at least six; kSkipSource
    // leaves a place unused.
    for (int i = 0; i < RadixaData::kPreferenceCount; ++i) data_->sourcePreference[i] = preferences[i];
}

std::optional<int> RadixaMgr::radicalStrokePart(int codePoint, radixaPropT source, int n,
                                                bool wantRadical) const {
    // Only sources 0-5 own a flag bit; any other value would test an unrelated bit.
    if (source < kRSUnicode || source > kRSTolvoJapan1_6) return std::nullopt;
    const auto* record = radicalStrokeRecord(*data_, codePoint);
    if (!record || !(record->flags & RadicalStrokeRecord::sourceBit(source))) return std::nullopt;
    // This source keeps its values in `entries`, and n chooses among them. For the others n
    // matters only with kRSUnicode.
    if (source == kRSTolvoJapan1_6) {
        if (!validEntryIndex(*record, n)) return std::nullopt;
        const auto& entry = record->entries[static_cast<std::size_t>(n)];
        return wantRadical ? entry.radical : entry.radicalStrokes;
    }
    // Absent sources take no place in `pairs`, so a pair's position is the number of present
    // sources below it. With flags 0b00101 and source 2, the mask 0b00011 leaves 0b00001, one bit,
    // so the pair is pairs[1].
    const unsigned below =
        record->flags & RadicalStrokeRecord::kSourceBits & (RadicalStrokeRecord::sourceBit(source) - 1);
    std::size_t position = static_cast<std::size_t>(std::popcount(below));
    // A second Unicode value stands last, where counting bits does not lead. With no pairs at all
    // the subtraction wraps to the largest size_t, which the next test rejects.
    if (source == kRSUnicode && n == 1) position = record->pairs.size() - 1;
    if (position >= record->pairs.size()) return std::nullopt;
    const auto pair = record->pairs[position];
    return wantRadical ? RadicalStrokeRecord::radicalOf(pair) : RadicalStrokeRecord::strokesOf(pair);
}

// The first preferred source that has the code point answers, whatever its
// count: an additional-stroke count of -1 is an answer, not a missing source.
int RadixaMgr::preferredRadicalStrokePart(int codePoint, int n, bool wantRadical) const {
    // The default order starts with source 5. For n = 1 and a code point with a single entry
    // there, that source gives nothing and the loop goes on to source 4.
    for (const auto source : data_->sourcePreference) {
        if (source == kSkipSource) continue;
        if (const auto answer = radicalStrokePart(codePoint, static_cast<radixaPropT>(source), n, wantRadical))
            return *answer;
    }
    return -1;
}

int RadixaMgr::radix(int codePoint, radixaPropT source, int n) const {
    return radicalStrokePart(codePoint, source, n, true).value_or(-1);
}

int RadixaMgr::radix(int codePoint, int n) const { return preferredRadicalStrokePart(codePoint, n, true); }

int RadixaMgr::stroke(int codePoint, radixaPropT source, int n) const {
    // -1 has two meanings here: no value, or a real count such as that of "96.-1".
    return radicalStrokePart(codePoint, source, n, false).value_or(-1);
}

int RadixaMgr::stroke(int codePoint, int n) const { return preferredRadicalStrokePart(codePoint, n, false); }

int RadixaMgr::totalStrokes(int codePoint) const {
    const auto* record = radicalStrokeRecord(*data_, codePoint);
    return record ? record->totalStrokeCount : -1;
}

int RadixaMgr::totalTolvoStrokes(int codePoint, int n) const {
    const auto* record = radicalStrokeRecord(*data_, codePoint);
    if (!record || !(record->flags & RadicalStrokeRecord::kTolvoBit) || !validEntryIndex(*record, n))
        return -1;
    const auto& entry = record->entries[static_cast<std::size_t>(n)];
    // The bytes are added as int, so the sum does not wrap at 256.
    return entry.radicalStrokes + entry.residualStrokes;
}

int RadixaMgr::getTolvoCID(int codePoint, int n) const {
    const auto* record = radicalStrokeRecord(*data_, codePoint);
    if (!record || !validEntryIndex(*record, n)) return -1;
    return record->entries[static_cast<std::size_t>(n)].cid;
}

// Answers -1 when no block holds the code point, and 0 when a block does but has no record or no
// count for the property.
int RadixaMgr::getNumVals(int codePoint, radixaPropT prop) const {
    const CodePointPlace place = data_->find(codePoint);
    if (!place.block) return -1;
    if (isReading(prop)) {
        const auto* record = readingRecord(*data_, codePoint);
        return record ? static_cast<int>(record->lists[prop - kFirstReadingProperty].size()) : 0;
    }
    const auto* record = radicalStrokeRecord(*data_, codePoint);
    if (!record) return 0;
    // Only the presence of a second value is reported: a code point with a single Unicode value
    // answers 0, not 1.
    if (prop == kRSUnicode) return (record->flags & RadicalStrokeRecord::kSecondUnicodeBit) ? 2 : 0;
    if (prop == kRSTolvoJapan1_6) return static_cast<int>(record->entries.size());
    return 0;
}

int RadixaMgr::getUTF32ForCID(unsigned int cid) const { return data_->codePointForCid(cid); }

std::vector<std::string>& RadixaMgr::getPronounceData(std::vector<std::string>& out, int codePoint,
                                                      radixaPropT prop) const {
    if (!isReading(prop)) return out;
    const auto* record = readingRecord(*data_, codePoint);
    if (!record) return out;
    const auto& list = record->lists[prop - kFirstReadingProperty];
    // Appends without clearing, so what the caller already has in `out` stays in front.
    out.insert(out.end(), list.begin(), list.end());
    return out;
}

int RadixaMgr::getkHanYuData(unsigned int codePoint, int* volume, int* page, int* position,
                             int* virtualFlag) const {
    // The outputs are written only when a record is found and must then point to valid ints. An
    // all-zero place is still a record and returns 0.
    const auto* found = recordOf(*data_, static_cast<int>(codePoint), &CodePointBlock::positions);
    if (!found) return -1;
    *volume = found->volume;
    *page = found->page;
    *position = found->position;
    *virtualFlag = found->virtualFlag;
    return 0;
}

}  // namespace vintrel
