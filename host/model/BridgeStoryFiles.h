#pragma once

// A managed story's text as its story file holds it: UTF-8, a paragraph a
// line (the form the workflow writes story files in).
#include <cstdint>
#include <string>
#include <vector>

namespace model {

// The file's bytes for the story's text (paragraph marks become line ends).
std::string storyFileBytes(const std::u16string& text);

// The story text the file holds, each line a paragraph ending with the
// paragraph mark; false (and `text` untouched) when the file cannot be read
// or is no UTF-8.
[[nodiscard]] bool readStoryFile(const std::wstring& path, std::u16string& text);

// Where the paragraphs of a story text start.
std::vector<std::int32_t> paragraphStartsOf(const std::u16string& text);

// The file name of a path, without its folder; and the folder, without the name.
std::wstring fileNameOf(const std::wstring& path);
std::wstring folderOf(const std::wstring& path);

}  // namespace model
