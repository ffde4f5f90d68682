/*
 * Turns a file specification into an open context by way of a probe, an optional working copy,
 * conversion, the choice of a version and an upgrade. The steps share context_, and each relies on
 * the earlier ones: byte order and layout are settled before descriptors and extents are read, and
 * those before a version is chosen. An upgrade can replace context_ with a newly created file. On
 * success the context passes to the caller; on failure it is released and the caller gets null.
 */
#include "FileOpener.h"

#include "ContextIO.h"
#include "FSContext.h"
#include "FileCloser.h"
#include "FileCreator.h"
#include "FileManagerSpace.h"
#include "OlderFileRewriter.h"
#include "Result.h"
#include "SpaceAllocator.h"
#include "SwappedFileConverter.h"
#include "brkfs/Address32.h"
#include "brkfs/FSApi.h"
#include "brkfs/TSAppID.h"
#include "brkvm/BRKVM32CJK.h"

#include <algorithm>

namespace brkfs {
namespace {

// The chunk cache of the session that wrote the root is gone; only this session's may be followed.
void forgetRunTimeState(IndexRecord& root) {
    root.flags = 0;
    root.cacheIndex = 0xFFFF;
}

}  // namespace

// Does nothing after open() has returned, because by then context_ is null on each path.
FileOpener::~FileOpener() { abandon(); }

Result FileOpener::open(uint16_t mode, uint32_t copyMode, FSContext*& result, uint16_t& rootTID) {
    result = nullptr;
    rootTID = 0xFFFF;
    // A failure in here is cleaned up by abandon(), which writes no header. After this point
    // FileCloser does the cleanup instead.
    if (auto error = prepare(mode, copyMode)) {
        abandon();
        return error;
    }
    bool upgraded = false;
    Result error = upgrade(upgraded);
    // A replaced file was just created from the application's own descriptors, so there is nothing
    // to reconcile.
    if (!error && !upgraded) error = reconcileDescriptors();
    // What the open wrote must be on disk before the caller is told it opened.
    if (!error) error = Result::fromCode(FMFlush(context_->spec));
    if (error) {
        // A file with a name of its own is kept as it was; a working copy made
        // for this open would be left behind where nobody can reach it. The
        // failure that ended the open is what the caller hears.
        static_cast<void>(FileCloser::close(context_, context_->named()));
        // FileCloser has already deleted the context; left in place, the pointer would make the
        // destructor free it a second time.
        context_ = nullptr;
        return error;
    }
    rootTID = context_->header.rootTID;
    result = context_;
    // Ownership moves to the caller, and the destructor must no longer touch the context.
    context_ = nullptr;
    return FSError::None;
}

Result FileOpener::prepare(uint16_t mode, uint32_t copyMode) {
    context_ = new FSContext;
    context_->spec = new _FILESPEC(file_);
    // The probe closes the file itself when it fails, so only the context is freed here and
    // abandon() finds nothing left to close.
    if (auto error = probe_.run(*context_->spec, app_)) {
        delete context_;
        context_ = nullptr;
        return error;
    }
    // Still in the file's own byte order. No number in it may be used until convert() has run.
    context_->header = probe_.header;
    // A read-only file is copied so that the session has something it can write to. Files that
    // need an upgrade are left out, since a rewrite or an upgrade gives them a new file anyway.
    if (!probe_.needsUpgrade && (copyMode == kFSCopyAlways || !probe_.writable)) {
        if (auto error = makeWorkingCopy()) return error;
    }
    if (auto error = convert()) return error;
    if (auto error = readState()) return error;
    if (auto error = chooseVersion(mode)) return error;
    return writeOpenHeader();
}

Result FileOpener::makeWorkingCopy() {
    FMClose(context_->spec);
    auto* copy = new _FILESPEC(app_.workingCopy);
    copy->flags |= FS_FLAG_NO_NAME;
    if (auto error = Result::fromCode(FMOpenCreate(copy))) {
        delete copy;
        return error;
    }
    delete context_->spec;
    context_->spec = copy;
    // Set before the copying starts, so that a copy that fails halfway is deleted by abandon() and
    // not just closed.
    madeCopy_ = true;
    // A second specification is used for the original, so the caller's record is not the one
    // handed to FMCopy and FMClose.
    _FILESPEC original(file_);
    if (auto error = Result::fromCode(FMCopy(&original, copy))) return error;
    FMClose(&original);
    if ((app_.flags & TSAppID::HasPoolCopy) && app_.poolCopy) {
        if (auto error = Result::fromCode(pointerAt<FSPoolCopyProc>(app_.poolCopy)(&file_, copy)))
            return error;
    }
    return FSError::None;
}

Result FileOpener::convert() {
    if (probe_.swapped) {
        if (auto error = SwappedFileConverter(*context_, app_).convert(file_)) return error;
    }
    // Only format major 0 has the older layout; any other major keeps its file.
    if ((probe_.format >> 8) != 0) return FSError::None;
    if (auto error = OlderFileRewriter(*context_, app_).rewrite()) return error;
    // The context now works on a new file of its own, which no one else may keep.
    madeCopy_ = true;
    return FSError::None;
}

Result FileOpener::readState() {
    TSFileHeader& header = context_->header;
    header.fileSpec = addressOf(context_->spec);
    // After an unclean close the recorded time is kept, because the file's own time may come from
    // the interrupted session. FileCloser puts this time back on the file when it closes a kept
    // one.
    if ((header.state & TSFileHeader::ClosedCleanly) || header.recordedTime == 0) {
        header.recordedTime = ContextIO::fileTime(*context_->spec);
    }
    if (auto error = ContextIO::readDescriptors(*context_)) return error;
    context_->memoryBudget = app_.memoryBudget;
    ContextIO::readExtents(*context_);
    return FSError::None;
}

Result FileOpener::chooseVersion(uint16_t mode) {
    TSFileHeader& header = context_->header;
    const bool saved = (header.versions & kSaved) != 0;
    const bool committed = (header.versions & kCommitted) != 0;
    if (mode == kFSOpenAsClosed) {
        if (!(header.state & TSFileHeader::ClosedCleanly)) {
            // The code tells the caller which versions remain: UncleanClose plus 0 for none, 1 for
            // saved, 2 for committed and 3 for both.
            const int kept = (committed ? 2 : 0) + (saved ? 1 : 0);
            return static_cast<FSError>(toCode(FSError::UncleanClose) + kept);
        }
        // A cleanly closed file is opened from its saved version, so it can still fail with
        // NoSavedVersion below.
        mode = kFSOpenSaved;
    }
    FileManagerSpace file(*context_->spec);
    SpaceAllocator allocator(header, context_->extents, file);
    if (mode == kFSOpenSaved) {
        if (!saved) return FSError::NoSavedVersion;
        header.activeRoot = header.savedRoot;
        forgetRunTimeState(header.activeRoot);
        return allocator.changeVersions(kCommitted, kSaved, kSession, false);
    }
    if (mode == kFSOpenCommitted) {
        if (!committed) return FSError::NoCommittedVersion;
        header.activeRoot = header.committedRoot;
        forgetRunTimeState(header.activeRoot);
        // Without a saved version there is nothing to go back to on disk.
        if (!saved) context_->spec->flags |= FS_FLAG_NO_NAME;
        return allocator.changeVersions(0, kCommitted, kSession, false);
    }
    return FSError::BadArgument;
}

Result FileOpener::writeOpenHeader() {
    context_->header.state &= ~TSFileHeader::kOpenClearedState;
    const Result error = ContextIO::writeHeader(*context_);
    // A read-only file that needs an upgrade was not moved to a working copy, so this write is
    // expected to fail and must not stop the open. Any other failure is passed on.
    if (error && !probe_.writable && probe_.needsUpgrade) return FSError::None;
    return error;
}

Result FileOpener::upgrade(bool& replaced) {
    replaced = false;
    const bool hasUpgrade = (app_.flags & TSAppID::HasUpgrade) && app_.upgrade;
    // Leaves replaced false, so open() goes on to reconcile the descriptors of the existing file.
    if (!probe_.needsUpgrade || !hasUpgrade) return FSError::None;
    FSContext* fresh = nullptr;
    if (auto error = FileCreator::create(app_, fresh)) return error;
    // The class counts may differ between the two files. With 9 old classes and 7 new ones,
    // counters are carried over up to index 6, starting after the fixed classes.
    const size_t shared = std::min(fresh->classes.size(), context_->classes.size());
    for (size_t i = kFixedClassCount; i < shared; ++i)
        fresh->classes[i].nextRID = context_->classes[i].nextRID;
    // Counters that do not reach the new file would hand out identifiers the
    // old records still use.
    Result error = ContextIO::writeDescriptors(*fresh);
    // The application's procedure receives the old context first and the new one second; both are
    // open while it runs.
    if (!error) error = Result::fromCode(pointerAt<FSUpgradeProc>(app_.upgrade)(context_, fresh));
    if (error) {
        // The new file has no name and is deleted. context_ still holds the old file, which open()
        // then closes.
        static_cast<void>(FileCloser::close(fresh, false));
        return error;
    }
    // Closing a valid context cannot fail.
    static_cast<void>(FileCloser::close(context_, context_->named()));
    context_ = fresh;
    replaced = true;
    return FSError::None;
}

Result FileOpener::reconcileDescriptors() {
    if (app_.classCount == 0 || !app_.descriptors) return FSError::None;
    auto& classes = context_->classes;
    // The stored count includes the fixed classes, so it is compared with the application's count
    // plus those. Without this match the indexing below could run past the end.
    if (classes.size() != app_.classCount + kFixedClassCount) return FSError::ClassCountMismatch;
    const auto* own = pointerAt<const ClassDescriptor*>(app_.descriptors);
    bool changed = false;
    for (unsigned i = 0; i < app_.classCount; ++i) {
        ClassDescriptor& stored = classes[kFixedClassCount + i];
        if (stored.sameShape(own[i])) continue;
        stored.takeShape(own[i]);
        changed = true;
    }
    // Saves a write to the file when each shape already matches.
    if (!changed) return FSError::None;
    return ContextIO::writeDescriptors(*context_);
}

void FileOpener::abandon() {
    if (!context_) return;
    // Only a file made during this open is deleted; the caller's original is merely closed.
    if (madeCopy_) {
        FMDelete(context_->spec);
    } else {
        FMClose(context_->spec);
    }
    delete context_;
    context_ = nullptr;
}

}  // namespace brkfs
