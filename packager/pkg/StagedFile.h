#pragma once

#include "pkg/Forward.h"

namespace pkg::zip {

// A package file written beside the file it is meant to become. The target is touched only when the
// new file is published in its place, so a failed or abandoned write leaves the target as it was.
class StagedFile {
public:
    StagedFile(IPkgFileSystem& fileSystem, IPkgFSFileNamePtr target);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Refuses (UnsupportedOperation) a mode that cannot write a new package: one without out, or with app.
    static void CheckMode(int mode);
    // The new file, open for reading and writing.
    const IPkgFSFilePtr& File() const { return file_; }
    const IPkgFSFileNamePtr& Target() const { return target_; }
    // Closes the new file and puts it in the target's place; answers the target, opened again for
    // reading and writing, or null when it could not be opened again: once the target is replaced
    // the new package is published whatever follows, so nothing after that throws. When the target
    // cannot be replaced it throws, the target is as it was, and the new file is kept (and opened
    // again; File() is null when even that failed, until Reopen succeeds).
    IPkgFSFilePtr Publish();
    // Opens the new file again after it was closed (for a publish that must be undone).
    const IPkgFSFilePtr& Reopen();
    // Whether the new file still waits to be published.
    bool Staged() const { return name_ != nullptr; }
    IPkgFileSystem& FileSystem() const { return fileSystem_; }
    // Closes and deletes the new file; nothing else changes.
    void Discard() noexcept;

private:
    IPkgFileSystem& fileSystem_;
    IPkgFSFileNamePtr target_;
    IPkgFSFileNamePtr name_;
    IPkgFSFilePtr file_;
};

}  // namespace pkg::zip
