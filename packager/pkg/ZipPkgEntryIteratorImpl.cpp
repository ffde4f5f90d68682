// The two-phase entry iterator of a zip package: the central directory first, then the entries
// changed since the last commit.
#include "ZipPackage.h"
#include "ZipPkgEntry.h"
#include "pkg/PackageException.h"

#include <set>

namespace pkg::zip {

// Walks the central directory by index and then the package's modified list, holding the entry it
// found ready in current_. The constructor already moves to the first match, so callers test
// HasCurrent before they first call Next. Without a directory it yields entries from all depths;
// with one, only the files directly in it and its subdirectories.
class ZipPackage::ZipPkgEntryIteratorImpl : public IPkgEntryIterator {
public:
    ZipPkgEntryIteratorImpl(ZipPackage* package, IPkgDirectoryPtr directory)
        : package_(package), directory_(std::move(directory)) {
        if (directory_) prefix_ = directory_->GetName() == "/" ? std::string() : directory_->GetName();
        Advance();
    }

    IPkgEntryPtr Current() override { return current_; }
    void Next() override { Advance(); }
    bool HasCurrent() override { return current_ != nullptr; }

private:
    ZipPkgEntryPtr NextCandidate() {
        if (inDirectoryPhase_) {
            const auto& records = package_->CurrentDir()->Entries();
            if (directoryPosition_ < records.size())
                return package_->EntryForListing(records[directoryPosition_++]);
            inDirectoryPhase_ = false;
        }
        while (listPosition_ < package_->modifiedList_.size()) {
            ZipPkgEntryPtr entry = package_->modifiedList_[listPosition_++];
            // Entries of the central directory were offered in the first phase.
            if (!entry->CurrentCentral()) return entry;
        }
        return nullptr;
    }

    // The entry to offer for a candidate, or null to skip it.
    IPkgEntryPtr Offer(const ZipPkgEntryPtr& entry) {
        if (entry->IsRemoved()) return nullptr;
        const std::string name = entry->GetName();
        if (name == "/") return nullptr;
        if (!directory_) return IPkgEntryPtr(entry.get());
        // The directory itself fails the length test, and names outside it fail the prefix test.
        if (name.size() <= prefix_.size() || name.compare(0, prefix_.size(), prefix_) != 0) return nullptr;
        const std::string rest = name.substr(prefix_.size());
        const size_t slash = rest.find('/');
        if (slash == std::string::npos) return IPkgEntryPtr(entry.get());
        // With the prefix "a/", the name "a/b/c.txt" leaves "b/c.txt" and so stands for the
        // subdirectory "a/b/".
        const std::string subdirectory = prefix_ + rest.substr(0, slash + 1);
        // The first name that leads to a subdirectory claims it; its own record "a/b/" and further
        // files below it give the same key and are skipped.
        if (!seenSubdirectories_.insert(subdirectory).second) return nullptr;
        IPkgDirectoryPtr made = package_->GetDirectory(subdirectory, false);
        // If this is null, Advance simply goes on to the next candidate.
        return IPkgEntryPtr(made.get());
    }

    void Advance() {
        current_.reset();
        // When both phases run out, current_ stays null, which HasCurrent reports as the end.
        while (ZipPkgEntryPtr candidate = NextCandidate()) {
            current_ = Offer(candidate);
            if (current_) return;
        }
    }

    ZipPackage* package_;
    IPkgDirectoryPtr directory_;
    std::string prefix_;
    bool inDirectoryPhase_ = true;
    size_t directoryPosition_ = 0;
    size_t listPosition_ = 0;
    std::set<std::string> seenSubdirectories_;
    IPkgEntryPtr current_;
};

void ZipPackage::CreateEntryIterator(IPkgEntryIteratorPtr& iterator, const IPkgDirectoryPtr& directory,
                                     const std::string& pattern) {
    CheckOpen();
    if (!pattern.empty()) ThrowError(PackageError::NotImplemented);
    iterator = std::make_shared<ZipPkgEntryIteratorImpl>(this, directory);
}

}  // namespace pkg::zip
