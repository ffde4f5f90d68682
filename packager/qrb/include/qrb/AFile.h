#pragma once

#include "qrb/AFileTypes.h"
#include "qrb/APath.h"
#include "qrb/AString.h"

// <windows.h> maps CreateFile to CreateFileW; the operation below keeps its own
// name in every translation unit whatever was included first.
#ifdef CreateFile
#undef CreateFile
#endif

namespace tolvo::qrb {

class AFileImpl;

// A file or folder of the Windows file system named by a path. An object made
// without a path, or from an empty one, has no implementation and behaves as
// one with an empty path. Errors are answers, never exceptions.
class AFile {
public:
    AFile();
    explicit AFile(const APath& path);
    explicit AFile(const AString& text);  // parsed in platform notation
    AFile(const AFile& other);
    AFile& operator=(const AFile& other);
    virtual ~AFile();

    bool operator==(const AFile& other) const;
    bool operator!=(const AFile& other) const { return !(*this == other); }

    bool IsWellFormed() const;
    APath GetPath() const;
    AString GetPathText(bool withPrefix) const;
    void SetPath(const APath& path);

    bool CreateFile(bool createParents, unsigned long* error) const;
    bool CreateFolder(bool createParents, unsigned long* error) const;
    bool Delete() const;
    bool Exists() const;
    bool ParentIsFolder() const;
    bool CanOpen(AFileAccess access, AFileShare share) const;
    bool IsInUse() const;
    std::uint64_t Size() const;
    bool Touch() const;
    AFileTime GetTime(AFileTimeKind kind) const;
    bool Query(AFileQuery kind) const;
    bool SetTime(AFileTimeKind kind, AFileTime time) const;
    bool SetAttribute(AFileQuery kind, bool on) const;
    bool GetTimes(AFileTimes& times) const;
    bool GetInfo(AFileInfo& info, bool resolveLinks, bool checkAccess) const;

protected:
    // Called with the new native path text after every change of the path.
    virtual void PathChanged(const AString& nativeText);

private:
    AFileImpl* impl_ = nullptr;
};

}  // namespace tolvo::qrb
