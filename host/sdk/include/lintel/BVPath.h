#pragma once

#include "lintel/LintelAPI.h"
#include "lintel/ids.h"
#include "qrb/APath.h"
#include "qrb/AString.h"

// A path in Windows notation, over the host's foundation path class.
class LINTEL_API BVPath {
public:
    BVPath();
    explicit BVPath(const wchar_t* text);
    explicit BVPath(const tolvo::qrb::APath& path);

    bool16 IsEmpty() const;
    tolvo::qrb::AString GetText() const;
    const tolvo::qrb::APath& GetAPath() const { return path_; }
    bool operator==(const BVPath& other) const;

private:
    tolvo::qrb::APath path_;
};
