/*
 * Holds two flags on top of the shared entry: both start true, Create clears awaitingCreation_,
 * and new_ follows when an update is accepted or SetExisting is called.
 */
#pragma once

#include "ZipPkgEntry.h"

namespace pkg::zip {

// A directory entry; its name ends in '/'.
class ZipPkgDirectory : public ZipPkgEntry, public IPkgDirectory {
public:
    ZipPkgDirectory(ZipPackage* package, std::string name)
        : ZipPkgEntry(package, std::move(name), kEntryDirectory) {}

    void Create() override;
    void WriteEntry() override;
    void AcceptUpdate() override;

    bool IsNew() const { return new_; }
    void SetExisting() { new_ = awaitingCreation_ = false; }

private:
    bool new_ = true;
    bool awaitingCreation_ = true;
};

}  // namespace pkg::zip
