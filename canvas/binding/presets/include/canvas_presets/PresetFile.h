#pragma once

#include "canvas_values/DictionaryT.h"

#include <istream>
#include <string>

namespace zeladameve {

// The content of a preset file: the one array it holds, or the empty array
// when the stream is not good, holds no expression, holds anything but
// literals (a function or a cell could read files or state), or is no array.
tolvo::array_t read_preset_file(std::istream& in, const std::string& stream_name);

// The user's preset file: the roaming application-data folder, then the top
// folder and the domain folder (both made when missing; the folder error
// leaves), then the name with the extension.
std::wstring user_preset_file_path(const std::wstring& top_folder, const std::wstring& domain,
                                   const std::wstring& name, const std::wstring& extension);

// The categories read from the user's preset file.
tolvo::array_t read_user_preset_file(const std::wstring& path);

// Writes the categories beside the file and then puts them in its place, so a
// failed write leaves the old file whole. False when nothing was replaced.
bool save_user_preset_file(const std::wstring& path, const tolvo::array_t& categories);

}  // namespace zeladameve
