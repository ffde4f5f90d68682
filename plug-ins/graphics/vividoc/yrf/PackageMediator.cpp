/*
 * Builds a package file from entries that are either written straight into it or collected in a
 * temporary stream and copied when that stream closes. The first failure to store an entry
 * discards the whole package, and Commit then returns that error. A caller opens entries, closes
 * their streams and calls Commit last; a package still open when the mediator is destroyed is
 * discarded.
 */
#include "vividoc_yrf/PackageMediator.h"

#include "lintel/CreateObject.h"
#include "lintel/InterfacePtr.h"
#include "swf/YRFNames.h"
#include "vividoc_yrf/AssetManager.h"

#include <windows.h>

#include <vector>

namespace vividoc {
namespace {

// Finished streams are copied in steps of this size.
constexpr std::uint32_t kCopyStep = 64 * 1024;

bool copyStream(ITSStream& from, ITSStream& to) {
    std::vector<char> step(kCopyStep);
    for (;;) {
        // A read shorter than the step is taken as the end. For example, 150,000 bytes arrive as
        // 65,536, 65,536 and 18,928, while a stream of exactly 65,536 bytes needs a second read
        // that returns 0.
        const std::uint32_t count = from.Read(step.data(), kCopyStep);
        if (count == 0) return true;
        if (to.Write(step.data(), count) != count) return false;
        if (count < kCopyStep) return true;
    }
}

}  // namespace

PackageMediator::PackageMediator(const BVFile& output)
    : utils_(static_cast<IPackageUtils*>(UtilsBoss::QueryUtils(kPackageUtilsIID))) {
    if (!utils_) return;
    const TSString mediaType = TSString::FromUTF8(swf::yrf::kPackageMediaType);
    PackageHandle package = nullptr;
    // A failure here is not reported at once: claimPath refuses every path while package_ is null,
    // and Commit returns the error.
    if (utils_->CreatePackage(output, mediaType, 0, &package) == 0) package_ = package;
}

PackageMediator::~PackageMediator() {
    // The package must go before the utility is released, because Discard calls through utils_.
    Discard();
    if (utils_) utils_->Release();
}

bool PackageMediator::claimPath(const TSString& path) {
    if (!package_) return false;
    // A second entry under one path would leave readers to pick one of the
    // two; names that differ only in case are one file once unpacked.
    std::wstring key = ToWide(path);
    if (!key.empty()) CharLowerBuffW(key.data(), static_cast<DWORD>(key.size()));
    // The insertion is both test and claim: it is false when the lowered path is already taken. A
    // refused duplicate does not count as a failure of the package.
    return entries_.insert(key).second;
}

ITSStream* PackageMediator::OpenEntry(const TSString& path) {
    if (!claimPath(path)) return nullptr;
    ITSStream* entry = utils_->AddEntry(package_, path, kPackageEntryDeflated, 0);
    // A path the package refuses is an entry the package cannot hold.
    if (!entry) fail();
    return entry;
}

// Only the path is claimed now. The package entry itself is added in WriteEntry, once the
// temporary stream has closed and its callback has run.
ITSStream* PackageMediator::OpenDeferredEntry(const TSString& path) {
    if (!claimPath(path)) return nullptr;
    InterfacePtr<ITSStream> stream(static_cast<ITSStream*>(CreateObject(kVividocTempStreamBoss, kStreamIID)));
    if (!stream) return nullptr;
    {
        const InterfacePtr<IVividocTempStreamData> data(stream.get(), UseDefaultIID());
        if (!data) return nullptr;
        // The callback is attached before the stream is opened, so an open stream already knows
        // where to deliver its contents.
        GraphicsSmartPtr<PackageStreamCallback> callback(new PackageStreamCallback(this, path));
        data->SetCallback(callback.get());
    }
    if (!static_cast<VividocTempStreamBase*>(stream.get())->Open()) return nullptr;
    // Gives the reference to the caller; otherwise the local pointer would release the stream on
    // return.
    return stream.forget();
}

// After an earlier failure package_ is null, so no entry is added, and the call to fail changes
// nothing because the first error is already kept.
void PackageMediator::WriteEntry(ITSStream* finished, const TSString& path) {
    InterfacePtr<ITSStream> entry(package_ ? utils_->AddEntry(package_, path, kPackageEntryDeflated, 0) : nullptr);
    bool stored = entry && finished && copyStream(*finished, *entry.get());
    if (entry) {
        // A complete copy still counts as stored only if the entry's own state is good, and this
        // is checked before Close.
        stored = stored && entry->GetState() == kStreamGood;
        if (!stored) entry->SetState(kStreamBad);  // withdraws the entry rather than storing it short
        entry->Close();
    }
    if (!stored) fail();
}

void PackageMediator::EntryLost() { fail(); }

void PackageMediator::fail() {
    // Only the first failure has an effect; later ones find the error set and the package gone.
    if (firstError_ != 0) return;
    firstError_ = kVividoc_OpenFileError;
    Discard();
}

std::int32_t PackageMediator::Commit() {
    if (firstError_ != 0) return firstError_;
    if (!package_) return kVividoc_OpenFileError;
    const std::int32_t closed = utils_->ClosePackage(package_);
    // The handle is cleared whether or not closing worked, so the destructor does not discard a
    // package that was already handed to ClosePackage.
    package_ = nullptr;
    return closed == 0 ? 0 : kVividoc_OpenFileError;
}

void PackageMediator::Discard() {
    if (!package_) return;
    utils_->DiscardPackage(package_);
    package_ = nullptr;
}

PackageStreamCallback::PackageStreamCallback(PackageMediator* mediator, const TSString& path)
    : mediator_(GraphicsSmartPtr<PackageMediator>::shared(mediator)), path_(path) {}

void PackageStreamCallback::StreamClosed(ITSStream* finished) {
    if (!mediator_) return;
    // A null stream means that the contents never became available, which spoils the package just
    // as a failed copy does.
    if (finished)
        mediator_->WriteEntry(finished, path_);
    else
        mediator_->EntryLost();
}

}  // namespace vividoc
