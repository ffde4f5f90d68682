/*
 * Opens zip packages and probes files for the zip signature. The overloads that take a path turn
 * it into a file name, through the given file system or the default one when that is null, and
 * hand over to the overloads that take a file name. Opening builds a ZipPackage and opens it
 * before returning it, so a failure throws instead of giving out a half-open package. Each package
 * receives the property parser that is set on the shared instance when it is made.
 */
#include "pkg/ZipPackageFactory.h"

#include "ZipPackage.h"
#include "ZipRecords.h"
#include "pkg/IPkgFSFile.h"
#include "pkg/IPkgFileSystem.h"
#include "pkg/PackageException.h"

namespace pkg::zip {

ZipPackageFactory& ZipPackageFactory::Instance() {
    static ZipPackageFactory factory;
    return factory;
}

// Falls back to the default file system for a null name as well as for a name that carries no file
// system.
IPkgFileSystem* ZipPackageFactory::FileSystemOf(const IPkgFSFileNamePtr& fileName) const {
    if (fileName && fileName->GetFileSystem()) return fileName->GetFileSystem();
    return defaultFileSystem_;
}

IPackagePtr ZipPackageFactory::CreatePackage(const IPkgFSFilePtr& file, IPkgOptionProvider* options) {
    if (!file) ThrowError(PackageError::BadArgument);
    IPkgFileSystem* fileSystem = file->GetFileSystem() ? file->GetFileSystem() : defaultFileSystem_;
    auto package = std::make_shared<ZipPackage>(file->GetFileName(), fileSystem, propertyParser_, options);
    package->OpenOver(file);
    return package;
}

IPackagePtr ZipPackageFactory::OpenPackage(const IPkgFSFileNamePtr& fileName, int mode,
                                           IPkgOptionProvider* options) {
    auto package = std::make_shared<ZipPackage>(fileName, FileSystemOf(fileName), propertyParser_, options);
    package->Open(mode);
    return package;
}

IPackagePtr ZipPackageFactory::OpenPackage(const std::string& path, int mode, IPkgFileSystem* fileSystem,
                                           IPkgOptionProvider* options) {
    IPkgFileSystem* used = fileSystem ? fileSystem : defaultFileSystem_;
    return OpenPackage(used->MakeFileName(path), mode, options);
}

IPackagePtr ZipPackageFactory::CreatePackage(const std::string& path, const std::string& mimetype,
                                             bool beginUpdate, IPkgFileSystem* fileSystem,
                                             IPkgOptionProvider* options) {
    IPackagePtr package = OpenPackage(path, kOpenOut | kOpenTrunc, fileSystem, options);
    // With beginUpdate the mimetype is set inside the update begun here, which stays in progress
    // for the caller to commit.
    if (beginUpdate) package->BeginUpdate();
    package->SetMimetype(mimetype);
    return package;
}

bool ZipPackageFactory::IsZipFile(const IPkgFSFilePtr& file, IPkgOptionProvider*) {
    uint8_t bytes[4] = {};
    // A file shorter than a signature is no zip, not an error.
    if (file->Read(bytes, sizeof bytes) < sizeof bytes) return false;
    // Little-endian: the bytes 50 4B 03 04 load as 0x04034B50.
    const uint32_t signature = loadLE32(bytes);
    if (signature == kDataDescriptorSignature) ThrowError(PackageError::SplitArchive);
    // An archive without entries begins with its end record, so the answer for it is false.
    return ZpLocalFileHeader::IsSignature(signature);
}

bool ZipPackageFactory::IsPackage(const IPkgFSFileNamePtr& fileName, IPkgOptionProvider* options) {
    IPkgFSFilePtr file = FileSystemOf(fileName)->OpenFile(fileName, kOpenIn);
    return IsZipFile(file, options);
}

bool ZipPackageFactory::IsPackage(const std::string& path, IPkgFileSystem* fileSystem,
                                  IPkgOptionProvider* options) {
    IPkgFileSystem* used = fileSystem ? fileSystem : defaultFileSystem_;
    return IsPackage(used->MakeFileName(path), options);
}

void ZipPackageFactory::SetDefaultFileSystem(IPkgFileSystem* fileSystem) {
    // Null goes back to the factory's own file system, so the fallback cannot become null here.
    // The pointer is not owned and must outlive its use.
    defaultFileSystem_ = fileSystem ? fileSystem : &ownFileSystem_;
}

void ZipPackageFactory::SetPropertyParser(IXMLParser* parser) { propertyParser_ = parser; }

}  // namespace pkg::zip
