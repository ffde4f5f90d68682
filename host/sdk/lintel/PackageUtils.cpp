/*
 * Lets plug-ins write zip packages through handles and streams. CreatePackage opens a package and
 * begins an update, AddEntry gives out a stream for one entry, and ClosePackage commits or
 * DiscardPackage gives up. The record of a package is shared between the handle map and its open
 * entry streams; a stream that closes badly marks the record failed, and ClosePackage then
 * abandons the package instead of committing it. Entry streams should therefore be closed before
 * their package is.
 */
#include "PackageUtils.h"

#include "Host.h"
#include "HostImplementations.h"
#include "lintel/CTSUnknown.h"
#include "lintel/FileUtils.h"
#include "lintel/IPackageUtils.h"
#include "pkg/Package.h"

#include <windows.h>

#include <map>
#include <memory>
#include <string>

struct LintelPackage {
    pkg::IPackagePtr package;
    std::string path;     // UTF-8, as the package library names files
    std::wstring file;    // for removing what a failed package left
    bool existed = false; // a file of that name was there before: the update alone decides its fate
    bool failed = false;  // an entry went bad: the package must not be committed
};

namespace lintel {
namespace {

inline constexpr ClassID kPackageEntryStreamBoss{0xFF0703};
inline constexpr ImplementationID kPackageEntryStreamImpl{0xFF0703};
inline constexpr ImplementationID kPackageUtilsImpl{0xFF0704};

constexpr const wchar_t kMimetypeEntry[] = L"mimetype";

// Entry paths come from document content: nothing in one may climb out of
// the package or name its media type.
bool acceptablePath(const std::wstring& path) {
    if (path.empty() || path == kMimetypeEntry || path.front() == L'/') return false;
    for (const wchar_t unit : path) {
        if (unit < 0x20 || unit == 0x7F || unit == L'\\') return false;
    }
    std::size_t start = 0;
    // The <= lets a trailing slash show as an empty last component: "LIBRARY/" has 8 characters,
    // so the second round starts at 8, finds nothing and refuses the path.
    while (start <= path.size()) {
        // For the last component find gives npos, which min brings down to the path's length.
        const std::size_t end = std::min(path.find(L'/', start), path.size());
        const std::wstring component = path.substr(start, end - start);
        // Whole components are compared, so "..name.xml" is accepted while ".." is not.
        if (component.empty() || component == L"." || component == L"..") return false;
        start = end + 1;
    }
    return true;
}

// Bytes written straight into a package entry's stream.
class EntryBytes final : public IXferBytes {
public:
    explicit EntryBytes(pkg::IPkgStreamPtr output) : output_(std::move(output)) {}

    std::uint32_t Read(void*, std::uint32_t) override { return 0; }
    std::uint32_t Write(const void* buffer, std::uint32_t count) override {
        // An exception from the package library stops here and becomes the stream's bad state; the
        // caller learns of it by a count of 0, and written_ stays as it was.
        try {
            output_->write(static_cast<const char*>(buffer), static_cast<std::streamsize>(count));
        } catch (...) {
            output_->setstate(std::ios::badbit);
        }
        if (output_->fail()) return 0;
        written_ += count;
        return count;
    }
    // An entry is written once from front to back, so there is no position to move to.
    bool16 Seek(std::int32_t, XferSeekOrigin) override { return kFalse; }
    std::uint32_t Tell() const override { return written_; }
    std::uint32_t Size() const override { return written_; }
    void Flush() override {}

    // Stores the entry, or withdraws it when anything went wrong; true when stored.
    bool close(bool complete) {
        // A write failure counts even when the caller believes the entry complete.
        complete = complete && !output_->fail();
        // A stream closed bad withdraws the entry instead of storing it short.
        if (!complete) output_->setstate(std::ios::badbit);
        try {
            output_->Close();
        } catch (...) {
            complete = false;
        }
        return complete;
    }

private:
    pkg::IPkgStreamPtr output_;
    std::uint32_t written_ = 0;
};

// An entry's stream; closing it stores the entry in its package.
class PackageEntryStream final : public CStreamWrite {
public:
    // The stream has nothing to write to until start attaches an entry's output.
    explicit PackageEntryStream(ITSUnknown* boss) : CStreamWrite(nullptr), boss_(boss) {}
    // Stores an entry whose user released the stream without closing it; after an explicit Close,
    // bytes_ is empty and this does nothing.
    ~PackageEntryStream() override { Close(); }

    // Interfaces and reference counts belong to the boss, so a reference to the stream keeps the
    // whole object alive.
    ITSUnknown* QueryInterface(TSIID iid) override { return boss_->QueryInterface(iid); }
    void AddRef() override { boss_->AddRef(); }
    void Release() override { boss_->Release(); }

    void start(std::shared_ptr<LintelPackage> package, pkg::IPkgStreamPtr output) {
        package_ = std::move(package);
        bytes_ = std::make_unique<EntryBytes>(std::move(output));
        Attach(bytes_.get(), kStreamWriting);
    }

    void Close() override {
        if (!bytes_) return;
        // The state is taken before the base class closes, so it is the one the writer left;
        // anything but good withdraws the entry.
        const bool good = GetState() == kStreamGood;
        CStreamWrite::Close();
        // The record is shared, so ClosePackage sees this mark although the stream is gone by
        // then.
        if (!bytes_->close(good)) package_->failed = true;
        bytes_.reset();
        package_.reset();
    }

private:
    ITSUnknown* boss_;
    std::shared_ptr<LintelPackage> package_;
    std::unique_ptr<EntryBytes> bytes_;
};

class PackageUtils final : public CTSUnknown<IPackageUtils> {
public:
    using CTSUnknown::CTSUnknown;

    std::int32_t CreatePackage(const BVFile& file, const TSString& mediaType, std::int32_t,
                               PackageHandle* out) override {
        if (!out) return kPackageFailed;
        *out = nullptr;
        const auto text = file.GetPathText();
        if (file.IsEmpty() || !text.Data()) return kPackageFailed;
        auto record = std::make_shared<LintelPackage>();
        record->file.assign(text.Data(), text.UnitLength());
        record->path = ToUTF8(TSString(record->file.c_str()));
        // This has to be asked before OpenPackage, which may create the file and make the answer
        // true for every package.
        record->existed = GetFileAttributesW(record->file.c_str()) != INVALID_FILE_ATTRIBUTES;
        try {
            record->package = pkg::zip::ZipPackageFactory::Instance().OpenPackage(record->path,
                                                                                 pkg::kOpenOut | pkg::kOpenTrunc);
            record->package->BeginUpdate();
            // Set before the handle is given out, so the media type precedes any entry a caller
            // can add.
            if (!mediaType.IsEmpty()) record->package->SetMimetype(ToUTF8(mediaType));
        } catch (...) {
            // The package may be null here, when opening it was what failed; abandon allows for
            // that.
            abandon(*record);
            return kPackageFailed;
        }
        *out = record.get();
        // std::move is only a cast, and the record is emptied inside the assignment, after get()
        // has supplied the key. The handle is the record's address and is looked up in the map,
        // not followed.
        packages_[record.get()] = std::move(record);
        return 0;
    }

    ITSStream* AddEntry(PackageHandle handle, const TSString& path, std::int32_t compression,
                        std::int32_t) override {
        const auto found = packages_.find(handle);
        Host* host = Host::current();
        // A refused entry returns null but leaves the package usable, as nothing has been asked of
        // it yet.
        if (found == packages_.end() || !host || !acceptablePath(path.GrabTString()) ||
            (compression != kPackageEntryStored && compression != kPackageEntryDeflated))
            return nullptr;
        pkg::IPkgStreamPtr output;
        try {
            const pkg::IPkgFilePtr entry = found->second->package->GetFile(ToUTF8(path), false);
            entry->SetCompressionMethod(compression);
            output = entry->GetStream(pkg::kStreamWrite);
        } catch (...) {
            return nullptr;
        }
        // The cast relies on registerPackageClasses, which gives the stream interface of this boss
        // to PackageEntryStream.
        auto* stream = static_cast<PackageEntryStream*>(host->createObject(kPackageEntryStreamBoss, kStreamIID));
        if (stream) stream->start(found->second, std::move(output));
        return stream;
    }

    std::int32_t ClosePackage(PackageHandle handle) override {
        const auto found = packages_.find(handle);
        if (found == packages_.end()) return kPackageFailed;
        const std::shared_ptr<LintelPackage> record = std::move(found->second);
        // The handle is given up before the commit, so it is gone whether closing succeeds or
        // fails, and a second close is refused.
        packages_.erase(found);
        // One bad entry condemns the whole package, as a commit would produce a file that silently
        // lacks it.
        if (record->failed) {
            abandon(*record);
            return kPackageFailed;
        }
        try {
            record->package->CommitUpdate();
            record->package->Close();
        } catch (...) {
            abandon(*record);
            return kPackageFailed;
        }
        record->package.reset();
        return 0;
    }

    void DiscardPackage(PackageHandle handle) override {
        const auto found = packages_.find(handle);
        if (found == packages_.end()) return;
        abandon(*found->second);
        packages_.erase(found);
    }

private:
    // Closes without committing and removes whatever the package left on disk.
    static void abandon(LintelPackage& record) noexcept {
        // Abort and close are guarded separately, so a failing abort does not keep the package
        // from being closed. Nothing may escape, since the function is noexcept.
        if (record.package) {
            try {
                record.package->AbortUpdate();
            } catch (...) {}
            try {
                record.package->Close();
            } catch (...) {}
        }
        // The package is let go before the file is deleted, because Windows may refuse to delete a
        // file that is still open.
        record.package.reset();
        record.failed = true;
        // A file that was there before the package was opened is not deleted.
        if (!record.file.empty() && !record.existed) DeleteFileW(record.file.c_str());
    }

    std::map<PackageHandle, std::shared_ptr<LintelPackage>> packages_;
};

}  // namespace

// The entry stream gets a boss class of its own, while the utility is added to the existing
// utilities boss, where callers query for it.
void registerPackageClasses(ImplementationTable& implementations, ClassTable& classes) {
    implementations.add(hostImplementation<PackageEntryStream>(kPackageEntryStreamImpl));
    implementations.add(hostImplementation<PackageUtils>(kPackageUtilsImpl));
    classes.define(kPackageEntryStreamBoss, kInvalidClass, {{kStreamIID, kPackageEntryStreamImpl}}, kHostPlugin);
    classes.addIn(kUtilsBoss, {{kPackageUtilsIID, kPackageUtilsImpl}}, kHostPlugin);
}

}  // namespace lintel
