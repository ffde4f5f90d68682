#pragma once

#include "qrb/APathComponent.h"
#include "qrb/APathNotation.h"
#include "qrb/AString.h"

namespace tolvo::qrb {

class APathImpl;

// A path as a list of components and a rooted flag, parsed from and rendered to
// Windows notation (drive, UNC and long-path forms) or '/'-separated notation.
class APath {
public:
    APath();
    APath(const AString& text, APathNotation notation);
    APath(const APath& other);
    APath& operator=(const APath& other);
    ~APath();

    void Parse(const AString& text, APathNotation notation);

    unsigned Count() const;
    bool IsEmpty() const { return Count() == 0; }
    bool IsRooted() const;
    APathComponent Component(int index) const;
    APath SubPath(int start, int count) const;
    APath Prefix(int count) const;
    AString GetString(APathNotation notation, bool withPrefix = false) const;
    bool IsWellFormed() const;

    bool operator==(const APath& other) const;
    bool operator!=(const APath& other) const { return !(*this == other); }

private:
    APathImpl* impl_;
};

}  // namespace tolvo::qrb
