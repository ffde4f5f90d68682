/*
 * Cuts character set suffixes from legacy font names and reports a font's name and writing script.
 * CutFontName edits a raw record in place, name and character set both, so it has to run before
 * the record is read for either value.
 */
#include "tsmodule/TS65Font.h"

#include "marvosa/ValueUtil.h"
#include "tsmodule/ModuleMemory.h"
#include "tsmodule/RecordText.h"

#include <cstring>

namespace {

struct ScriptOfSet {
    uint8_t characterSet;
    int32_t script;
};

constexpr ScriptOfSet kScripts[] = {
    {0, 0},    {1, 0},    {2, 0},    {77, 0},   {254, 0},  {255, 0},  {78, 1},   {128, 1},
    {129, 3},  {130, 3},  {134, 25}, {136, 2},  {161, 6},  {162, 36}, {177, 5},  {181, 5},
    {178, 4},  {179, 4},  {180, 31}, {186, 37}, {204, 7},  {222, 21}, {238, 29},
};
constexpr int32_t kOtherScript = 32;

struct Suffix {
    uint8_t characterSet;
    uint32_t length;
};

// Suffixes whose length the character set fixes.
constexpr Suffix kSuffixes[] = {{161, 6}, {162, 4}, {204, 4}, {186, 7}, {238, 3}};

struct Pair {
    const char* letters;
    uint8_t characterSet;
};

// Suffixes found by their letters, for names stored under another set.
constexpr Pair kPairs[] = {{"CE", 238}, {"CY", 204}, {"EE", 238}};

}  // namespace

namespace tsmodule {

void CutFontName(uint8_t* record) {
    char* name = reinterpret_cast<char*>(record);
    const size_t length = strnlen(name, TS65Font::kNameSize);
    uint8_t& characterSet = record[TS65Font::kCharacterSet];
    for (const Suffix& suffix : kSuffixes) {
        if (suffix.characterSet != characterSet) continue;
        // The length alone decides, and the letters are not compared. For set 161, "Arial Greek"
        // loses 6 of 11 characters and leaves "Arial"; a name no longer than the suffix becomes
        // empty.
        const size_t kept = length > suffix.length ? length - suffix.length : 0;
        std::memset(name + kept, 0, TS65Font::kNameSize - kept);
        return;
    }
    for (const Pair& pair : kPairs) {
        // Measured again for each pair, since an earlier pair may have shortened the name.
        const size_t current = strnlen(name, TS65Font::kNameSize);
        for (size_t at = 0; at + 1 < current; ++at) {
            if (name[at] != pair.letters[0] || name[at + 1] != pair.letters[1]) continue;
            // A pair at the very start has no character before it to end
            // the name at: the name stays whole.
            if (at == 0) break;
            // Clearing starts one character before the pair to take the separator too: in "Arial
            // CE" the pair is at 6, so bytes from 5 on are zeroed.
            std::memset(name + at - 1, 0, TS65Font::kNameSize - (at - 1));
            characterSet = pair.characterSet;
            break;
        }
    }
}

}  // namespace tsmodule

TS65Font::~TS65Font() { tsmodule::freeBlock(fRecord); }

Value* TS65Font::GetName() { return ValueUtil::CreateValueString(tsmodule::RecordText(fRecord, kNameSize)); }

Value* TS65Font::GetWritingScript() {
    for (const ScriptOfSet& entry : kScripts)
        if (entry.characterSet == fRecord[kCharacterSet]) return ValueUtil::CreateValueWritingScriptEnum(entry.script);
    // Character sets that the table does not list share this one script.
    return ValueUtil::CreateValueWritingScriptEnum(kOtherScript);
}
