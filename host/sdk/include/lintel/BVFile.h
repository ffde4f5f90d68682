#pragma once

#include "lintel/BVPath.h"
#include "qrb/AFile.h"

// A file by path, over the host's foundation file class. Copies are independent.
class LINTEL_API BVFile {
public:
    BVFile();
    explicit BVFile(const BVPath& path);

    // Sets the path from its full text (UTF-16).
    void SetTString(const wchar_t* text);
    bool16 IsEmpty() const;
    BVPath GetPath() const;
    tolvo::qrb::AString GetPathText() const;
    bool16 Exists() const;
    // Same file: paths compared without regard to case, as Windows does.
    bool operator==(const BVFile& other) const;
    bool operator!=(const BVFile& other) const { return !(*this == other); }

private:
    tolvo::qrb::AFile file_;
};
