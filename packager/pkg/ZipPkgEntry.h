#pragma once

#include "ZpCentralDirEntry.h"
#include "ZpLocalFileEntry.h"
#include "pkg/IPkgEntry.h"

#include <atomic>
#include <memory>
#include <string>

namespace pkg::zip {

class ZipPackage;

// What files and directories of a zip package share: name, flags, reference count and records.
class ZipPkgEntry : public virtual IPkgEntry {
public:
    ZipPkgEntry(ZipPackage* package, std::string name, int type);
    ~ZipPkgEntry() override;

    bool Remove() override;
    bool IsRemoved() override { return removed_; }
    bool IsModified() override { return modified_; }
    void SetCompressionMethod(int method) override;
    // The entry's own method, also one the library reads but cannot write (bzip2, LZMA, ...).
    int GetCompressionMethod() override { return method_; }
    // The method the entry's data is written with: stored stays stored, anything else is deflated.
    int WriteMethod() const { return method_ == 0 ? 0 : 8; }
    std::string GetName() override { return name_; }
    int GetUserValue() override { return userValue_; }
    IPackage* GetPackage() override;
    void AddRef() override { ++referenceCount_; }
    void Release() override;
    int GetType() override { return type_; }
    IPkgFilePtr AsFile() override;
    IPkgDirectoryPtr AsDirectory() override;

    // The records an update made for the entry so far, kept so that a failed commit can give them back.
    struct NewRecords {
        ZpCentralDirEntryPtr central;
        std::unique_ptr<ZpLocalFileEntry> local;
        bool madeInUpdate = false;
        bool removed = false;
    };
    NewRecords CopyNewRecords() const;
    void RestoreNewRecords(NewRecords records);
    // Takes back the write that StartWrite began: the records the entry had before come back into
    // the update directory, and an entry that had none is removed.
    void UndoWrite();

    virtual void WriteEntry() = 0;
    virtual void AcceptUpdate();
    virtual void DiscardUpdate();

    // Takes the records of an entry that exists in the package file.
    void AttachCurrentRecord(const ZpCentralDirEntryPtr& record);
    const ZpCentralDirEntryPtr& CurrentCentral() const { return currentCentral_; }
    const ZpCentralDirEntryPtr& NewCentral() const { return newCentral_; }
    // The local header as it stands in the package file, read on first use so that listing a
    // package never seeks to its local headers.
    ZpLocalFileEntry* CurrentLocal();
    ZpLocalFileEntry* NewLocal() const { return newLocal_.get(); }
    ZipPackage* Package() const { return package_; }
    bool MadeInUpdate() const { return madeInUpdate_; }
    void SetMadeInUpdate(bool made) { madeInUpdate_ = made; }
    void SetModified(bool modified) { modified_ = modified; }
    void ClearRemoved() { removed_ = false; }
    // Membership of the package's modified and update lists, kept here so joining stays cheap.
    bool listedModified = false;
    bool listedUpdate = false;
    // Makes the records of a write that starts now: new central record (copied when raw), local
    // header offset at the output's end, new local header.
    void StartWrite(bool raw);

protected:
    std::string name_;
    int type_ = 0;
    int method_ = 8;
    int userValue_ = 0;
    ZipPackage* package_ = nullptr;
    bool modified_ = false;
    bool madeInUpdate_ = false;
    bool removed_ = false;
    std::atomic<int> referenceCount_{0};
    std::unique_ptr<ZpLocalFileEntry> currentLocal_;
    std::unique_ptr<ZpLocalFileEntry> newLocal_;
    ZpCentralDirEntryPtr currentCentral_;
    ZpCentralDirEntryPtr newCentral_;
    // What the last StartWrite replaced, for UndoWrite.
    ZpCentralDirEntryPtr replacedCentral_;
    std::unique_ptr<ZpLocalFileEntry> replacedLocal_;
    bool replacedCurrent_ = false;
    uint64_t size_ = 0;
    uint32_t crc_ = 0;
};

}  // namespace pkg::zip
