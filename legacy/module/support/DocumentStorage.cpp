/*
 * Finds the path of the file behind a document's input stream and opens that file as structured
 * storage, read only, then child storages within it. Failure comes back as an empty path or a null
 * storage, and the caller releases what it gets.
 */
#include "tsmodule/DocumentStorage.h"

#include "marvosa/MVStream.h"

#include <objbase.h>

std::wstring DocumentPath(MVStream* stream) {
    const auto* fileStream = dynamic_cast<MVFileStreamReadRef*>(stream);
    if (fileStream == nullptr) return {};
    const MVSysFileRef file = fileStream->GetSysFile();
    wchar_t path[MAX_PATH + 1] = {};
    if (MultiByteToWideChar(CP_ACP, 0, file.GrabCString(), -1, path, MAX_PATH) == 0) return {};
    return path;
}

IStorage* OpenDocumentStorage(MVStream* stream) {
    const std::wstring path = DocumentPath(stream);
    if (path.empty()) return nullptr;
    IStorage* root = nullptr;
    if (FAILED(StgOpenStorage(path.c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, &root)))
        return nullptr;
    return root;
}

IStorage* OpenChildStorage(IStorage* parent, const wchar_t* name) {
    IStorage* storage = nullptr;
    // Structured storage opens a child only with exclusive sharing.
    if (FAILED(parent->OpenStorage(name, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &storage)))
        return nullptr;
    return storage;
}
