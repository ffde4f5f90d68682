/*
 * Opens a file and works out from its header whether the application may use it, without writing
 * to it. The header is read once and judged on native-order copies of its fields, while the stored
 * header keeps the file's byte order for later conversion. Bounds are checked after the judgement,
 * because the byte order and layout must be known first.
 */
#include "FileProbe.h"

#include "ByteSwap.h"
#include "HeaderBounds.h"
#include "Result.h"
#include "brkfs/TSAppID.h"
#include "brkvm/BRKVM32CJK.h"

namespace brkfs {
namespace {

uint8_t major(uint16_t version) { return static_cast<uint8_t>(version >> 8); }

}  // namespace

Result FileProbe::run(_FILESPEC& spec, const TSAppID& app) {
    if (auto error = open(spec)) return error;
    Result error = readHeader(spec);
    if (!error) error = judge(app);
    // The older layout generation places its fields elsewhere; its rewrite reads them by that layout.
    if (!error && major(format) != 0) error = HeaderBounds::check(spec, header, swapped, fileSize_);
    if (error) FMClose(&spec);
    return error;
}

Result FileProbe::open(_FILESPEC& spec) {
    // Any failure to open for writing leads to a second attempt for reading. FileOpener uses the
    // flag to decide on a working copy.
    writable = FMOpen(&spec, FM_MODE_READ_WRITE) == 0;
    if (writable) return FSError::None;
    return Result::fromCode(FMOpen(&spec, FM_MODE_READ));
}

Result FileProbe::readHeader(_FILESPEC& spec) {
    fileSize_ = FMGetEOF(&spec);
    // A file shorter than a header is refused, but an empty one passes here and is left to the
    // read and the mark test.
    if (fileSize_ > 0 && fileSize_ < sizeof(TSFileHeader)) return FSError::NotStorageFile;
    return Result::fromCode(FMRead(&spec, 0, sizeof(TSFileHeader), &header));
}

Result FileProbe::judge(const TSAppID& app) {
    uint16_t mark = header.mark;
    format = header.format;
    uint16_t signature = header.signature;
    version = header.appVersion;
    swapped = mark == TSFileHeader::kSwappedMark;
    if (swapped) {
        mark = swap16(mark);
        format = swap16(format);
        signature = swap16(signature);
        version = swap16(version);
    }
    // For this generation the header's version and signature are not used; fixed values take their
    // place in the tests below.
    if (major(format) == 0) {
        version = 0x0301;
        signature = TSFileHeader::kSignature;
    }
    const bool exactVersion = (app.flags & TSAppID::HasUpgrade) != 0;
    // With an upgrade procedure any difference counts, otherwise just a lower major. A file at
    // 0x0105 and an application at 0x0103 need an upgrade in the first case but not in the second.
    const bool olderVersion =
        exactVersion ? version != app.appVersion : major(version) < major(app.appVersion);
    needsUpgrade = major(format) < 2 || olderVersion;

    if (mark != TSFileHeader::kNativeMark) return FSError::NotStorageFile;
    if (app.signature != 0 && signature != app.signature) return FSError::NotStorageFile;
    // An application version of 0 switches off the version comparison, though a format major above
    // 2 still counts as newer.
    const bool newer = major(format) > 2 || (app.appVersion != 0 && major(version) > major(app.appVersion));
    if (newer && !exactVersion) return FSError::NewerVersion;
    if (needsUpgrade && swapped) return FSError::SwappedNeedsUpgrade;
    return FSError::None;
}

}  // namespace brkfs
