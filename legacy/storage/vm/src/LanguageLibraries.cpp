// Language resource libraries: the folder they are looked for in, a small
// cache of loaded ones, and the error texts of this library.
#include "LanguageLibraries.h"

#include "FixedText.h"
#include "brkvm/BRKVM32CJK.h"
#include "brkvm/Result.h"

#include <string.h>

#include <initializer_list>

using brkvm::Result;
using brkvm::toCode;
using brkvm::VMError;

namespace {

// Nothing is pushed out when all entries are taken: a further library is refused until one is
// freed.
constexpr int kCachedLibraries = 8;
constexpr size_t kLibraryNameMax = 255;
// Every failure of VMBuildLangPath gives this code, a missing argument or a buffer too small
// included.
constexpr uint16_t kValueMissing = 3;
constexpr uint16_t kNotCached = 2;
constexpr const char* kProductKey = "software\\tolvo\\Tessarine65";
constexpr const char* kProfileSection = "TOLVO";

// An entry is free while module is null; its name counts only beside a module.
struct CachedLibrary {
    char name[kLibraryNameMax + 1] = {};
    HMODULE module = nullptr;
};

// Either empty or ending in a backslash, so that a library name can be appended directly. While it
// is empty, LoadLibraryA gets the bare name and follows the system's own search order.
char languageFolder[MAX_PATH] = {};
CachedLibrary cache[kCachedLibraries];

// Module handles given out earlier must not be used after this.
void freeAllLibraries() {
    for (CachedLibrary& entry : cache) {
        if (entry.module) FreeLibrary(entry.module);
        entry = CachedLibrary{};
    }
}

// Folders compare equal ignoring case and a trailing backslash.
bool sameFolder(const char* first, const char* second) {
    size_t firstLength = strlen(first);
    size_t secondLength = strlen(second);
    if (firstLength && first[firstLength - 1] == '\\') --firstLength;
    if (secondLength && second[secondLength - 1] == '\\') --secondLength;
    return firstLength == secondLength &&
           CompareStringA(LOCALE_SYSTEM_DEFAULT, NORM_IGNORECASE, first, static_cast<int>(firstLength),
                          second, static_cast<int>(secondLength)) == CSTR_EQUAL;
}

// A string value of the product's key, under the user's settings first and the
// machine's second. Read access is all a lookup needs.
bool readProductValue(const char* name, char* value, DWORD size) {
    // A missing key, another value type or a text that does not fit moves the search on to the
    // next root instead of ending it.
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        HKEY key = nullptr;
        if (RegOpenKeyExA(root, kProductKey, 0, KEY_READ, &key) != ERROR_SUCCESS) continue;
        DWORD type = 0;
        DWORD length = size;
        const LONG status =
            RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &length);
        RegCloseKey(key);
        if (status == ERROR_SUCCESS && type == REG_SZ && length > 0 && length <= size) {
            // The registry does not guarantee that a stored text ends in a zero, so the last byte
            // is made one.
            value[length - 1] = '\0';
            return true;
        }
    }
    return false;
}

// GetProfileStringA answers the number of characters copied, so an empty value counts as missing.
bool readProfileValue(const char* name, char* value, DWORD size) {
    return GetProfileStringA(kProfileSection, name, "", value, size) > 0;
}

}  // namespace

extern "C" {

// Loads a library at its first request and answers the same handle afterwards. The cache goes by
// the name alone, without the folder, which is why VMSetDLLLanguage has to empty it on a change.
// The handle belongs to the cache; callers release it through VMFreeDLLResHdl.
HMODULE VMAPI VMGetDLLResHdl(const char* libraryName) {
    if (!libraryName || !*libraryName || strlen(libraryName) > kLibraryNameMax) return nullptr;
    CachedLibrary* free = nullptr;
    for (CachedLibrary& entry : cache) {
        if (entry.module && lstrcmpiA(entry.name, libraryName) == 0) return entry.module;
        // Only the first gap is noted and the search goes on, because the library may be cached
        // behind an entry freed earlier.
        if (!entry.module && !free) free = &entry;
    }
    if (!free) return nullptr;
    // At most 259 characters, which with the zero fill the 260 bytes of path.
    if (strlen(languageFolder) + strlen(libraryName) > MAX_PATH - 1) return nullptr;
    char path[MAX_PATH];
    strcpy(path, languageFolder);
    strcat(path, libraryName);
    HMODULE module = LoadLibraryA(path);
    // Win32 answers null on failure; the wider test also turns away the values up to 31 that were
    // error codes in 16-bit Windows.
    if (reinterpret_cast<uintptr_t>(module) <= 31) return nullptr;
    strcpy(free->name, libraryName);
    free->module = module;
    return module;
}

// Requests are not counted, so one call drops the library for everyone who was given its handle.
uint16_t VMAPI VMFreeDLLResHdl(const char* libraryName) {
    if (!libraryName) return kNotCached;
    for (CachedLibrary& entry : cache) {
        if (!entry.module || lstrcmpiA(entry.name, libraryName) != 0) continue;
        FreeLibrary(entry.module);
        entry = CachedLibrary{};
        return toCode(VMError::None);
    }
    return kNotCached;
}

// A null folder unloads the cached libraries but keeps the folder setting. A new folder is taken
// only if this library's own resource file is found there; until then the old folder and the cache
// stay untouched.
uint16_t VMAPI VMSetDLLLanguage(const char* folder) {
    if (!folder) {
        freeAllLibraries();
        return toCode(VMError::None);
    }
    if (sameFolder(folder, languageFolder)) return toCode(VMError::None);
    char kept[MAX_PATH];
    if (!brkvm::copyIntoField(kept, folder)) return toCode(VMError::Other);
    const size_t length = strlen(kept);
    if (length && kept[length - 1] != '\\') {
        // Room is needed for the backslash and the zero: 258 characters still fit, 259 do not.
        if (length + 1 >= sizeof(kept)) return toCode(VMError::Other);
        strcat(kept, "\\");
    }
    char probe[MAX_PATH];
    if (strlen(kept) + strlen(brkvm::kOwnResourceLibrary) >= sizeof(probe)) return toCode(VMError::Other);
    strcpy(probe, kept);
    strcat(probe, brkvm::kOwnResourceLibrary);
    _FILESPEC spec;
    uint16_t error = FMWInitFS(&spec, probe, 0);
    if (error) return error;
    // The file may be absent without an error being set, and that must not pass for success.
    if (!FMFileExists(&spec, &error)) return error ? error : toCode(VMError::Other);
    freeAllLibraries();
    strcpy(languageFolder, kept);
    return toCode(VMError::None);
}

// Joins two configured values with a backslash, reading both from the same source, the profile or
// the registry. The text is emptied first, so a failure never leaves half a path.
uint16_t VMAPI VMBuildLangPath(const char* valueName1, const char* valueName2, char* text, uint16_t size) {
    if (!text || size == 0) return kValueMissing;
    text[0] = '\0';
    if (!valueName1 || !*valueName1 || !valueName2 || !*valueName2) return kValueMissing;
    const bool fromProfile = VMGetSystemVersion() == 2;
    char first[MAX_PATH] = {};
    char second[MAX_PATH] = {};
    const bool found = fromProfile ? readProfileValue(valueName1, first, sizeof(first)) &&
                                         readProfileValue(valueName2, second, sizeof(second))
                                   : readProductValue(valueName1, first, sizeof(first)) &&
                                         readProductValue(valueName2, second, sizeof(second));
    // The sum counts the backslash and the zero: "C:\T" and "LANG" need 4 + 1 + 4 + 1 = 10 bytes.
    if (!found || strlen(first) + 1 + strlen(second) + 1 > size) return kValueMissing;
    strcpy(text, first);
    strcat(text, "\\");
    strcat(text, second);
    return toCode(VMError::None);
}

// Answers 1 with a text or 0 with an empty one. The code itself is the string's number in the
// resource library, and codes outside the two ranges are turned away before that library is
// loaded. It stays in the cache for the next call.
uint16_t VMAPI VMErrorStr(uint16_t code, char* text, uint16_t size) {
    if (!text || size == 0) return 0;
    text[0] = '\0';
    const bool known = (code >= 0x4000 && code <= 0x41FF) || (code >= 1 && code <= 99);
    if (!known) return 0;
    HMODULE library = VMGetDLLResHdl(brkvm::kOwnResourceLibrary);
    if (!library) return 0;
    // LoadStringA cuts a text that is too long to the buffer and ends it with a zero, so a small
    // buffer still counts as success.
    if (LoadStringA(library, code, text, size) <= 0) {
        text[0] = '\0';
        return 0;
    }
    return 1;
}

}  // extern "C"
