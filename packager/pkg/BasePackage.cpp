/*
 * Keeps the state that does not depend on the container format and forwards the real work to the
 * file system and to virtual functions. The public calls defined here go through CheckOpen first.
 * The path overloads build a file name and call their file name twins, and saving is an update to
 * another file followed at once by its commit.
 */
#include "BasePackage.h"

#include "pkg/IPkgFSFile.h"
#include "pkg/IPkgFileSystem.h"
#include "pkg/PackageException.h"

namespace pkg {

// The property manager gets this before optionProvider_ is initialised, so its constructor must
// not call back into the package.
BasePackage::BasePackage(const IPkgFSFileNamePtr& fileName, IPkgFileSystem* fileSystem, IXMLParser* parser,
                         IPkgOptionProvider* options)
    : fileName_(fileName),
      fileSystem_(fileSystem),
      propertyParser_(parser),
      propertyManager_(std::make_unique<PkgPropertyMgr>(this, parser)),
      optionProvider_(options) {}

BasePackage::~BasePackage() = default;

void BasePackage::CheckOpen() const {
    if (!open_) ThrowError(PackageError::IllegalState);
}

// Stores the mode before the file system is asked, so openMode_ changes even if that call throws.
void BasePackage::OpenFile(int mode) {
    if (packageFile_) ThrowError(PackageError::AlreadyOpen);
    openMode_ = mode;
    packageFile_ = fileSystem_->OpenFile(fileName_, mode);
}

int BasePackage::GetOpenMode(bool opened) {
    CheckOpen();
    return opened ? openMode_ : updateMode_;
}

void BasePackage::SetCompressionMethod(int method) {
    CheckOpen();
    compressionMethod_ = method;
}

int BasePackage::GetCompressionMethod() {
    CheckOpen();
    return compressionMethod_;
}

bool BasePackage::IsModified() {
    CheckOpen();
    return modified_;
}

void BasePackage::BeginUpdateTo(const std::string& path, int mode) {
    CheckOpen();
    BeginUpdateTo(fileSystem_->MakeFileName(path), mode);
}

void BasePackage::SaveAs(const IPkgFSFileNamePtr& fileName, int mode) {
    CheckOpen();
    BeginUpdateTo(fileName, mode);
    CommitUpdate();
}

void BasePackage::SaveAs(const std::string& path, int mode) {
    CheckOpen();
    SaveAs(fileSystem_->MakeFileName(path), mode);
}

void BasePackage::Close() {
    CheckOpen();
    CloseImpl();
}

void BasePackage::GetFileName(std::string& path) {
    CheckOpen();
    path = fileName_ ? fileName_->GetPath() : std::string();
}

IPkgFSFilePtr BasePackage::GetPackageFile() {
    CheckOpen();
    return packageFile_;
}

}  // namespace pkg
