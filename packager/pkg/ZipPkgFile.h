#pragma once

#include "ZipPkgEntry.h"

#include <optional>
#include <vector>

namespace pkg::zip {

class ZipPkgStreamBuf;

// A file entry. Data written while it cannot go straight into the output is kept plain in a
// temporary file of the entry until an update writes it.
class ZipPkgFile : public ZipPkgEntry, public IPkgFile {
public:
    ZipPkgFile(ZipPackage* package, std::string name) : ZipPkgEntry(package, std::move(name), kEntryFile) {}
    ~ZipPkgFile() override;

    IPkgStreamPtr GetStream(int mode, bool raw) override;
    uint32_t GetSize() override;
    uint32_t GetCompressedSize() override;
    uint64_t GetSize64() override;
    uint64_t GetCompressedSize64() override;
    void SetSize64(uint64_t size) override { size_ = size; }
    uint32_t GetCRC() override;
    void SetCRC(uint32_t crc) override { crc_ = crc; }
    std::string ResolveReference(const std::string& reference) override;
    std::string GetProperty(int key) override;
    void SetProperty(int key, const std::string& value) override;

    bool Remove() override;
    void WriteEntry() override;
    void AcceptUpdate() override;
    void DiscardUpdate() override;

    // Used by the entry streams.
    const IPkgFSFilePtr& TempFile() const { return tempFile_; }
    bool TempHoldsData() const { return tempHoldsData_; }
    uint64_t DeclaredSize() const { return size_; }
    uint32_t DeclaredCrc() const { return crc_; }
    void SetDeclaredSize(uint64_t size) { size_ = size; }
    void StreamClosed(ZipPkgStreamBuf* stream);
    void SetBeingWritten(bool writing) { beingWritten_ = writing; }
    // Closes every open stream of the entry; the first error is passed on after all are closed.
    void CloseAllStreams();
    void DropTempFile();
    // The package goes away: streams stop without finishing anything.
    void DetachAllStreams();
    // A write into the temporary file that finished keeps its data; one given up or failed puts
    // back the data and the state the entry had before it.
    void KeepTemporaryWrite() { beforeTemporaryWrite_.reset(); }
    void UndoTemporaryWrite();

private:
    IPkgStreamPtr OpenWriteStream(bool raw);
    IPkgStreamPtr OpenReadStream(bool raw);
    IPkgStreamPtr Track(std::unique_ptr<ZipPkgStreamBuf> buffer);

    // What a write into a new temporary file replaces.
    struct TemporaryState {
        IPkgFSFilePtr file;
        bool holdsData = false;
        uint64_t size = 0;
        bool listedModified = false;
        bool listedUpdate = false;
        bool modified = false;
        bool madeInUpdate = false;
        bool removed = false;
        bool packageModified = false;
    };

    IPkgFSFilePtr tempFile_;
    std::optional<TemporaryState> beforeTemporaryWrite_;
    bool tempHoldsData_ = false;
    bool beingWritten_ = false;
    std::vector<ZipPkgStreamBuf*> openStreams_;
};

}  // namespace pkg::zip
