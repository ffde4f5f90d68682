#pragma once

#include "pkg/Forward.h"

#include <string>

namespace pkg {

// A package: a zip container of file and directory entries, changed only inside an update.
// Every operation but the destructor, GetOptionProvider, GetConformanceStatus and GetOption throws
// PackageException IllegalState while the package is not open.
class IPackage {
public:
    virtual ~IPackage() = default;
    // true: the mode given to Open; false: the mode of the running or last update's output.
    virtual int GetOpenMode(bool opened) = 0;
    virtual void SetCompressionMethod(int method) = 0;
    virtual int GetCompressionMethod() = 0;
    virtual bool IsModified() = 0;
    // The other file is written beside its place and replaces it only at commit.
    virtual void BeginUpdateTo(const IPkgFSFileNamePtr& fileName, int mode) = 0;
    virtual void BeginUpdateTo(const std::string& path, int mode) = 0;
    virtual void BeginUpdate() = 0;
    // A commit that fails changes nothing on disk and keeps the update, for a later commit or abort.
    // One that leaves bytes of replaced or removed entries behind rewrites the package without them.
    virtual void CommitUpdate() = 0;
    virtual void AbortUpdate() = 0;
    virtual void SaveAs(const IPkgFSFileNamePtr& fileName, int mode) = 0;
    virtual void SaveAs(const std::string& path, int mode) = 0;
    virtual void Close() = 0;
    virtual void CloseImpl() = 0;
    virtual int GetEntryType(const IPkgDirectoryPtr& directory, const std::string& name) = 0;
    virtual int GetEntryType(const std::string& path) = 0;
    virtual IPkgFilePtr GetFile(const IPkgDirectoryPtr& directory, const std::string& name,
                                bool mustExist) = 0;
    virtual IPkgFilePtr GetFile(const std::string& path, bool mustExist) = 0;
    virtual IPkgDirectoryPtr GetDirectory(const IPkgDirectoryPtr& directory, const std::string& name,
                                          bool mustExist) = 0;
    virtual IPkgDirectoryPtr GetDirectory(const std::string& path, bool mustExist) = 0;
    virtual IPkgDirectoryPtr GetRootDirectory() = 0;
    virtual void GetFileName(std::string& path) = 0;
    virtual IPkgFSFilePtr GetPackageFile() = 0;
    virtual void SetMimetype(const std::string& mimetype) = 0;
    virtual std::string GetMimetype() = 0;
    virtual void GetPackageProperty(std::string& value, int key) = 0;
    virtual void SetPackageProperty(int key, const std::string& value) = 0;
    virtual IPkgOptionProvider* GetOptionProvider() = 0;
    // None, InvalidMimetype or MissingMimetype, as the number of the PackageError.
    virtual int GetConformanceStatus() = 0;
    virtual int GetOption(int key) = 0;
    virtual void CreateEntryIterator(IPkgEntryIteratorPtr& iterator, const IPkgDirectoryPtr& directory,
                                     const std::string& pattern) = 0;
};

// An outside object that answers integer option keys (OptionKey).
class IPkgOptionProvider {
public:
    virtual ~IPkgOptionProvider() = default;
    virtual int GetOption(int key) = 0;
};

}  // namespace pkg
