#pragma once

#include "qrb/AFile.h"
#include "qrb/QrbAllocation.h"

namespace tolvo::qrb {

// What an AFile holds: its path and the path's native text, through which every
// system call goes. The file-system operations are left to the platform class.
class AFileImpl : public QrbAllocated {
public:
    explicit AFileImpl(const APath& path);
    AFileImpl(const AFileImpl&) = delete;
    AFileImpl& operator=(const AFileImpl&) = delete;
    virtual ~AFileImpl() = default;

    virtual void Assign(const AFileImpl& other);
    virtual bool Equals(const AFileImpl& other) const;
    virtual bool CreateFile(bool createParents, unsigned long* error) const = 0;
    virtual bool CreateFolder(bool createParents, unsigned long* error) const = 0;
    virtual bool Delete() const = 0;
    virtual bool Exists() const = 0;
    virtual bool ParentIsFolder() const;
    virtual bool CanOpen(AFileAccess access, AFileShare share) const = 0;
    virtual bool IsInUse() const = 0;
    virtual std::uint64_t Size() const = 0;
    virtual bool Touch() const = 0;
    virtual AFileTime GetTime(AFileTimeKind kind) const = 0;
    virtual bool Query(AFileQuery kind) const = 0;
    virtual bool SetTime(AFileTimeKind kind, AFileTime time) const = 0;
    virtual bool SetAttribute(AFileQuery kind, bool on) const = 0;
    virtual bool GetTimes(AFileTimes& times) const = 0;
    virtual bool GetInfo(AFileInfo& info, bool resolveLinks, bool checkAccess) const = 0;
    virtual void RefreshNativeText() = 0;

    const APath& Path() const { return path_; }
    const AString& NativeText() const { return nativeText_; }
    void SetPath(const APath& path);

protected:
    APath path_;
    AString nativeText_;  // Windows notation, with the long-path prefix when the path needs it
};

}  // namespace tolvo::qrb
