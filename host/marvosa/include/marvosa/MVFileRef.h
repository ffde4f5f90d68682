#pragma once

#include "marvosa/MarvosaApi.h"

#include <cstdint>

// A reference to a file of the system: empty, an ANSI path, or a Unicode path.
class MARVOSA_API MVSysFileRef {
public:
    MVSysFileRef();
    explicit MVSysFileRef(const char* path);
    MVSysFileRef(const MVSysFileRef& other);
    MVSysFileRef& operator=(const MVSysFileRef& other);
    ~MVSysFileRef();

    // Never null: "" for an empty or a Unicode reference.
    const char* GrabCString() const;
    uint32_t Length() const;
    bool IsUnicode() const;

private:
    friend struct MVSysFileRefAccess;
    char* fPath = nullptr;
    wchar_t* fWidePath = nullptr;
};

class MARVOSA_API WMVFileUtility {
public:
    // True for an existing file; a folder does not count.
    static bool FileExists(const char* path);
};
