#pragma once

#include "BasePackage.h"
#include "StagedFile.h"
#include "ZpCentralDir.h"

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pkg::zip {

class ZipPkgEntry;
class ZipPkgFile;
class ZipPkgDirectory;
class ZipPackageFactory;
using ZipPkgEntryPtr = boost::intrusive_ptr<ZipPkgEntry>;

// A zip package: reads the central directory at open, and in an update writes entries into an
// output file and a new central directory at commit.
class ZipPackage : public BasePackage {
public:
    ZipPackage(const IPkgFSFileNamePtr& fileName, IPkgFileSystem* fileSystem, IXMLParser* parser,
               IPkgOptionProvider* options);
    ~ZipPackage() override;

    // The open step the factory calls: opens the package file with the mode, then OpenContinue.
    void Open(int mode);
    // For a package made over a file that is already open.
    void OpenOver(const IPkgFSFilePtr& file);

    using BasePackage::BeginUpdateTo;
    void BeginUpdateTo(const IPkgFSFileNamePtr& fileName, int mode) override;
    void BeginUpdate() override;
    void CommitUpdate() override;
    void AbortUpdate() override;
    void CloseImpl() override;
    int GetEntryType(const IPkgDirectoryPtr& directory, const std::string& name) override;
    int GetEntryType(const std::string& path) override;
    IPkgFilePtr GetFile(const IPkgDirectoryPtr& directory, const std::string& name, bool mustExist) override;
    IPkgFilePtr GetFile(const std::string& path, bool mustExist) override;
    IPkgDirectoryPtr GetDirectory(const IPkgDirectoryPtr& directory, const std::string& name,
                                  bool mustExist) override;
    IPkgDirectoryPtr GetDirectory(const std::string& path, bool mustExist) override;
    IPkgDirectoryPtr GetRootDirectory() override;
    void SetMimetype(const std::string& mimetype) override;
    std::string GetMimetype() override;
    void GetPackageProperty(std::string& value, int key) override;
    void SetPackageProperty(int key, const std::string& value) override;
    int GetConformanceStatus() override { return conformanceStatus_; }
    void CreateEntryIterator(IPkgEntryIteratorPtr& iterator, const IPkgDirectoryPtr& directory,
                             const std::string& pattern) override;

    // Used by entries and entry streams.
    bool UpdateInProgress() const { return updateInProgress_; }
    ZipPkgFile* DirectWriter() const { return directWriter_; }
    void SetDirectWriter(ZipPkgFile* file) { directWriter_ = file; }
    // The file the update writes into. One a failed publish left closed, since it could not be
    // opened again, is opened now and cut back to where that commit began; an IO error when it
    // still cannot be.
    const IPkgFSFilePtr& UpdateOutput();
    // The package file; after a publish whose file could not be opened again, opened now.
    IPkgFSFilePtr GetPackageFile() override;
    ZpCentralDir* UpdateDir() const { return updateDir_.get(); }
    ZpCentralDir* CurrentDir() const { return currentDir_.get(); }
    void SetWritten() { written_ = true; }
    bool MimetypeConforms() const { return mimetypeConforms_; }
    void SetMimetypeConforms() { mimetypeConforms_ = true; }
    // Outside an update the entry joins the modified list; in one it joins the update list, once.
    void RegisterChanged(ZipPkgEntry* entry);
    // Takes a record out of the update directory; bytes it described in the output become dead.
    // True when the directory held it.
    bool DropFromUpdate(const ZpCentralDirEntry* record);
    // Gives up the write of the entry that writes straight into the output: its bytes are cut off
    // and the entry is as it was before the write began.
    void WithdrawWrite(ZipPkgFile& entry);
    void RemoveFromUpdateList(ZipPkgEntry* entry);
    void RemoveFromModifiedList(ZipPkgEntry* entry);
    ZipPkgEntryPtr EntryForRecord(const ZpCentralDirEntryPtr& record);
    // The entry of that very record, also when an earlier record has the same name.
    ZipPkgEntryPtr EntryForListing(const ZpCentralDirEntryPtr& record);
    std::string NormalizeName(const std::string& path) const;
    // Names longer than a record's 16-bit length field are refused with BadArgument.
    static void RefuseOverlongName(const std::string& name);
    // Names of new entries that are not UTF-8 are refused with BadArgument.
    static void RefuseNameNotUtf8(const std::string& name);
    std::string ResolveReference(const std::string& fileName, const std::string& reference) const;

private:
    class ZipPkgEntryIteratorImpl;

    class CommitPoint;

    void OpenStaged(int mode);
    void OpenContinue();
    ZipPkgEntryPtr MakeEntryFor(const ZpCentralDirEntryPtr& record);
    void StartEmpty();
    void CheckMimetype();
    void BeginUpdateCommon();
    void WriteSurvivors(bool copyAll);
    void WriteList(std::vector<ZipPkgEntryPtr>& list);
    void FinishDirectWriter();
    void RollBackCommit(CommitPoint& point);
    void WriteDirectoryAndPublish(CommitPoint& point);
    // Copies the records the update directory keeps from one file into another, in file order, and
    // points them at their new places; answers each moved record with its old place.
    std::vector<std::pair<ZpCentralDirEntryPtr, uint64_t>> CopyLiveRecords(IPkgFSFile& from, IPkgFSFile& to);
    void Publish(StagedFile& stage);
    void KeepFilesAfterFailedPublish(StagedFile& stage, bool ownFile);
    void ReopenPackageFile();
    void SwapInUpdate();
    void RestoreOutput();
    void Abandon();
    void DiscardEntries();
    void DropRemovedRecords();
    bool CommitNeedsWrite(bool commentChanged) const;
    void DetachAllStreams();
    ZipPkgEntryPtr FindInMap(const std::string& name) const;
    std::string JoinName(const IPkgDirectoryPtr& directory, const std::string& name) const;

    std::unique_ptr<ZpCentralDir> currentDir_;
    IPkgDirectoryPtr rootDirectory_;
    bool updateInProgress_ = false;
    bool updateToOther_ = false;
    ZipPkgFile* directWriter_ = nullptr;
    bool written_ = false;
    std::map<std::string, ZipPkgEntryPtr> entryMap_;
    std::vector<ZipPkgEntryPtr> modifiedList_;
    std::vector<ZipPkgEntryPtr> updateList_;
    IPkgFSFilePtr updateOutput_;
    IPkgFSFileNamePtr pendingFileName_;
    std::unique_ptr<ZpCentralDir> updateDir_;
    bool mimetypeConforms_ = false;
    int conformanceStatus_ = 0;
    bool mimetypeToBeRewritten_ = false;
    // Length of the output when the update began, so a failed or abandoned update can give the file
    // back as it was instead of leaving appended records behind.
    int64_t updateStartLength_ = 0;
    // Where a failed commit must cut the output back to, when its file was closed for a publish
    // that failed and could not be opened again; -1 when nothing waits.
    int64_t lostOutputLength_ = -1;
    // What the package file holds outside an update: nothing yet, only an empty end record (after an
    // abandoned first update), or a central directory with its end records.
    enum class FileState { Empty, EmptyRecord, Directory };
    FileState fileState_ = FileState::Empty;
    // The package file while it is a new file beside the target that no commit has published yet.
    std::unique_ptr<StagedFile> packageStage_;
    // The output of an update into another file, written beside that file.
    std::unique_ptr<StagedFile> updateStage_;
    // Set when a record of this update's output was replaced or removed, so its bytes are dead and
    // the commit rewrites the package without them.
    bool deadBytes_ = false;
};

}  // namespace pkg::zip
