#pragma once

#include "pkg/Forward.h"
#include "swf/XMLStream.h"

#include <exception>
#include <string>

namespace swf {

// The package of one YRF export, over the package library: a new package at the path, written in
// one update that Finish commits. Errors of the package library pass out as they are.
//
// A factory deleted unfinished finishes itself unless an exception is unwinding, in which case it
// abandons the package; either way, no package that looks complete is left when writing failed.
class WriteXMLFactory : public XMLStreamFactory {
public:
    // Opens a new, empty package at the path (read back as it is written) and starts writing;
    // the file system is the package library's default when null. A file already at the path
    // stays as it was until Finish puts the new package in its place.
    WriteXMLFactory(std::string name, std::string packagePath, pkg::IPkgFileSystem* fileSystem = nullptr);
    ~WriteXMLFactory() override;
    WriteXMLFactory(const WriteXMLFactory&) = delete;
    WriteXMLFactory& operator=(const WriteXMLFactory&) = delete;

    std::unique_ptr<XMLStream> CreateStream(const std::string& name) override;
    void WriteFile(const std::string& path, const uint8_t* data, size_t size) override;
    const std::string& GetName() const override { return name_; }

    // Commits the package and closes it. On failure, or when a document stream failed to store
    // itself before, the package is abandoned, nothing of it stays at the path, and the error is
    // raised. Later calls do nothing.
    void Finish();
    // Keeps the first error of a stream that could not raise it; Finish raises it.
    void RecordError(std::exception_ptr error);

    const std::string& packagePath() const { return packagePath_; }

private:
    // Closes the package without committing; an unpublished package leaves nothing behind.
    void abandon() noexcept;
    // Removes the file at the path after a failure that came after the package was put there.
    void removePublished() noexcept;

    std::string name_;
    std::string packagePath_;
    pkg::IPkgFileSystem* fileSystem_;
    pkg::IPackagePtr package_;
    std::exception_ptr recordedError_;
    int uncaughtAtStart_;
};

}  // namespace swf
