/*
 * Holds a file's path as a narrow or a wide string that each reference copies and frees for
 * itself, and tests whether a narrow path names a file. A wide path marks the reference as
 * Unicode.
 */
#include "marvosa/MVFileRef.h"

#include "MVSysFileRefAccess.h"
#include "marvosa/inspect/MVHost.h"

#include <windows.h>

#include <cstring>
#include <cwchar>
#include <new>

namespace {

// The length leaves out the terminator, which is added here: "abc" has length 3 and takes 4
// characters.
template <typename Char>
Char* duplicate(const Char* text, std::size_t length) {
    if (!text) return nullptr;
    Char* copy = new Char[length + 1];
    std::memcpy(copy, text, length * sizeof(Char));
    copy[length] = 0;
    return copy;
}

char* duplicate(const char* text) { return text ? duplicate(text, std::strlen(text)) : nullptr; }

wchar_t* duplicate(const wchar_t* text) { return text ? duplicate(text, std::wcslen(text)) : nullptr; }

}  // namespace

MVSysFileRef::MVSysFileRef() = default;

MVSysFileRef::MVSysFileRef(const char* path) : fPath(duplicate(path)) {}

MVSysFileRef::MVSysFileRef(const MVSysFileRef& other)
    : fPath(duplicate(other.fPath)), fWidePath(duplicate(other.fWidePath)) {}

MVSysFileRef& MVSysFileRef::operator=(const MVSysFileRef& other) {
    if (&other == this) return *this;
    // Both copies are made before the old paths are freed, so a failed allocation leaves this
    // reference's paths as they were.
    char* path = duplicate(other.fPath);
    wchar_t* widePath = duplicate(other.fWidePath);
    delete[] fPath;
    delete[] fWidePath;
    fPath = path;
    fWidePath = widePath;
    return *this;
}

MVSysFileRef::~MVSysFileRef() {
    delete[] fPath;
    delete[] fWidePath;
}

// Never null: a reference with only a wide path answers empty text here, and so a Length of 0.
const char* MVSysFileRef::GrabCString() const { return fPath ? fPath : ""; }

uint32_t MVSysFileRef::Length() const { return static_cast<uint32_t>(std::strlen(GrabCString())); }

bool MVSysFileRef::IsUnicode() const { return fWidePath != nullptr; }

MVSysFileRef MVSysFileRefAccess::makeUnicode(const wchar_t* path) {
    MVSysFileRef file;
    // Null becomes an empty wide path, so the result still counts as Unicode.
    file.fWidePath = duplicate(path ? path : L"");
    return file;
}

const wchar_t* MVSysFileRefAccess::widePath(const MVSysFileRef& file) { return file.fWidePath; }

bool WMVFileUtility::FileExists(const char* path) {
    if (!path) return false;
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

MVSysFileRef mvhost::MakeUnicodeFileRef(const wchar_t* path) { return MVSysFileRefAccess::makeUnicode(path); }
