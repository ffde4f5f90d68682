#include "tsmodule/EmbeddedObjects.h"

#include "RecordFields.h"
#include "marvosa/MVStream.h"
#include "marvosa/MVXferBytes.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/DocumentStorage.h"
#include "tsmodule/OpenedStorages.h"
#include "tsmodule/PictureTables.h"
#include "tsmodule/TS65Support.h"

#include <objbase.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>

namespace {

constexpr uint32_t kPresentationHeader = 40;
constexpr uint32_t kPresentationSizeAt = 36;
constexpr uint32_t kMetafileHeader = 18;
constexpr uint32_t kPictureFileHeader = 512;

uint32_t u32At(const uint8_t* bytes) { return record_fields::u32(bytes, 0); }
uint16_t u16At(const uint8_t* bytes) { return record_fields::u16(bytes, 0); }

uint64_t sizeOf(IStream* stream) {
    STATSTG status{};
    if (FAILED(stream->Stat(&status, STATFLAG_NONAME))) return 0;
    return status.cbSize.QuadPart;
}

// Positions come from the stream's own words: one past its end is no place to
// read from, and past 4 GB the platform's storage aborts the process on the seek.
bool seekTo(IStream* stream, uint64_t position) {
    if (position > sizeOf(stream)) return false;
    LARGE_INTEGER to{};
    to.QuadPart = static_cast<LONGLONG>(position);
    return SUCCEEDED(stream->Seek(to, STREAM_SEEK_SET, nullptr));
}

uint32_t readSome(IStream* stream, void* bytes, uint32_t count) {
    ULONG read = 0;
    if (FAILED(stream->Read(bytes, count, &read))) return 0;
    return read;
}

// The support and the pool stream of one embedded read, given back in the
// order the reader leaves them: the stream, its storages, then the input
// stream's release and the support.
class EmbeddedRead {
public:
    EmbeddedRead() : support_(AcquireTS65Support()) {}
    ~EmbeddedRead() {
        if (stream_ != nullptr) stream_->Release();
        delete storages_;
        if (MVStream* input = support_->GetInputStream()) input->ReleaseStream();
        ReleaseTS65Support();
    }
    EmbeddedRead(const EmbeddedRead&) = delete;
    EmbeddedRead& operator=(const EmbeddedRead&) = delete;

    IStream* open(uint32_t objectNumber, const wchar_t* streamName) {
        wchar_t name[16];
        std::swprintf(name, 16, L"%d", static_cast<int>(objectNumber));
        // A stream whose entry is damaged never reaches the platform's
        // storage, which would loop on its sectors or read a size the file
        // does not hold.
        if (support_->IsObjectStreamLeftOut(name, streamName)) return nullptr;
        stream_ = OpenPoolStream(support_->GetInputStream(), name, streamName, storages_);
        return stream_;
    }

private:
    TS65Support* support_;
    IStream* stream_ = nullptr;
    OpenedStorages* storages_ = nullptr;
};

// `count` bytes from the stream's position into a new buffer, behind
// `zeros` zero bytes; a claimed count is trusted only as far as the stream's
// bytes go, so a damaged size costs no more memory than the data. More than
// `limit` bytes are not read at all.
MVMemXferBytes* copyOut(IStream* stream, uint64_t position, uint32_t count, uint32_t zeros = 0,
                        uint32_t limit = 0xFFFFFFFF) {
    const uint64_t size = sizeOf(stream);
    if (position >= size || !seekTo(stream, position)) return nullptr;
    count = static_cast<uint32_t>(std::min<uint64_t>(count, size - position));
    if (count > limit) return nullptr;
    std::unique_ptr<MVMemXferBytes> bytes(new (std::nothrow) MVMemXferBytes);
    ThrowIfNull(bytes.get(), "Failed to hold the embedded object");
    if (zeros != 0) {
        bytes->Seek(static_cast<int32_t>(zeros), MVSeekFromStart);
        bytes->SetEndOfStream();
    }
    uint8_t chunk[4096];
    while (count > 0) {
        const uint32_t read = readSome(stream, chunk, std::min<uint32_t>(count, sizeof chunk));
        if (read == 0) break;
        if (bytes->Write(chunk, read) != read) ThrowException("Failed to hold the embedded object");
        count -= read;
    }
    bytes->Seek(0, MVSeekFromStart);
    return bytes.release();
}

// The metafile's data size when a presentation header at `base` is followed
// by a Windows metafile header; 0 otherwise, and for a size too small to hold
// that header.
uint32_t metafileAt(IStream* stream, uint64_t base) {
    uint8_t header[kPresentationHeader];
    uint8_t metafile[kMetafileHeader];
    if (!seekTo(stream, base) || readSome(stream, header, sizeof header) != sizeof header ||
        readSome(stream, metafile, sizeof metafile) != sizeof metafile)
        return 0;
    if (u16At(metafile) != 1 || u16At(metafile + 2) != 9) return 0;
    const uint32_t size = u32At(header + kPresentationSizeAt);
    return size < kMetafileHeader ? 0 : size;
}

// The other place a presentation's header can be: named by the words at 8
// and 12, behind a 0xFFFFFFFF mark, 16 bytes before the mark.
bool alternativeBase(IStream* stream, uint64_t& base) {
    uint8_t head[14];
    uint8_t mark[4];
    if (!seekTo(stream, 0) || readSome(stream, head, sizeof head) != sizeof head) return false;
    const uint64_t offset = uint64_t{u32At(head + 8)} + u16At(head + 12);
    if (offset < 16 || !seekTo(stream, offset) || readSome(stream, mark, sizeof mark) != sizeof mark ||
        u32At(mark) != 0xFFFFFFFF)
        return false;
    base = offset - 16;
    return true;
}

MVMemXferBytes* readPresentation(IStream* stream) {
    uint64_t base = 0;
    uint32_t size = metafileAt(stream, base);
    if (size == 0 && alternativeBase(stream, base)) size = metafileAt(stream, base);
    if (size != 0) return copyOut(stream, base + kPresentationHeader, size);
    uint8_t head[64];
    if (!seekTo(stream, 0) || readSome(stream, head, sizeof head) != sizeof head) return nullptr;
    const uint32_t pictureSize = u32At(head + kPresentationSizeAt);
    if (pictureSize == 0) return nullptr;
    return copyOut(stream, kPresentationHeader, pictureSize, kPictureFileHeader);
}

}  // namespace

IStream* OpenPoolStream(MVStream* stream, const wchar_t* objectName, const wchar_t* streamName,
                        OpenedStorages*& storages) {
    storages = nullptr;
    IStorage* root = OpenDocumentStorage(stream);
    if (root == nullptr) return nullptr;
    auto* opened = new (std::nothrow) OpenedStorages;
    if (opened == nullptr) root->Release();
    ThrowIfNull(opened, "Failed to make the list of opened storages");
    std::unique_ptr<OpenedStorages> held(opened);
    held->Add(root);
    IStorage* pool = OpenChildStorage(root, L"ObjectPool");
    if (pool == nullptr) return nullptr;
    held->Add(pool);
    IStorage* object = OpenChildStorage(pool, objectName);
    if (object == nullptr) return nullptr;
    held->Add(object);
    IStream* found = nullptr;
    if (FAILED(object->OpenStream(streamName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &found))) return nullptr;
    storages = held.release();
    return found;
}

uint16_t ReadWholeStream(IStream* stream, uint8_t*& bytes, uint32_t& length) {
    bytes = nullptr;
    length = 0;
    LARGE_INTEGER zero{};
    ULARGE_INTEGER end{};
    if (FAILED(stream->Seek(zero, STREAM_SEEK_END, &end)) || end.QuadPart == 0 || end.HighPart != 0) return 0;
    auto* block = static_cast<uint8_t*>(tsmodule::allocateOrThrow(end.LowPart, "Failed to read the stream"));
    ULONG read = 0;
    if (FAILED(stream->Seek(zero, STREAM_SEEK_SET, nullptr)) || FAILED(stream->Read(block, end.LowPart, &read)) ||
        read != end.LowPart) {
        tsmodule::freeBlock(block);
        return 0;
    }
    bytes = block;
    length = end.LowPart;
    return 1;
}

MVMemXferBytes* ReadEmbeddedNative(uint32_t objectNumber) {
    if (objectNumber == kNoPoolObject) return nullptr;
    EmbeddedRead read;
    IStream* stream = read.open(objectNumber, L"\1OLE10Native");
    uint8_t size[4];
    if (stream == nullptr || readSome(stream, size, sizeof size) != sizeof size) return nullptr;
    return copyOut(stream, sizeof size, u32At(size), 0, kPictureTableLimit);
}

MVMemXferBytes* ReadEmbeddedContents(uint32_t objectNumber) {
    if (objectNumber == kNoPoolObject) return nullptr;
    EmbeddedRead read;
    IStream* stream = read.open(objectNumber, L"CONTENTS");
    if (stream == nullptr) return nullptr;
    return copyOut(stream, 0, 0xFFFFFFFF);
}

MVMemXferBytes* ReadEmbeddedPresentation(uint32_t objectNumber, uint16_t graphicTid) {
    if (objectNumber == kNoPoolObject) return nullptr;
    if (graphicTid != 0xFFFF) return ReadGraphicTable(graphicTid);
    EmbeddedRead read;
    IStream* stream = read.open(objectNumber, L"\2OLEPres000");
    if (stream == nullptr) stream = read.open(objectNumber, L"\2OLEPres001");
    if (stream == nullptr) return nullptr;
    return readPresentation(stream);
}
