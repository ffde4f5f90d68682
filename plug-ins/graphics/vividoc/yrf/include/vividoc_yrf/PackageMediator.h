// The YRF package an export writes: assets go straight into their entries,
// the document arrives when its temporary stream closes, and the package is
// committed whole or not at all.
#pragma once

#include "lintel/BVFile.h"
#include "lintel/IPackageUtils.h"
#include "lintel/ITSStream.h"
#include "lintel/TSString.h"
#include "vividoc/GraphicsRefCountedObject.h"
#include "vividoc_yrf/IVividocTempStreamData.h"

#include <cstdint>
#include <set>
#include <string>

namespace vividoc {

class PackageMediator : public GraphicsRefCountedObject {
public:
    // Starts the package on the output file with the YRF media type.
    explicit PackageMediator(const BVFile& output);
    ~PackageMediator() override;

    bool HasPackage() const { return package_ != nullptr; }
    std::int32_t GetFirstError() const { return firstError_; }

    // A writing stream (counted) straight into the entry at the path, stored
    // when it closes; null without a package, for a path (in any case) opened
    // before, or when the package refuses the path (that fails the package).
    // The package writes the one entry open alone into its file and keeps
    // entries open at the same time aside until they can follow.
    ITSStream* OpenEntry(const TSString& path);
    // A temporary stream (counted) whose bytes become the entry at the path when
    // it closes, for a stream held open all export long (the document): open
    // straight, it would keep every other entry out of the package's file.
    // Null as for OpenEntry, or when the temporary stream does not open.
    ITSStream* OpenDeferredEntry(const TSString& path);
    // Stores what the read stream holds as the entry; a failure is recorded once
    // and discards the package.
    void WriteEntry(ITSStream* finished, const TSString& path);
    // An entry whose bytes were lost: the package cannot be complete.
    void EntryLost();
    // 0, the first error recorded, or kVividoc_OpenFileError; the package is gone after.
    std::int32_t Commit();
    void Discard();

private:
    // False without a package or for a path (in any case) opened before.
    bool claimPath(const TSString& path);
    void fail();

    IPackageUtils* utils_ = nullptr;
    PackageHandle package_ = nullptr;
    std::int32_t firstError_ = 0;
    std::set<std::wstring> entries_;  // the paths opened, lower-cased
};

// Hands a finished temporary stream to the mediator as one entry.
class PackageStreamCallback final : public IVividocTempStreamData::Callback {
public:
    PackageStreamCallback(PackageMediator* mediator, const TSString& path);
    void StreamClosed(ITSStream* finished) override;

private:
    GraphicsSmartPtr<PackageMediator> mediator_;
    TSString path_;
};

}  // namespace vividoc
