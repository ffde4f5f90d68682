/*
 * Keeps one path component with facts derived from its text: where its last dot is, how long the
 * extension is, and whether it is a drive. SetText recomputes the dot facts and drops the drive
 * mark, which a later MarkDrive call can set again. Positions count characters, not wchar_t units,
 * to match FindLast and Substring of AString.
 */
#include "qrb/APathComponent.h"

#include "qrb/QrbAllocation.h"

namespace tolvo::qrb {

namespace {

constexpr unsigned kMaxComponentChars = 256;
const wchar_t kForbiddenCharacters[] = L"/\\:*?\"<>|";

bool isDriveLetter(wchar_t unit) { return (unit >= L'A' && unit <= L'Z') || (unit >= L'a' && unit <= L'z'); }

}  // namespace

struct APathComponentImpl : QrbAllocated {
    AString text;
    unsigned dotIndex = 0;
    unsigned extensionLength = 0;
    bool drive = false;

    // One walk over the text, whatever its length.
    void measure() {
        const unsigned length = text.CharLength();
        // Without a dot the index equals the length, so "plain" gives 5; the early return keeps
        // "." and ".." at 1 and 2.
        dotIndex = length;
        extensionLength = 0;
        if (text == AString(".") || text == AString("..")) return;
        const int dot = text.FindLast(L'.');
        if (dot < 0) return;
        dotIndex = static_cast<unsigned>(dot);
        // For "archive.tar.gz" the length is 14 and the last dot 11, which leaves 2 for "gz";
        // "name." leaves 0.
        extensionLength = length - dotIndex - 1;
    }
};

APathComponent::APathComponent() : impl_(new APathComponentImpl) {}

APathComponent::APathComponent(const AString& text) : APathComponent() { SetText(text); }

APathComponent::APathComponent(const APathComponent& other) : impl_(new APathComponentImpl(*other.impl_)) {}

APathComponent& APathComponent::operator=(const APathComponent& other) {
    if (this != &other) *impl_ = *other.impl_;
    return *this;
}

APathComponent::~APathComponent() { delete impl_; }

void APathComponent::SetText(const AString& text) {
    // Setting the same text again leaves the drive mark in place.
    if (text == impl_->text) return;
    impl_->text = text;
    impl_->drive = false;
    impl_->measure();
}

const AString& APathComponent::Text() const { return impl_->text; }

AString APathComponent::Extension() const {
    if (impl_->extensionLength == 0) return AString();
    return impl_->text.Substring(static_cast<int>(impl_->dotIndex) + 1);
}

unsigned APathComponent::DotIndex() const { return impl_->dotIndex; }

bool APathComponent::IsEmpty() const { return impl_->text.IsEmpty(); }

bool APathComponent::IsDotOrDotDot() const {
    return impl_->text == AString(".") || impl_->text == AString("..");
}

bool APathComponent::IsDrive() const { return impl_->drive; }

bool APathComponent::IsValid() const {
    // A marked drive passes before the character check, whose list holds the colon.
    if (impl_->drive || IsDotOrDotDot()) return true;
    if (IsEmpty()) return false;
    return impl_->text.FindFirstOf(AString(kForbiddenCharacters)) < 0 &&
           impl_->text.CharLength() < kMaxComponentChars;
}

bool APathComponent::operator==(const APathComponent& other) const {
    return impl_->text == other.impl_->text && impl_->dotIndex == other.impl_->dotIndex &&
           impl_->extensionLength == other.impl_->extensionLength && impl_->drive == other.impl_->drive;
}

void APathComponent::MarkDrive() {
    const AString& text = impl_->text;
    // The unit count is checked first, so both reads stay within the text. Any other form clears
    // the mark.
    impl_->drive = text.UnitLength() == 2 && isDriveLetter(text.Data()[0]) && text.Data()[1] == L':';
}

}  // namespace tolvo::qrb
