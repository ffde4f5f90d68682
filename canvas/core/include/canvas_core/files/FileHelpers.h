#pragma once

#include <string>

// Helpers on plain UTF-16 path strings; each uses the long form of PathForms.h.
namespace zelcore::filesupport {

bool path_exists(const std::wstring& path);
// A file that cannot be removed stays, without a word.
void remove_file(const std::wstring& path);
// The file exists and is empty afterwards.
void create_empty_file(const std::wstring& path);

// Writes the text with each "\n" as "\r\n". The text goes to a temporary file in the
// same folder first and replaces the old file only once it is complete, so a failed
// write leaves the old file as it was; the answer says whether the file now holds it.
bool write_text_file(const std::wstring& path, const std::string& text);

}  // namespace zelcore::filesupport
