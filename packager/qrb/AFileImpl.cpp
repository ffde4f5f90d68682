/*
 * Holds a path together with its native text: SetPath derives the text anew, Assign copies both,
 * and Equals compares the text alone.
 */
#include "AFileImpl.h"

namespace tolvo::qrb {

AFileImpl::AFileImpl(const APath& path) : path_(path) {}

void AFileImpl::Assign(const AFileImpl& other) {
    path_ = other.path_;
    nativeText_ = other.nativeText_;
}

bool AFileImpl::Equals(const AFileImpl& other) const { return nativeText_ == other.nativeText_; }

bool AFileImpl::ParentIsFolder() const {
    // A single component has no parent to look at.
    if (path_.Count() < 2) return false;
    const AFile parent(path_.Prefix(-1));
    return parent.Exists() &&
           (parent.Query(AFileQuery::IsFolder) || parent.Query(AFileQuery::IsShellLinkToFolder));
}

void AFileImpl::SetPath(const APath& path) {
    path_ = path;
    RefreshNativeText();
}

}  // namespace tolvo::qrb
