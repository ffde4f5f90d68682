/*
 * Finds the "ObjectList" stream inside a compound document and turns its records into entries of
 * the shared support object. OpenObjectList returns the stream together with the storages that
 * lead to it, ReadObjectList parses the stream, and CloseObjectList clears the support object's
 * pointers once the last reference is gone. The stream starts with a big-endian count and length,
 * and behind each record stands the length of the next.
 */
#include "tsmodule/ObjectList.h"

#include "marvosa/MVStream.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/DocumentStorage.h"
#include "tsmodule/OpenedStorages.h"
#include "tsmodule/TS65Support.h"

#include <objbase.h>

#include <cstring>
#include <new>

namespace {

constexpr uint32_t kSkippedWordLimit = 100000;
constexpr uint32_t kRecordSize = 304;
constexpr uint32_t kNameOffset = 48;
// The big-endian words of a record, converted in place.
constexpr uint32_t kWordOffsets[] = {4, 8, 12, 16, 20, 36, 40, 44};

uint32_t bigEndian(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
           static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
}

// A stream may report success with fewer bytes than asked for, so the number read is compared as
// well.
bool readExactly(IStream* stream, void* bytes, uint32_t count, ULONG& read) {
    read = 0;
    return SUCCEEDED(stream->Read(bytes, count, &read)) && read == count;
}

tsmodule::HyperContentEntry entryOf(const uint8_t* record) {
    // Starts zeroed, so bytes 0 to 3 and 24 to 35, which are not copied, stay 0, as does the rest
    // of the field after a short name.
    tsmodule::HyperContentEntry entry{};
    for (const uint32_t offset : kWordOffsets) {
        const uint32_t word = bigEndian(record + offset);
        std::memcpy(entry.bytes + offset, &word, sizeof word);
    }
    const auto* name = record + kNameOffset;
    std::memcpy(entry.bytes + kNameOffset, name,
                strnlen(reinterpret_cast<const char*>(name), kRecordSize - kNameOffset));
    return entry;
}

}  // namespace

namespace {

// The storages on the way to the "ObjectList" stream, each added to the list
// as it is opened; null at the first that is missing.
IStream* openObjectListIn(IStorage* root, OpenedStorages& storages) {
    // The root goes in first, since the list releases from its end and so lets go of the children
    // before their parents.
    storages.Add(root);
    IStorage* pool = OpenChildStorage(root, L"ObjectPool");
    if (pool == nullptr) return nullptr;
    storages.Add(pool);
    IStorage* hyperContent = OpenChildStorage(pool, L"HyperContent");
    if (hyperContent == nullptr) return nullptr;
    storages.Add(hyperContent);
    IStream* list = nullptr;
    if (FAILED(hyperContent->OpenStream(L"ObjectList", nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &list)))
        return nullptr;
    return list;
}

}  // namespace

// A null stream can still come with a list of storages, when a child storage or the stream itself
// is missing; the caller must take over that list too.
IStream* OpenObjectList(MVStream* stream, OpenedStorages*& storages) {
    storages = nullptr;
    IStorage* root = OpenDocumentStorage(stream);
    if (root == nullptr) return nullptr;
    auto* opened = new (std::nothrow) OpenedStorages;
    if (opened == nullptr) root->Release();
    ThrowIfNull(opened, "Failed to make the list of opened storages");
    // A failed append leaves through here: the list goes back with what it
    // holds, instead of being lost with the exception.
    try {
        IStream* list = openObjectListIn(root, *opened);
        storages = opened;
        return list;
    } catch (...) {
        delete opened;
        throw;
    }
}

uint16_t ReadObjectList(IStream* stream) {
    STATSTG status{};
    if (FAILED(stream->Stat(&status, STATFLAG_NONAME)) || status.cbSize.HighPart != 0) return 0;
    const uint32_t size = status.cbSize.LowPart;
    uint8_t head[12];
    ULONG read = 0;
    if (size == 0 || !readExactly(stream, head, sizeof head, read)) return 0;
    uint32_t count = bigEndian(head);
    uint32_t length = bigEndian(head + 4);
    uint32_t position = 8;
    // A second word of 100000 or more is not taken as the length. The third word is used instead,
    // and the records then start at byte 12 rather than 8.
    if (length >= kSkippedWordLimit) {
        length = bigEndian(head + 8);
        position = 12;
    }
    LARGE_INTEGER start{};
    start.QuadPart = position;
    if (count == 0 || length == 0 || FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr))) return 0;
    TS65Support* support = AcquireTS65Support();
    tsmodule::ModuleVector<uint8_t> record;
    try {
        tsmodule::ModuleVector<tsmodule::HyperContentEntry> entries;
        // Counts and lengths are trusted only as far as the stream's bytes go,
        // and a record too short for its fields ends the list.
        for (; count > 0 && length >= kRecordSize && length <= size - position; --count) {
            // Four more bytes bring the next record's length along: a length of 304 asks for 308,
            // and the last record may come back with just 304.
            if (record.size() < length + 4) record.resize(length + 4);
            if (FAILED(stream->Read(record.data(), length + 4, &read)) || read < length) break;
            entries.push_back(entryOf(record.data()));
            position += read;
            if (read < length + 4) break;
            length = bigEndian(record.data() + length);
        }
        // Entries are handed over after the reading is done, so an allocation that fails while
        // reading adds none.
        for (const auto& entry : entries) support->AddHyperContentEntry(entry);
    } catch (const FailedAllocation&) {
        ReleaseTS65Support();
        return 0;
    }
    ReleaseTS65Support();
    return 1;
}

void CloseObjectList(IStream* stream) {
    // Release answers the number of references left; while there are any, the support object keeps
    // its pointers.
    if (stream == nullptr || stream->Release() != 0) return;
    TS65Support* support = AcquireTS65Support();
    support->SetOpenedStorages(nullptr);
    support->SetObjectListStream(nullptr);
    ReleaseTS65Support();
}
