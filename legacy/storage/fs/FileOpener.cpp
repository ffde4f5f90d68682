#include "FileOpener.h"

#include "Address32.h"
#include "ContextIO.h"
#include "FSApi.h"
#include "FSContext.h"
#include "FSError.h"
#include "FileCloser.h"
#include "FileCreator.h"
#include "FileManagerSpace.h"
#include "SpaceAllocator.h"
#include "SwappedFileConverter.h"
#include "TSAppID.h"

#include <algorithm>

namespace brkfs {

FileOpener::~FileOpener() { abandon(); }

uint16_t FileOpener::open(uint16_t mode, uint32_t copyMode, FSContext*& result, uint16_t& rootTID) {
    result = nullptr;
    rootTID = 0xFFFF;
    if (uint16_t error = prepare(mode, copyMode)) {
        abandon();
        return error;
    }
    bool upgraded = false;
    uint16_t error = upgrade(upgraded);
    if (!error && !upgraded) error = reconcileDescriptors();
    if (error) {
        // A file with a name of its own is kept as it was; a working copy made
        // for this open would be left behind where nobody can reach it.
        FileCloser::close(context_, context_->named());
        context_ = nullptr;
        return error;
    }
    FMFlush(context_->spec);
    rootTID = context_->header.rootTID;
    result = context_;
    context_ = nullptr;
    return FSError::kNone;
}

uint16_t FileOpener::prepare(uint16_t mode, uint32_t copyMode) {
    context_ = new FSContext;
    context_->spec = new _FILESPEC(file_);
    if (uint16_t error = probe_.run(*context_->spec, app_)) {
        delete context_;
        context_ = nullptr;
        return error;
    }
    context_->header = probe_.header;
    if (!probe_.needsUpgrade && (copyMode == 1 || !probe_.writable)) {
        if (uint16_t error = makeWorkingCopy()) return error;
    }
    if (uint16_t error = convert()) return error;
    if (uint16_t error = readState()) return error;
    if (uint16_t error = chooseVersion(mode)) return error;
    return writeOpenHeader();
}

uint16_t FileOpener::makeWorkingCopy() {
    FMClose(context_->spec);
    auto* copy = new _FILESPEC(app_.workingCopy);
    copy->flags |= FS_FLAG_NO_NAME;
    if (uint16_t error = FMOpenCreate(copy)) {
        delete copy;
        return error;
    }
    delete context_->spec;
    context_->spec = copy;
    madeCopy_ = true;
    _FILESPEC original(file_);
    if (uint16_t error = FMCopy(&original, copy)) return error;
    FMClose(&original);
    if ((app_.flags & TSAppID::HasPoolCopy) && app_.poolCopy) {
        if (uint16_t error = pointerAt<FSPoolCopyProc>(app_.poolCopy)(&file_, copy)) return error;
    }
    return FSError::kNone;
}

uint16_t FileOpener::convert() {
    if (probe_.swapped) {
        if (uint16_t error = SwappedFileConverter(*context_, app_).convert(file_)) return error;
    }
    // Rewriting the older layout generation is not available yet; such files
    // are refused rather than read wrongly.
    if ((probe_.format >> 8) == 0) return FSError::kNotConvertible;
    return FSError::kNone;
}

uint16_t FileOpener::readState() {
    TSFileHeader& header = context_->header;
    header.fileSpec = addressOf(context_->spec);
    if ((header.state & TSFileHeader::ClosedCleanly) || header.recordedTime == 0) {
        header.recordedTime = ContextIO::fileTime(*context_->spec);
    }
    if (uint16_t error = ContextIO::readDescriptors(*context_)) return error;
    context_->memoryBudget = app_.memoryBudget;
    ContextIO::readExtents(*context_);
    return FSError::kNone;
}

uint16_t FileOpener::chooseVersion(uint16_t mode) {
    TSFileHeader& header = context_->header;
    const bool saved = (header.versions & kSaved) != 0;
    const bool committed = (header.versions & kCommitted) != 0;
    if (mode == kFSOpenAsClosed) {
        if (!(header.state & TSFileHeader::ClosedCleanly)) {
            return static_cast<uint16_t>(FSError::kUncleanClose + (committed ? 2 : 0) + (saved ? 1 : 0));
        }
        mode = kFSOpenSaved;
    }
    FileManagerSpace file(*context_->spec);
    SpaceAllocator allocator(header, context_->extents, file);
    if (mode == kFSOpenSaved) {
        if (!saved) return FSError::kNoSavedVersion;
        header.activeRoot = header.savedRoot;
        return allocator.changeVersions(kCommitted, kSaved, kSession, false);
    }
    if (mode == kFSOpenCommitted) {
        if (!committed) return FSError::kNoCommittedVersion;
        header.activeRoot = header.committedRoot;
        // Without a saved version there is nothing to go back to on disk.
        if (!saved) context_->spec->flags |= FS_FLAG_NO_NAME;
        return allocator.changeVersions(0, kCommitted, kSession, false);
    }
    return FSError::kBadArgument;
}

uint16_t FileOpener::writeOpenHeader() {
    context_->header.state &= ~TSFileHeader::kOpenClearedState;
    const uint16_t error = ContextIO::writeHeader(*context_);
    if (error && !probe_.writable && probe_.needsUpgrade) return FSError::kNone;
    return error;
}

uint16_t FileOpener::upgrade(bool& replaced) {
    replaced = false;
    const bool hasUpgrade = (app_.flags & TSAppID::HasUpgrade) && app_.upgrade;
    if (!probe_.needsUpgrade || !hasUpgrade) return FSError::kNone;
    FSContext* fresh = nullptr;
    if (uint16_t error = FileCreator::create(app_, fresh)) return error;
    const size_t shared = std::min(fresh->classes.size(), context_->classes.size());
    for (size_t i = kFixedClassCount; i < shared; ++i)
        fresh->classes[i].nextRID = context_->classes[i].nextRID;
    ContextIO::writeDescriptors(*fresh);
    if (uint16_t error = pointerAt<FSUpgradeProc>(app_.upgrade)(context_, fresh)) {
        FileCloser::close(fresh, false);
        return error;
    }
    FileCloser::close(context_, context_->named());
    context_ = fresh;
    replaced = true;
    return FSError::kNone;
}

uint16_t FileOpener::reconcileDescriptors() {
    if (app_.classCount == 0 || !app_.descriptors) return FSError::kNone;
    auto& classes = context_->classes;
    if (classes.size() != app_.classCount + kFixedClassCount) return FSError::kClassCountMismatch;
    const auto* own = pointerAt<const ClassDescriptor*>(app_.descriptors);
    bool changed = false;
    for (unsigned i = 0; i < app_.classCount; ++i) {
        ClassDescriptor& stored = classes[kFixedClassCount + i];
        if (stored.sameShape(own[i])) continue;
        stored.takeShape(own[i]);
        changed = true;
    }
    if (!changed) return FSError::kNone;
    return ContextIO::writeDescriptors(*context_);
}

void FileOpener::abandon() {
    if (!context_) return;
    if (madeCopy_) {
        FMDelete(context_->spec);
    } else {
        FMClose(context_->spec);
    }
    delete context_;
    context_ = nullptr;
}

}  // namespace brkfs
