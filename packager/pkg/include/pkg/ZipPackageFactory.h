#pragma once

#include "pkg/BasePackageFactory.h"
#include "pkg/BasePkgFileSystem.h"

namespace pkg::zip {

// The one process-wide package factory.
class ZipPackageFactory : public BasePackageFactory {
public:
    static ZipPackageFactory& Instance();

    IPackagePtr CreatePackage(const IPkgFSFilePtr& file, IPkgOptionProvider* options) override;
    // A mode that starts a new package (trunc, or no in) leaves a file already at the name as it is
    // until the first commit puts the new package in its place.
    IPackagePtr OpenPackage(const IPkgFSFileNamePtr& fileName, int mode,
                            IPkgOptionProvider* options) override;
    IPackagePtr OpenPackage(const std::string& path, int mode, IPkgFileSystem* fileSystem = nullptr,
                            IPkgOptionProvider* options = nullptr) override;
    IPackagePtr CreatePackage(const std::string& path, const std::string& mimetype, bool beginUpdate,
                              IPkgFileSystem* fileSystem = nullptr,
                              IPkgOptionProvider* options = nullptr) override;
    bool IsZipFile(const IPkgFSFilePtr& file, IPkgOptionProvider* options) override;
    bool IsPackage(const IPkgFSFileNamePtr& fileName, IPkgOptionProvider* options) override;
    bool IsPackage(const std::string& path, IPkgFileSystem* fileSystem, IPkgOptionProvider* options) override;
    void SetDefaultFileSystem(IPkgFileSystem* fileSystem) override;
    void SetPropertyParser(IXMLParser* parser) override;

    IPkgFileSystem* GetDefaultFileSystem() const { return defaultFileSystem_; }
    IXMLParser* GetPropertyParser() const { return propertyParser_; }

private:
    ZipPackageFactory() = default;
    IPkgFileSystem* FileSystemOf(const IPkgFSFileNamePtr& fileName) const;

    BasePkgFileSystem ownFileSystem_;
    IPkgFileSystem* defaultFileSystem_ = &ownFileSystem_;
    IXMLParser* propertyParser_ = nullptr;
};

}  // namespace pkg::zip
