#pragma once

// Where movies come from: files opened by OpenMovieFile, and the table that
// resolves URLs to files or errors in place of the network.
#include "quicktime/QuickTimeClient.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quicktime {

// The whole file at a path in the 8-bit code page; kFileNotFoundErr for what
// cannot be read, kMemFullErr beyond what the stand-in reads.
[[nodiscard]] OSErr readWholeFile(const std::wstring& path, std::vector<std::uint8_t>& bytes);
// The path of a file specification's name; false when the code page cannot convert it.
bool pathOfName(const unsigned char* pascalName, std::wstring& path);

std::int16_t openMovieFile(std::vector<std::uint8_t> bytes);
const std::vector<std::uint8_t>* movieFileBytes(std::int16_t resRefNum);
bool closeMovieFile(std::int16_t resRefNum);
int liveMovieFiles();

struct URLTarget {
    std::wstring path;
    OSErr error = kCouldNotResolveDataRef;
};
void setURL(const std::string& url, const wchar_t* path, OSErr error);
URLTarget resolveURL(const std::string& url);
void clearURLs();

}  // namespace quicktime
