/*
 * Opens a zip package, stores documents and files as entries of one update, and commits and closes
 * it in Finish. Streams from CreateStream come back through WriteFile when they close; one still
 * open does so from its destructor, so it must go before the factory. package_ doubles as the
 * state: once it is null, Finish does nothing and WriteFile throws.
 */
#include "swf/WriteXMLFactory.h"

#include "pkg/Package.h"
#include "swf/WriteXML.h"

namespace swf {
namespace {

// A new package that can also be read back while it is written.
constexpr int kPackageMode = pkg::kOpenIn | pkg::kOpenOut | pkg::kOpenTrunc;

}  // namespace

WriteXMLFactory::WriteXMLFactory(std::string name, std::string packagePath, pkg::IPkgFileSystem* fileSystem)
    : name_(std::move(name)),
      packagePath_(std::move(packagePath)),
      fileSystem_(fileSystem),
      uncaughtAtStart_(std::uncaught_exceptions()) {
    package_ = pkg::zip::ZipPackageFactory::Instance().OpenPackage(packagePath_, kPackageMode, fileSystem_);
    try {
        package_->BeginUpdate();
    } catch (...) {
        // The destructor does not run when the constructor throws, so the package is closed here.
        abandon();
        throw;
    }
}

WriteXMLFactory::~WriteXMLFactory() {
    if (!package_) return;
    if (std::uncaught_exceptions() > uncaughtAtStart_) {
        abandon();
        return;
    }
    try {
        Finish();
    } catch (...) {
        // Finish has removed what it wrote; a destructor has no one to tell.
    }
}

std::unique_ptr<XMLStream> WriteXMLFactory::CreateStream(const std::string& name) {
    return std::make_unique<WriteXML>(*this, name);
}

void WriteXMLFactory::WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    if (!package_) pkg::ThrowError(pkg::PackageError::IllegalState);
    const pkg::IPkgFilePtr entry = package_->GetFile(path, false);
    const pkg::IPkgStreamPtr output = entry->GetStream(pkg::kStreamWrite, false);
    output->write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // The state is read before Close and the throw waits until after it, so the entry is withdrawn
    // first.
    const bool complete = !output->fail();
    // A stream closed bad withdraws the entry instead of storing it short.
    if (!complete) output->setstate(std::ios::badbit);
    output->Close();
    if (!complete) pkg::ThrowIOError(pkg::PackageError::WriteFailed);
}

void WriteXMLFactory::RecordError(std::exception_ptr error) {
    // The first error is kept and later ones are dropped.
    if (!recordedError_) recordedError_ = std::move(error);
}

void WriteXMLFactory::Finish() {
    if (!package_) return;
    // Checked before the commit, so a package with a lost document is closed without being
    // committed. A second Finish then returns quietly, as package_ is null.
    if (recordedError_) {
        abandon();
        std::rethrow_exception(recordedError_);
    }
    try {
        package_->CommitUpdate();
    } catch (...) {
        abandon();
        throw;
    }
    try {
        package_->Close();
    } catch (...) {
        // Past the commit, closing is not enough: the package is released and then the file at its
        // path is removed.
        package_.reset();
        removePublished();
        throw;
    }
    package_.reset();
}

void WriteXMLFactory::abandon() noexcept {
    if (!package_) return;
    try {
        package_->Close();
    } catch (...) {}
    package_.reset();
}

void WriteXMLFactory::removePublished() noexcept {
    // A failure here is swallowed so that the caller gets the error from Close.
    try {
        pkg::IPkgFileSystem* fileSystem =
            fileSystem_ ? fileSystem_ : pkg::zip::ZipPackageFactory::Instance().GetDefaultFileSystem();
        fileSystem->RemoveFile(fileSystem->MakeFileName(packagePath_));
    } catch (...) {}
}

}  // namespace swf
