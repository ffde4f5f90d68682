/*
 * Opens the table behind a placed graphic's link record, or returns null when there is none. A
 * word in the record chooses the source: a linked file on disk, or the CONTENTS stream of a pool
 * object copied into memory. Either way the stream is accepted only if it begins with the
 * eight-byte mark, and it is handed over positioned at its start. The result owns the stream and
 * any bytes under it.
 */
#include "tsmodule/EmbeddedTable.h"

#include "RecordFields.h"
#include "marvosa/MVFileRef.h"
#include "marvosa/MVStream.h"
#include "marvosa/MVXferBytes.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/EmbeddedObjects.h"
#include "tsmodule/FSINTF.h"
#include "tsmodule/PlaceData.h"
#include "tsmodule/TS65Support.h"

#include <objbase.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>

namespace {

constexpr uint32_t kPath = 16;
// The path field is 292 - 16 = 276 bytes long. A path that fills it has no terminator, hence the
// bounded length below.
constexpr uint32_t kPathSize = 292 - kPath;
// Only the top four bits of this word are compared: 0x1000 and 0x1234 both mean an external file.
constexpr uint32_t kLocation = 320;
constexpr uint32_t kPoolObject = 328;
constexpr uint16_t kExternalFile = 0x1000;
constexpr uint32_t kUnknownCode = 0x3F3F3F3F;
constexpr uint8_t kMagic[8] = {0xEF, 0xEF, 0xEF, 0xEF, 0xCE, 0xCE, 0xCE, 0xCE};

// The stream and its bytes held together, or both given back.
std::unique_ptr<EmbeddedTableStream> tableOver(MVStream* stream, MVMemXferBytes* bytes) {
    std::unique_ptr<EmbeddedTableStream> table(new (std::nothrow) EmbeddedTableStream(stream, bytes));
    if (!table) {
        delete stream;
        delete bytes;
    }
    ThrowIfNull(table.get(), "Failed to hold the embedded table");
    return table;
}

// A directory of that name does not count as a file.
bool exists(const std::string& path) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The linked file at its path, else the file of its name in the document's
// folder. A colon past a drive letter's place names no file here.
std::unique_ptr<EmbeddedTableStream> openLinkedFile(const uint8_t* link, TS65Support& support) {
    const auto* text = reinterpret_cast<const char*>(link + kPath);
    const std::string path(text, strnlen(text, kPathSize));
    if (path.find(':', 3) != std::string::npos) return nullptr;
    std::string found;
    if (exists(path)) {
        found = path;
    } else {
        const char* documentPath = support.GetFSInterfaceToTS65File()->GetFile().GrabCString();
        const std::string document = documentPath ? documentPath : "";
        const size_t folderEnd = document.find_last_of("\\/");
        // The colon is a separator too, so that "Q:sheet.tbl" gives "sheet.tbl".
        const size_t nameStart = path.find_last_of("\\/:");
        const std::string name = nameStart == std::string::npos ? path : path.substr(nameStart + 1);
        if (folderEnd == std::string::npos || name.empty()) return nullptr;
        const std::string beside = document.substr(0, folderEnd + 1) + name;
        if (!exists(beside)) return nullptr;
        found = beside;
    }
    MVStream* stream = MVStreamUtilRef::CreateFileStreamRead(MVSysFileRef(found.c_str()), kUnknownCode, kUnknownCode);
    if (stream == nullptr) return nullptr;
    return tableOver(stream, nullptr);
}

// The pool object's "CONTENTS", read whole: the table's rows are read from
// it long after the document's storages are given back.
std::unique_ptr<EmbeddedTableStream> openPoolContents(const uint8_t* link) {
    std::unique_ptr<MVMemXferBytes> bytes(ReadEmbeddedContents(record_fields::u32(link, kPoolObject)));
    if (!bytes) return nullptr;
    // The bytes stay with the unique_ptr until a stream exists, so they are freed if none can be
    // made.
    MVStream* stream = MVStreamUtilRef::CreateMemoryStreamRead(bytes.get());
    if (stream == nullptr) return nullptr;
    return tableOver(stream, bytes.release());
}

}  // namespace

EmbeddedTableStream::~EmbeddedTableStream() {
    // The stream goes before the bytes it was made over. For a linked file there are no bytes, and
    // deleting null does nothing.
    delete stream_;
    delete bytes_;
}

std::unique_ptr<EmbeddedTableStream> OpenEmbeddedTable(const uint8_t* linkRecord) {
    TS65Support* support = AcquireTS65Support();
    // Gives the support back on every way out, including a throw while the table is being made.
    struct Release {
        ~Release() { ReleaseTS65Support(); }
    } release;
    std::unique_ptr<EmbeddedTableStream> table =
        (record_fields::u16(linkRecord, kLocation) & 0xF000) == kExternalFile ? openLinkedFile(linkRecord, *support)
                                                                              : openPoolContents(linkRecord);
    if (!table) return nullptr;
    MVStream* stream = table->Stream();
    uint8_t head[sizeof kMagic] = {};
    stream->Seek(0, MVSeekFromStart);
    const uint32_t read = stream->Read(head, sizeof head);
    // Rewound before the check, so that an accepted table is read from its first byte. A stream
    // shorter than the mark is refused.
    stream->Seek(0, MVSeekFromStart);
    if (read != sizeof head || std::memcmp(head, kMagic, sizeof head) != 0) return nullptr;
    return table;
}
