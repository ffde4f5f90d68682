/*
 * Builds a transition kind from its description and turns string keys into movie paths under the
 * presets folder. The protected constructor copies the directions and the default out of the
 * description and resolves the representative movie once, so the getters only hand back stored
 * values. copyExistingFile builds its path the same way, but changes its output only when the path
 * leads to an existing file.
 */
#include "PageTransition.h"

#include "lintel/FileUtils.h"
#include "shell/RegisterImplementation.h"

#include <windows.h>

namespace {

// Marked untranslatable so that the stored name stays a bare key; GetName translates a copy, never
// the member.
TSString untranslatable(const std::string& key) {
    TSString text = TSString::FromUTF8(key.c_str());
    text.SetTranslatable(kFalse);
    return text;
}

bool isFolder(const BVFile& file) {
    const DWORD attributes = GetFileAttributesW(file.GetPathText().Data());
    // INVALID_FILE_ATTRIBUTES has all its bits set and would pass the directory test, so a missing
    // path must be ruled out first.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

PageTransition::PageTransition(ITSUnknown* boss, const vividoc::TransitionKind& kind)
    : CTSUnknown(boss), nameKey_(untranslatable(vividoc::transitionKey(kind, ""))) {
    directions_.assign(kind.directions.begin(), kind.directions.end());
    defaultDirection_ = kind.defaultDirection;
    // Named whether or not the movie is there: the presets may lack it.
    ResolveTransitionFile(TSString::FromUTF8(vividoc::transitionKey(kind, "Rep").c_str()),
                          representativeFile_);
}

TSString PageTransition::GetName(bool16 translate) const {
    TSString name = nameKey_;
    if (translate) {
        name.SetTranslatable(kTrue);
        name.Translate();
    }
    return name;
}

std::int32_t PageTransition::GetNthDirection(std::int32_t index) const {
    // An index out of range gives 0, which is also the initial default direction, so callers
    // should bound the index by GetDirectionCount.
    return index >= 0 && index < GetDirectionCount() ? directions_[static_cast<std::size_t>(index)] : 0;
}

void PageTransition::ResolveTransitionFile(const TSString& key, BVFile& file) const {
    std::wstring path = FileUtils::GetPresetsFolder().GetPathText().Data();
    path += L'\\';
    path += Translated("kPageTransitionFolderTextKey").GrabTString();
    BVFile folder;
    folder.SetTString(path.c_str());
    if (isFolder(folder)) {
        TSString name = key;
        name.SetTranslatable(kTrue);
        name.Translate();
        path += L'\\';
        path += name.GrabTString();
    }
    file.SetTString(path.c_str());
}

void PageTransition::copyExistingFile(const std::string& key, BVFile& file) const {
    if (key.empty()) return;
    BVFile movie;
    ResolveTransitionFile(TSString::FromUTF8(key.c_str()), movie);
    // A path that resolved to a folder is refused too, so `file` keeps what the caller put in it.
    if (movie.Exists() && !isFolder(movie)) file = movie;
}

REGISTER_IMPLEMENTATION(PageTransition, 0x2050B, false);
