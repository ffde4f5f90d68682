// Character translation of texts and of file names made from them.
#include "FixedText.h"
#include "LanguageLibraries.h"
#include "brkvm/BRKVM32CJK.h"

#include <string.h>

using brkvm::toCode;
using brkvm::VMError;

namespace {

constexpr uint16_t kTableResource = 130;
constexpr uint16_t kUntitledString = 10000;
constexpr DWORD kTableSize = 256;
constexpr const char* kUntitled = "Untitled";
constexpr const char* kDroppedCharacters = "\\\"/:|<>?*";

// One translation runs at a time. started and table are separate because a failed load still
// leaves the translation started, but without a table.
struct TranslationState {
    bool started = false;
    uint16_t slot = 0;
    const unsigned char* table = nullptr;
    bool hasSpec = false;
    _FILESPEC spec{};
};

TranslationState state;

// On success slot names the resource slot that EndTranslation has to give back.
const unsigned char* loadTable(uint16_t& slot) {
    slot = 0;
    HMODULE library = VMGetDLLResHdl(brkvm::kOwnResourceLibrary);
    if (!library) return nullptr;
    HRSRC found =
        FindResourceA(library, MAKEINTRESOURCEA(kTableResource), MAKEINTRESOURCEA(10) /* RT_RCDATA */);
    // The table is indexed with any byte value from 0 to 255, so a shorter resource would be read
    // past its end.
    if (!found || SizeofResource(library, found) < kTableSize) return nullptr;
    slot = vrGetResource(library, MAKEINTRESOURCEA(10), MAKEINTRESOURCEA(kTableResource));
    return static_cast<const unsigned char*>(vrLockResource(slot));
}

// strchr would also find the terminator of the list, but a zero is already excluded by the first
// test.
bool keptInName(unsigned char c) { return c >= 32 && !strchr(kDroppedCharacters, c); }

void untitledName(char* name, size_t size) {
    HMODULE library = VMGetDLLResHdl(brkvm::kOwnResourceLibrary);
    if (library && LoadStringA(library, kUntitledString, name, static_cast<int>(size)) > 0) return;
    lstrcpynA(name, kUntitled, static_cast<int>(size));
}

}  // namespace

extern "C" {

uint16_t VMAPI StartTranslation(const _FILESPEC* spec) {
    // Ends a running translation first, otherwise its slot would stay occupied.
    if (state.started) EndTranslation();
    state.table = loadTable(state.slot);
    state.started = true;
    state.hasSpec = spec != nullptr;
    if (spec) state.spec = *spec;
    return toCode(state.table ? VMError::None : VMError::Other);
}

uint16_t VMAPI EndTranslation(void) {
    state.started = false;
    // Slot is 0 when no table was loaded, which vrUnlockResource ignores.
    vrUnlockResource(state.slot);
    state.slot = 0;
    state.table = nullptr;
    return toCode(VMError::None);
}

// Translates exactly count bytes and adds no terminator. Each byte is read before its place is
// written, so both pointers may name the same buffer.
uint16_t VMAPI TransText(const char* text, char* translated, uint16_t count) {
    if (!state.started || !state.table) return toCode(VMError::NoTranslation);
    if ((!text || !translated) && count) return toCode(VMError::Other);
    for (uint16_t i = 0; i < count; ++i) {
        translated[i] = static_cast<char>(state.table[static_cast<unsigned char>(text[i])]);
    }
    return toCode(VMError::None);
}

uint16_t VMAPI TransFileSpec(_FILESPEC* spec) {
    if (!state.started) return toCode(VMError::NoTranslation);
    _FILESPEC source{};
    // Without a record from StartTranslation, the source stays empty.
    if (state.hasSpec) source = state.spec;
    return FMTransFSpec(&source, spec);
}

// Builds the new name from the translated path in spec and places it in the folder of source. It
// needs a started translation with a table, and spec is not changed until every check has passed.
uint16_t VMAPI FMTransFSpec(const _FILESPEC* source, _FILESPEC* spec) {
    if (!source || !spec) return toCode(VMError::NullSpec);
    // One byte more than the field, so the text is terminated even if the path fills it.
    char text[sizeof(spec->path) + 1] = {};
    memcpy(text, spec->path, sizeof(spec->path));
    char translated[sizeof(text)] = {};
    if (const uint16_t error = TransText(text, translated, static_cast<uint16_t>(strlen(text)))) return error;

    char name[sizeof(text)] = {};
    size_t length = 0;
    // Separators go too: if the table leaves them as they are, "a:b" becomes "ab". A byte
    // translated to zero ends the name.
    for (const char* at = translated; *at; ++at) {
        if (keptInName(static_cast<unsigned char>(*at))) name[length++] = *at;
    }
    if (length == 0) untitledName(name, sizeof(name));

    char path[sizeof(text)] = {};
    memcpy(path, source->path, sizeof(source->path));
    char* namePart = FMLocateName(path);
    const size_t folderLength = namePart ? static_cast<size_t>(namePart - path) : 0;
    // Folder and name together must leave room for the terminator.
    if (folderLength + strlen(name) >= sizeof(spec->path)) return toCode(VMError::Other);
    path[folderLength] = '\0';
    strcat(path, name);

    brkvm::copyIntoField(spec->path, path);
    // From here the record describes a plain file that is not open, with nothing left of its
    // former access.
    spec->type = FS_TYPE_PLAIN;
    spec->flags &= static_cast<uint8_t>(~(FS_FLAG_CLOSE_AFTER_ACCESS | FS_FLAG_WRITE | FS_FLAG_NO_NAME |
                                          FS_FLAG_OPEN | FS_FLAG_OPEN_AUX | FS_FLAG_SHARED_WRITE));
    spec->time = 0;
    spec->bufferSlot = 0;
    spec->handle = 0;
    spec->position = 0;
    return toCode(VMError::None);
}

}  // extern "C"
