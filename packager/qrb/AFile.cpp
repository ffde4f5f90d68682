/*
 * Forwards file operations to an AFileImplW that the object owns. An object built without a path
 * has no implementation, and the operations then answer false, zero or an empty value. Emptying a
 * path later keeps the implementation with an empty path, so "no path" has two forms that the
 * comparison has to treat alike. Assignment and SetPath finish by calling PathChanged.
 */
#include "qrb/AFile.h"

#include "AFileImplW.h"

#include <utility>

namespace tolvo::qrb {

namespace {

constexpr unsigned kMaxPlainPathChars = 260;

}  // namespace

AFile::AFile() = default;

AFile::AFile(const APath& path) {
    if (!path.IsEmpty()) impl_ = new AFileImplW(path);
}

AFile::AFile(const AString& text) : AFile(APath(text, APathNotation::Platform)) {}

// The copy gets an implementation of its own, since each object deletes its impl_.
AFile::AFile(const AFile& other) {
    if (!other.impl_) return;
    impl_ = new AFileImplW(other.impl_->Path());
}

AFile& AFile::operator=(const AFile& other) {
    if (this == &other) return *this;
    if (other.impl_) {
        if (!impl_) impl_ = new AFileImplW(other.impl_->Path());
        impl_->Assign(*other.impl_);
    } else if (impl_) {
        // The implementation stays and loses its path; the methods then take its empty native text
        // as no path.
        impl_->SetPath(APath());
    }
    // This also runs when the text has not changed; self-assignment has returned before it.
    PathChanged(impl_ ? impl_->NativeText() : AString());
    return *this;
}

AFile::~AFile() { delete impl_; }

bool AFile::operator==(const AFile& other) const {
    if (this == &other) return true;
    // A missing implementation and one with an empty path both count as empty.
    const bool emptyHere = !impl_ || impl_->Path().IsEmpty();
    const bool emptyThere = !other.impl_ || other.impl_->Path().IsEmpty();
    if (!impl_ || !other.impl_) return emptyHere && emptyThere;
    return impl_->Equals(*other.impl_);
}

bool AFile::IsWellFormed() const { return impl_ && impl_->Path().IsWellFormed(); }

APath AFile::GetPath() const { return impl_ ? impl_->Path() : APath(); }

AString AFile::GetPathText(bool withPrefix) const {
    if (!impl_) return AString();
    // The native text may carry the long-path prefix. Above 260 characters the text is rebuilt
    // without it, so a 300-character path comes back as 300 characters.
    if (withPrefix || impl_->NativeText().CharLength() <= kMaxPlainPathChars) return impl_->NativeText();
    return impl_->Path().GetString(APathNotation::Windows, false);
}

void AFile::SetPath(const APath& path) {
    if (!impl_ && path.IsEmpty()) return;
    if (!impl_)
        impl_ = new AFileImplW(path);
    else
        impl_->SetPath(path);
    PathChanged(impl_->NativeText());
}

// A hook for derived classes, called once the new path is in place; the constructors don't call
// it.
void AFile::PathChanged(const AString&) {}

bool AFile::CreateFile(bool createParents, unsigned long* error) const {
    if (impl_) return impl_->CreateFile(createParents, error);
    if (error) *error = kAFileBadPathName;
    return false;
}

bool AFile::CreateFolder(bool createParents, unsigned long* error) const {
    if (impl_) return impl_->CreateFolder(createParents, error);
    if (error) *error = kAFileBadPathName;
    return false;
}

bool AFile::Delete() const { return impl_ && impl_->Delete(); }

bool AFile::Exists() const { return impl_ && impl_->Exists(); }

bool AFile::ParentIsFolder() const { return impl_ && impl_->ParentIsFolder(); }

bool AFile::CanOpen(AFileAccess access, AFileShare share) const {
    return impl_ && impl_->CanOpen(access, share);
}

bool AFile::IsInUse() const { return impl_ && impl_->IsInUse(); }

std::uint64_t AFile::Size() const { return impl_ ? impl_->Size() : 0; }

bool AFile::Touch() const { return impl_ && impl_->Touch(); }

AFileTime AFile::GetTime(AFileTimeKind kind) const { return impl_ ? impl_->GetTime(kind) : 0; }

bool AFile::Query(AFileQuery kind) const { return impl_ && impl_->Query(kind); }

bool AFile::SetTime(AFileTimeKind kind, AFileTime time) const { return impl_ && impl_->SetTime(kind, time); }

bool AFile::SetAttribute(AFileQuery kind, bool on) const { return impl_ && impl_->SetAttribute(kind, on); }

bool AFile::GetTimes(AFileTimes& times) const {
    // Cleared before the test of impl_, so a failed call leaves no values from an earlier one.
    times = AFileTimes();
    return impl_ && impl_->GetTimes(times);
}

bool AFile::GetInfo(AFileInfo& info, bool resolveLinks, bool checkAccess) const {
    info = AFileInfo();
    return impl_ && impl_->GetInfo(info, resolveLinks, checkAccess);
}

}  // namespace tolvo::qrb
