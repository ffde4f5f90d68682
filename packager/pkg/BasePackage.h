/*
 * Declares the common base of package containers, which holds the open file, the modes and the
 * state flags. A format class derives from it, calls OpenFile, reads or starts its content and
 * sets open_ itself, because OpenFile does not.
 */
#pragma once

#include "pkg/IPackage.h"
#include "pkg/PkgPropertyMgr.h"

#include <memory>
#include <string>

namespace pkg {

// The operations of a package that need no knowledge of the container format.
class BasePackage : public IPackage {
public:
    BasePackage(const IPkgFSFileNamePtr& fileName, IPkgFileSystem* fileSystem, IXMLParser* parser,
                IPkgOptionProvider* options);
    ~BasePackage() override;

    int GetOpenMode(bool opened) override;
    void SetCompressionMethod(int method) override;
    int GetCompressionMethod() override;
    bool IsModified() override;
    // Redeclared because the path overload below would otherwise hide the inherited one from calls
    // made through this class, such as the one in SaveAs.
    void BeginUpdateTo(const IPkgFSFileNamePtr& fileName, int mode) override = 0;
    void BeginUpdateTo(const std::string& path, int mode) override;
    void SaveAs(const IPkgFSFileNamePtr& fileName, int mode) override;
    void SaveAs(const std::string& path, int mode) override;
    void Close() override;
    void GetFileName(std::string& path) override;
    IPkgFSFilePtr GetPackageFile() override;
    IPkgOptionProvider* GetOptionProvider() override { return optionProvider_; }
    // Without a provider every option reads as 0.
    int GetOption(int key) override { return optionProvider_ ? optionProvider_->GetOption(key) : 0; }

    bool IsOpen() const { return open_; }
    IPkgFileSystem* FileSystem() const { return fileSystem_; }
    PkgPropertyMgr& Properties() { return *propertyManager_; }
    void SetModified(bool modified) { modified_ = modified; }

protected:
    void CheckOpen() const;
    // Opens the package file with the mode; the container then reads or starts its content.
    void OpenFile(int mode);

    int openMode_ = 0;
    int updateMode_ = 0;
    int compressionMethod_ = 8;
    IPkgFSFilePtr packageFile_;
    IPkgFSFileNamePtr fileName_;
    // The file system, parser and option provider are borrowed: nothing here deletes them, so they
    // must outlive the package.
    IPkgFileSystem* fileSystem_ = nullptr;
    IXMLParser* propertyParser_ = nullptr;
    bool modified_ = false;
    bool open_ = false;
    std::unique_ptr<PkgPropertyMgr> propertyManager_;
    IPkgOptionProvider* optionProvider_ = nullptr;
};

}  // namespace pkg
