#pragma once

// The exports of TSFileReader: recognising a legacy document and opening a
// reader on it. Strings cross the library's boundary only by const reference.

#include "tsreader/ITSReader.h"

#include <brkvm/FileSpec.h>

#include <cstdint>
#include <string>

// A reader with the document open, or null when the file is no legacy
// document of a known version or cannot be opened. The caller ends it with Close.
extern "C" ITSReader* GetTSFileReader(const char* path);

namespace TSUtils {

inline constexpr uint16_t kNotLegacyDocument = 0xFFFF;

// The version word of the document's header as it is stored, or
// kNotLegacyDocument.
uint16_t GetTSFileVersion(const std::string& path);
// 1 when the file is a compound file, else 0.
int TestForCDFile(const std::string& path);
// The record the storage library opens the document through: under the
// compound-file procedures for a known version word, else of type 0xFFFF.
_FILESPEC CreateFileSpec(const std::string& path, uint16_t version);

}  // namespace TSUtils
