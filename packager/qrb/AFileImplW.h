/*
 * Declares the platform class behind AFile. The overrides work on the inherited path and native
 * text, and the private helpers hold the steps that several of them share.
 */
#pragma once

#include "AFileImpl.h"
#include "FileError.h"

namespace tolvo::qrb {

// The file operations over Win32 calls on UTF-16 paths.
class AFileImplW final : public AFileImpl {
public:
    // Derives the native text at once, so the object is ready for system calls when construction
    // ends.
    explicit AFileImplW(const APath& path);

    void Assign(const AFileImpl& other) override;
    bool CreateFile(bool createParents, unsigned long* error) const override;
    bool CreateFolder(bool createParents, unsigned long* error) const override;
    bool Delete() const override;
    bool Exists() const override;
    bool CanOpen(AFileAccess access, AFileShare share) const override;
    bool IsInUse() const override;
    std::uint64_t Size() const override;
    bool Touch() const override;
    AFileTime GetTime(AFileTimeKind kind) const override;
    bool Query(AFileQuery kind) const override;
    bool SetTime(AFileTimeKind kind, AFileTime time) const override;
    bool SetAttribute(AFileQuery kind, bool on) const override;
    bool GetTimes(AFileTimes& times) const override;
    bool GetInfo(AFileInfo& info, bool resolveLinks, bool checkAccess) const override;
    // Has to follow each change of path_, since the system calls read the text and not the path;
    // an empty path gives an empty text.
    void RefreshNativeText() override;

private:
    bool hasAttribute(unsigned long attribute) const;
    bool isShellLink() const;
    bool isShellLinkTo(bool folder) const;
    // Takes raw Win32 access and share bits, which lets IsInUse ask for no sharing at all.
    bool canOpen(unsigned long access, unsigned long share) const;
    bool create(bool createParents, unsigned long* error, bool folder) const;
    FileError createParentFolders() const;
};

}  // namespace tolvo::qrb
