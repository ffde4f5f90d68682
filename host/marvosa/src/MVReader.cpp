/*
 * Supplies a reader's base answers, which are no preferences, version 0 and an ignored position,
 * and keeps its warning codes in the order they were added. The host reads the private base value
 * and stream through MVReaderAccess.
 */
#include "marvosa/MVReader.h"

#include "marvosa/inspect/MVHost.h"

#include <vector>

struct MVReader::Warnings {
    std::vector<int32_t> codes;
};

struct MVReaderAccess {
    static int32_t baseValue(const MVReader& reader) { return reader.fBaseValue; }
    static MVStream* stream(const MVReader& reader) { return reader.fStream; }
};

MVReader::MVReader() : fWarnings(new Warnings) {}

MVReader::~MVReader() { delete fWarnings; }

MVPreferenceList* MVReader::GetMEPrefs() { return nullptr; }

int32_t MVReader::GetFileVersion() { return 0; }

void MVReader::SetPosAsBytePos(uint32_t) {}

int32_t MVReader::GetNoOfWarnings() { return static_cast<int32_t>(fWarnings->codes.size()); }

// An index out of range answers 0, the same as a stored code of 0, so bound the index by
// GetNoOfWarnings.
int32_t MVReader::GetNthWarningCode(int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= fWarnings->codes.size()) return 0;
    return fWarnings->codes[index];
}

void MVReader::AddWarning(int32_t code) { fWarnings->codes.push_back(code); }

int32_t mvhost::ReaderBaseValue(const MVReader* reader) {
    return reader ? MVReaderAccess::baseValue(*reader) : 0;
}

MVStream* mvhost::ReaderStream(const MVReader* reader) {
    return reader ? MVReaderAccess::stream(*reader) : nullptr;
}
