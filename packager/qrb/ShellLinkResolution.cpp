/*
 * Finds what a shell link points at through the COM shell link object, and passes any other
 * existing file through unchanged. The link is loaded from disk through a second interface of the
 * same object, then resolved, and only then asked for its path. The output arguments are written
 * only on success, so a caller must look at the result before reading them.
 */
#include "ShellLinkResolution.h"

#include "ErrorModeGuard.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <vector>

namespace tolvo::qrb {

namespace {

constexpr int kLinkPathCapacity = 32767;

// Releases a COM interface on every way out.
template <typename Interface>
class ComReference {
public:
    ComReference() = default;
    ComReference(const ComReference&) = delete;
    ComReference& operator=(const ComReference&) = delete;
    ~ComReference() {
        if (pointer_) pointer_->Release();
    }
    Interface* operator->() const { return pointer_; }
    // Call it only while nothing is held, as storing over a pointer would lose its reference.
    void** out() { return reinterpret_cast<void**>(&pointer_); }

private:
    Interface* pointer_ = nullptr;
};

}  // namespace

ShellLinkResult ResolveShellLink(const AFile& source, AFile& target, bool& isFolder, bool& wasLink,
                                 bool resolve) {
    if (!source.Exists()) return ShellLinkResult::Unresolvable;
    if (!source.Query(AFileQuery::IsShellLink)) {
        if (target != source) target = source;
        isFolder = source.Query(AFileQuery::IsFolder);
        wasLink = false;
        return ShellLinkResult::Resolved;
    }
    // Declared before the COM references, so the former error mode returns only after both are
    // released.
    const ErrorModeGuard guard;
    ComReference<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.out())))
        return ShellLinkResult::ServiceFailed;
    ComReference<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, file.out()))) return ShellLinkResult::ServiceFailed;
    const AString linkPath = source.GetPathText(false);
    if (FAILED(file->Load(linkPath.Data(), STGM_READ))) return ShellLinkResult::ServiceFailed;

    if (FAILED(link->Resolve(nullptr, resolve ? SLR_NO_UI : 0))) return ShellLinkResult::Unresolvable;
    std::vector<wchar_t> buffer(kLinkPathCapacity, L'\0');
    WIN32_FIND_DATAW found{};
    if (FAILED(link->GetPath(buffer.data(), kLinkPathCapacity, &found, SLGP_UNCPRIORITY)))
        return ShellLinkResult::Unresolvable;
    target = source;
    target.SetPath(APath(AString(buffer.data()), APathNotation::Platform));
    // The flag comes from the attributes GetPath filled in, not from a query on the new target.
    isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    wasLink = true;
    return ShellLinkResult::Resolved;
}

}  // namespace tolvo::qrb
