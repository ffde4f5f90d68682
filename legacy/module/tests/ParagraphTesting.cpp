/*
 * Builds zeroed byte records of fixed sizes for the paragraph tests, setting just the fields a
 * test needs. The builders that take a Fill write their defaults first and call it last, so a test
 * can override them; the publication record ties the set together by holding table TIDs.
 */
#include "ParagraphTesting.h"

#include "RecordFields.h"
#include "tsmodule/TS65Support.h"

#include <algorithm>

using namespace record_fields;

namespace paragraph_testing {
namespace {

std::vector<uint8_t> filled(size_t size, const Fill& fill) {
    std::vector<uint8_t> record(size, 0);
    if (fill) fill(record.data());
    return record;
}

}  // namespace

std::vector<uint8_t> publicationRecord() {
    std::vector<uint8_t> publication(TS65Support::kPublicationRecordSize, 0);
    setU16(publication.data(), 8, kFonts);
    setU16(publication.data(), 14, kStyles);
    setU16(publication.data(), 16, kColors);
    return publication;
}

std::vector<uint8_t> paragraphRecord(uint16_t length, uint32_t styleRID, const Fill& fill) {
    return filled(92, [&](uint8_t* r) {
        setU16(r, 0, length);
        setU32(r, 6, styleRID);
        if (fill) fill(r);
    });
}

std::vector<uint8_t> styleRecord(uint32_t rid, const std::string& name, const Fill& fill) {
    // The record's RID follows its 354 bytes, where the reader in memory
    // finds it.
    return filled(358, [&](uint8_t* r) {
        // No terminator is written: the zeroed record supplies it for names under 32 bytes, and a
        // longer name would run into the RID at 328.
        std::copy(name.begin(), name.end(), r + 296);
        setU32(r, 328, kNoRID);
        setU32(r, 332, kNoRID);
        setU32(r, 354, rid);
        if (fill) fill(r);
    });
}

std::vector<uint8_t> subTextRecord(uint16_t length, uint16_t kind, uint16_t used, const Fill& fill) {
    return filled(64, [&](uint8_t* r) {
        setU16(r, 0, length);
        setU16(r, 2, kind);
        setU16(r, 4, used);
        if (fill) fill(r);
    });
}

std::vector<uint8_t> characterRecord(uint16_t length, uint16_t size) {
    return filled(38, [&](uint8_t* r) {
        setU16(r, 0, length);
        setU16(r, 4, size);
    });
}

std::vector<uint8_t> tabRunRecord(uint16_t length, uint8_t count) {
    return filled(164, [&](uint8_t* r) {
        setU16(r, 0, length);
        r[3] = count;
        // All forty positions are set whatever `count` says: 10, 20 and so on to 400, the last at
        // byte 160 of 164.
        for (uint32_t i = 0; i < 40; ++i) setU16(r, 4 + 4 * i, static_cast<uint16_t>(10 * (i + 1)));
    });
}

}  // namespace paragraph_testing
