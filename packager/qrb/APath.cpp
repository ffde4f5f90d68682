/*
 * Holds a path as a list of components plus a root flag and turns it from and into text in Windows
 * or '/'-separated notation. The object owns one APathImplW through a raw pointer: the default
 * constructor creates it, the other constructors start from that one, and assignment copies the
 * content and leaves the pointer alone. Parse replaces the whole content, and slicing builds new
 * paths from copied components.
 */
#include "qrb/APath.h"

#include "APathImpl.h"

#include <string_view>

namespace tolvo::qrb {

APath::APath() : impl_(new APathImplW) {}

APath::APath(const AString& text, APathNotation notation) : APath() { Parse(text, notation); }

APath::APath(const APath& other) : APath() { impl_->Assign(*other.impl_); }

APath& APath::operator=(const APath& other) {
    impl_->Assign(*other.impl_);
    return *this;
}

APath::~APath() { delete impl_; }

void APath::Parse(const AString& text, APathNotation notation) {
    const std::wstring_view units(text.Data(), text.UnitLength());
    if (notation == APathNotation::Slash) {
        impl_->ParseSlashed(units);
        return;
    }
    // ParseWindows refuses a text with a leading separator but no drive or server and share, and
    // leaves the content as it was. So "/dir/file" ends up as "", "dir", "file".
    if (!impl_->ParseWindows(units)) impl_->ParseSlashed(units);
}

unsigned APath::Count() const { return static_cast<unsigned>(impl_->components.size()); }

bool APath::IsRooted() const { return impl_->rooted; }

APathComponent APath::Component(int index) const {
    if (IsEmpty()) return APathComponent();
    if (index == -1) return impl_->components.back();
    if (index < 0 || static_cast<unsigned>(index) >= Count()) return APathComponent();
    return impl_->components[index];
}

APath APath::SubPath(int start, int count) const {
    APath result;
    if (IsEmpty() || count == 0) return result;
    if (start == -1) start = static_cast<int>(Count()) - 1;
    if (start < 0 || static_cast<unsigned>(start) >= Count()) return result;
    const unsigned available = Count() - static_cast<unsigned>(start);
    // A negative count means the whole rest and is tested before the cast to unsigned. With 4
    // components, start 1 and count 99 give available 3 and taken 3.
    const unsigned taken = count < 0 || static_cast<unsigned>(count) > available ? available : count;
    const auto first = impl_->components.begin() + start;
    result.impl_->components.assign(first, first + taken);
    result.impl_->rooted = start == 0 && impl_->rooted;
    return result;
}

APath APath::Prefix(int count) const {
    // -1 drops the last component; on an empty path this asks for SubPath(0, -1), which returns
    // early.
    if (count == -1) return SubPath(0, static_cast<int>(Count()) - 1);
    // Asking for as many components as there are, or more, gives an empty path and not the whole
    // one.
    if (count <= 0 || static_cast<unsigned>(count) >= Count()) return APath();
    return SubPath(0, count);
}

AString APath::GetString(APathNotation notation, bool withPrefix) const {
    if (IsEmpty()) return AString();
    switch (notation) {
    case APathNotation::Platform:
    case APathNotation::Windows:
        return impl_->RenderWindows(Count(), withPrefix);
    case APathNotation::Slash:
        return impl_->RenderSlashed(Count());
    }
    return AString();
}

bool APath::IsWellFormed() const {
    if (IsEmpty()) return false;
    for (unsigned index = 0; index < Count(); ++index) {
        const APathComponent& component = impl_->components[index];
        if (!component.IsValid()) return false;
        if (index > 0 && component.IsDrive()) return false;
    }
    return true;
}

bool APath::operator==(const APath& other) const { return impl_->Equals(*other.impl_); }

}  // namespace tolvo::qrb
