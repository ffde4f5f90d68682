/*
 * Reads composite font definitions from files that lie beside the publication and turns them into
 * a list of font elements. Init does all the file reading and gathers the definitions in
 * fDefinitions; CreateElement later makes one child for each and enters its name in the support's
 * font-name map. That map is shared with the plain fonts, so a composite font may find its name
 * already taken there.
 */
#include "tsmodule/TS65CompFontListState.h"

#include "marvosa/MVFileRef.h"
#include "marvosa/MVStream.h"
#include "marvosa/MVXferBytes.h"
#include "tsmodule/ChildElements.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/FSINTF.h"
#include "tsmodule/TS65CompositeFont.h"
#include "tsmodule/TS65Support.h"

#include <windows.h>

#include <memory>
#include <new>

namespace {

// The framework's code of a composite font in the font-name map.
constexpr uint32_t kCompositeFontType = 44;
constexpr char kFileName[] = "compfont";
constexpr char kCapitalFileName[] = "COMPFONT";
// The Japanese name for composite fonts in Shift-JIS, and the same bytes as
// a Mac Roman system wrote them, read back in Windows-1252.
constexpr char kJapaneseFileName[] = "\x8D\x87\x90\xAC\x83\x74\x83\x48\x83\x93\x83\x67";
constexpr char kMacRomanFileName[] = "\xE7\xE1\xEA\xA8\xC9\x74\xC9\x48\xC9\xEC\xC9\x67";

struct ReleaseStream {
    void operator()(MVStream* stream) const { delete stream; }
};

// Keeps the closing separator, so a file name can be appended directly: "a\b.c" gives "a\". A path
// with no separator gives an empty folder, and the file names are then relative.
tsmodule::ModuleString FolderOf(const char* path) {
    const tsmodule::ModuleString whole(path);
    const auto slash = whole.find_last_of("\\/");
    return slash == tsmodule::ModuleString::npos ? tsmodule::ModuleString() : whole.substr(0, slash + 1);
}

}  // namespace

void TS65CompFontListState::Init(uint16_t tid) {
    AssertThat(fInitialized == 0, "Init() called twice");
    RequireParameter(tid != kNoTable, "Invalid TID passed in for the font list");
    BeginInit(tid);
    try {
        readDefinitionFiles();
    } catch (const Exception&) {
        // Definitions are optional: what was read before a failure stays.
    }
}

void TS65CompFontListState::readDefinitionFiles() {
    const tsmodule::ModuleString folder = FolderOf(fFile->GetFile().GrabCString());
    // The capital spelling is tried only if the first is absent. Where file names ignore case both
    // spell the same file, and reading it twice would double its definitions.
    bool found = readFile(folder + kFileName) || readFile(folder + kCapitalFileName);
    // readFile stands on the left so that it runs even when a file was already found; the
    // definitions of all these files add up.
    found = readFile(folder + kJapaneseFileName) || found;
    found = readFile(folder + kMacRomanFileName) || found;
    if (!found) ThrowException("Fontset file not present");
}

bool TS65CompFontListState::readFile(const tsmodule::ModuleString& path) {
    // Only an absent file answers false. Other failures raise, which ends the search, and Init
    // then keeps the definitions read so far.
    if (!WMVFileUtility::FileExists(path.c_str())) return false;
    std::unique_ptr<MVStream, ReleaseStream> stream;
    try {
        stream.reset(MVStreamUtilRef::CreateFileStreamRead(MVSysFileRef(path.c_str()), 0, 0));
        AssertThat(stream != nullptr, "Unable to read file, can't import");
    } catch (const Exception&) {}
    // Stays 0 when the stream could not be opened or the seek failed, so the one check below
    // covers those cases as well as an empty file.
    uint32_t length = 0;
    if (stream && stream->Seek(0, MVSeekFromEnd) == 0) {
        length = stream->Tell();
        stream->Seek(0, MVSeekFromStart);
    }
    AssertThat(length > 0, "0 length composite font file found");
    // One byte more than the file, so the text ends in a zero even when the whole length is read.
    tsmodule::ModuleVector<char> text(length + 1, '\0');
    const uint32_t read = stream->Read(text.data(), length);
    tsmodule::ParseCompositeFonts(text.data(), read, fDefinitions);
    return true;
}

Element* TS65CompFontListState::CreateElement() {
    RequireInit();
    auto* list = new (std::nothrow) MVGCompositeFontList;
    ThrowIfNull(list, "Failed to make the composite font list");
    try {
        for (uint32_t i = 0; i < fDefinitions.size(); ++i) {
            const tsmodule::CompositeFontDefinition& definition = fDefinitions[i];
            auto* font = tsmodule::AddNewChild(list, new (std::nothrow) TS65CompositeFont(definition),
                                               "Failed to make a composite font");
            const CMVString name(definition.name.data(), static_cast<uint32_t>(definition.name.size()), 32);
            const MVID_MVType identifier(font->GetID(), kCompositeFontType);
            TID_RIX key;
            key.tid = fTID;
            // The index in fDefinitions takes the place of a record index, as these fonts come
            // from files and not from the table.
            key.rix = i;
            // A name not yet in the map is added, and one held by a plain font is taken over. One
            // held by another composite font stays, so the first definition of a repeated name
            // wins.
            MVID_MVType found;
            TID_RIX foundKey;
            // A composite font of a plain font's name stands for it in text.
            if (!fSupport->FindFontName(&name, found, foundKey))
                fSupport->AddFontName(&name, identifier, key);
            else if (found.mvType != kCompositeFontType)
                fSupport->UpdateFontName(&name, identifier, key);
        }
    } catch (...) {
        delete list;
        throw;
    }
    return list;
}
