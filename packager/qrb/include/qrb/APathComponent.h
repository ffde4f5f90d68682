#pragma once

#include "qrb/AString.h"

namespace tolvo::qrb {

struct APathComponentImpl;

// One component of a path, with its extension and the mark that it names a drive.
class APathComponent {
public:
    APathComponent();
    explicit APathComponent(const AString& text);
    APathComponent(const APathComponent& other);
    APathComponent& operator=(const APathComponent& other);
    ~APathComponent();

    void SetText(const AString& text);
    const AString& Text() const;
    AString Extension() const;
    unsigned DotIndex() const;
    bool IsEmpty() const;
    bool IsDotOrDotDot() const;
    bool IsDrive() const;
    bool IsValid() const;
    bool operator==(const APathComponent& other) const;
    bool operator!=(const APathComponent& other) const { return !(*this == other); }

    // Only the drive parser calls this: it checks that the text is a letter and ':'.
    void MarkDrive();

private:
    APathComponentImpl* impl_;
};

}  // namespace tolvo::qrb
