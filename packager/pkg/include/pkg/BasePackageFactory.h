#pragma once

#include "pkg/Forward.h"

#include <string>

namespace pkg {

// Makes and opens packages. Also holds the characters that path normalisation and reference
// resolution work with.
class BasePackageFactory {
public:
    virtual IPackagePtr CreatePackage(const IPkgFSFilePtr& file, IPkgOptionProvider* options) = 0;
    virtual IPackagePtr OpenPackage(const IPkgFSFileNamePtr& fileName, int mode,
                                    IPkgOptionProvider* options) = 0;
    virtual IPackagePtr OpenPackage(const std::string& path, int mode, IPkgFileSystem* fileSystem = nullptr,
                                    IPkgOptionProvider* options = nullptr) = 0;
    virtual IPackagePtr CreatePackage(const std::string& path, const std::string& mimetype, bool beginUpdate,
                                      IPkgFileSystem* fileSystem = nullptr,
                                      IPkgOptionProvider* options = nullptr) = 0;
    virtual bool IsZipFile(const IPkgFSFilePtr& file, IPkgOptionProvider* options) = 0;
    virtual bool IsPackage(const IPkgFSFileNamePtr& fileName, IPkgOptionProvider* options) = 0;
    virtual bool IsPackage(const std::string& path, IPkgFileSystem* fileSystem,
                           IPkgOptionProvider* options) = 0;
    virtual void SetDefaultFileSystem(IPkgFileSystem* fileSystem) = 0;
    virtual void SetPropertyParser(IXMLParser* parser) = 0;
    virtual ~BasePackageFactory() = default;

    // Normalises a path: drops empty and "." segments, lets ".." take back the segment before it,
    // keeps everything from a fragment mark on unchanged. Throws BadArgument for an empty text, and with
    // refuseEscape for a path that would leave the package root.
    std::string NormalizePath(const std::string& path, bool keepLeadingSeparator,
                              bool refuseEscape = false) const;
    // An entry name given by a caller: no leading separator, and never outside the root.
    std::string NormalizeEntryName(const std::string& path) const;
    // Resolves a reference against the name of the file that holds it.
    std::string ResolveReference(const std::string& fileName, const std::string& reference) const;

protected:
    char separator_ = '/';
    char dot_ = '.';
    char schemeSeparator_ = ':';
    char fragmentMark_ = '#';
};

}  // namespace pkg
