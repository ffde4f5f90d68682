/*
 * Wraps AFile, set from a path or a text, and compares two files by their path texts alone.
 */
#include "lintel/BVFile.h"

#include <windows.h>

using tolvo::qrb::AFile;
using tolvo::qrb::AString;

BVFile::BVFile() = default;

BVFile::BVFile(const BVPath& path) : file_(path.GetAPath()) {}

// A null text is treated as an empty one.
void BVFile::SetTString(const wchar_t* text) { file_ = AFile(AString(text ? text : L"")); }

bool16 BVFile::IsEmpty() const { return file_.GetPath().IsEmpty() ? kTrue : kFalse; }

BVPath BVFile::GetPath() const { return BVPath(file_.GetPath()); }

AString BVFile::GetPathText() const { return file_.GetPathText(false); }

bool16 BVFile::Exists() const { return file_.Exists() ? kTrue : kFalse; }

bool BVFile::operator==(const BVFile& other) const {
    const AString mine = GetPathText();
    const AString theirs = other.GetPathText();
    // TRUE ignores case, so C:\Docs\A equals c:\docs\a. A failed comparison returns 0, which is
    // not CSTR_EQUAL and so counts as different.
    return CompareStringOrdinal(mine.Data(), static_cast<int>(mine.UnitLength()), theirs.Data(),
                                static_cast<int>(theirs.UnitLength()), TRUE) == CSTR_EQUAL;
}
