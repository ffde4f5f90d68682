/*
 * Decides whether a path names a legacy document and prepares the file specification for opening
 * it. GetTSFileVersion goes from cheap checks to deep ones: path length and storage format through
 * TestForCDFile, then the soundness of the compound file, then the marks in the stream's header.
 * CreateFileSpec takes a version word of the same form and picks the file-system type by it.
 */
#include "ReaderFactory.h"
#include "byteorder/LittleEndian.h"
#include "tsreader/TSFileReader.h"

#include <windows.h>
#include <objbase.h>
#include <tscompound/CompoundCheck.h>
#include <tscompound/Released.h>
#include <tscompound/WidePath.h>

#include <cstring>

namespace {

using tscompound::Released;

constexpr size_t kHeaderSize = 154;
constexpr size_t kMarkOffset = 6;
constexpr size_t kSignatureOffset = 108;
constexpr size_t kVersionOffset = 110;
constexpr uint16_t kNativeMark = 0x99FF;
constexpr uint16_t kSwappedMark = 0xFF99;
constexpr uint16_t kSignature = 0x5453;
constexpr uint16_t kSwappedSignature = 0x5354;
constexpr uint16_t kCompoundFiles = 0xFF9E;
constexpr uint16_t kNoFileSystem = 0xFFFF;
// The storage-file path field holds 260 bytes, terminator included.
constexpr size_t kMaxPathBytes = 259;
// The type code of a version-6.5 publication, its first letter in the most significant byte.
constexpr uint32_t kPublicationType = 'Q' << 24 | 'B' << 16 | '6' << 8 | '5';

bool fitsPathField(const std::string& path) { return path.size() <= kMaxPathBytes; }

}  // namespace

namespace TSUtils {

int TestForCDFile(const std::string& path) {
    if (!fitsPathField(path)) return 0;
    const auto wide = tscompound::widePath(path.c_str());
    if (!wide) return 0;
    return StgIsStorageFile(wide->c_str()) == S_OK ? 1 : 0;
}

uint16_t GetTSFileVersion(const std::string& path) {
    if (!TestForCDFile(path)) return kNotLegacyDocument;
    const auto wide = tscompound::widePath(path.c_str());
    // A damaged compound file is no document the reader knows: the
    // platform's storage would loop, grow a copy without end or abort on it.
    if (!tscompound::checkCompoundFile(*wide).sound()) return kNotLegacyDocument;
    Released<IStorage> root;
    if (FAILED(StgOpenStorage(wide->c_str(), nullptr, STGM_PRIORITY | STGM_SHARE_DENY_NONE | STGM_READ,
                              nullptr, 0, &root.object)))
        return kNotLegacyDocument;
    Released<IStream> stream;
    if (FAILED(root.object->OpenStream(L"Tessarine", nullptr, STGM_SHARE_EXCLUSIVE | STGM_READ, 0,
                                       &stream.object)))
        return kNotLegacyDocument;
    uint8_t header[kHeaderSize];
    ULONG read = 0;
    // A stream shorter than 154 bytes ends here, so the offsets read below lie within bytes that
    // were filled.
    if (FAILED(stream.object->Read(header, sizeof(header), &read)) || read != sizeof(header))
        return kNotLegacyDocument;
    const uint16_t mark = byteorder::loadLE16(header + kMarkOffset);
    const uint16_t signature = byteorder::loadLE16(header + kSignatureOffset);
    if (mark != kNativeMark && mark != kSwappedMark) return kNotLegacyDocument;
    if (signature != kSignature && signature != kSwappedSignature) return kNotLegacyDocument;
    // The word is returned as stored, not swapped for the other byte order: a swapped 0x0632 comes
    // back as 0x3206. The reader factory has rows for both orders.
    return byteorder::loadLE16(header + kVersionOffset);
}

_FILESPEC CreateFileSpec(const std::string& path, uint16_t version) {
    _FILESPEC spec;
    std::memset(&spec, 0, sizeof(spec));
    std::memcpy(spec.typeCode, &kPublicationType, sizeof(spec.typeCode));
    if (!fitsPathField(path)) {
        // An overlong path is not cut short: the path field stays zero and the type marks the
        // specification as unusable.
        spec.type = kNoFileSystem;
        return spec;
    }
    // The + 1 copies the terminator; with at most 259 bytes of path, no more than 260 reach the
    // field.
    std::memcpy(spec.path, path.c_str(), path.size() + 1);
    spec.type = isLegacyVersionWord(version) ? kCompoundFiles : kNoFileSystem;
    return spec;
}

}  // namespace TSUtils
