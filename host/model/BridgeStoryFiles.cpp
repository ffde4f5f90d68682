/*
 * Converts a story's text to and from the bytes of its file, and takes paragraphs and paths apart.
 * In memory the text is UTF-16 with \r after a paragraph; on disk it is UTF-8 with \n.
 * readStoryFile gets its bytes from readWholeFile and its text from strictUTF16, either of which
 * can refuse; storyFileBytes goes the other way and leaves the writing to its caller.
 */
#include "BridgeStoryFiles.h"

#include "lintel/inspect/WorkflowFiles.h"

#include <windows.h>

namespace model {
namespace {

namespace files = workflow_files;

// A story file larger than this is no story this host reads.
constexpr LONGLONG kLargestStoryFile = 64LL << 20;

// An empty file is a success with no bytes. The size limit also keeps the size within the DWORD
// that ReadFile takes, and reading fewer bytes than the size counts as a failure.
bool readWholeFile(const std::wstring& path, std::string& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    LARGE_INTEGER size{};
    bool read = GetFileSizeEx(file, &size) && size.QuadPart <= kLargestStoryFile;
    if (read) {
        bytes.assign(static_cast<std::size_t>(size.QuadPart), '\0');
        DWORD count = 0;
        read = bytes.empty() ||
               (ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &count, nullptr) && count == bytes.size());
    }
    CloseHandle(file);
    return read;
}

// MB_ERR_INVALID_CHARS makes bad UTF-8 a failure instead of replacing it. Empty input returns
// early because MultiByteToWideChar fails on a length of zero.
bool strictUTF16(const std::string& utf8, std::u16string& text) {
    text.clear();
    if (utf8.empty()) return true;
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                                           nullptr, 0);
    if (length <= 0) return false;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                        length);
    text.assign(wide.begin(), wide.end());
    return true;
}

}  // namespace

std::string storyFileBytes(const std::u16string& text) {
    std::string bytes = files::utf8Of(std::wstring(text.begin(), text.end()));
    // Working byte by byte is enough: in UTF-8 the value of \r never occurs inside a longer
    // character.
    for (char& c : bytes) {
        if (c == '\r') c = '\n';
    }
    return bytes;
}

bool readStoryFile(const std::wstring& path, std::u16string& text) {
    std::string bytes;
    if (!files::fileExists(path) || !readWholeFile(path, bytes)) return false;
    // Editors of other systems may start the file with a byte-order mark.
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
    std::u16string lines;
    if (!strictUTF16(bytes, lines)) return false;
    std::u16string story;
    std::size_t start = 0;
    // A final line end adds no empty paragraph, and a last line without one still gets its mark:
    // "a\r\nb" and "a\nb\n" both become "a\rb\r".
    while (start < lines.size()) {
        std::size_t end = lines.find(u'\n', start);
        if (end == std::u16string::npos) end = lines.size();
        std::u16string line = lines.substr(start, end - start);
        // Lines ended as another system ends them.
        if (!line.empty() && line.back() == u'\r') line.pop_back();
        story += line + u'\r';
        start = end + 1;
    }
    text = std::move(story);
    return true;
}

std::vector<std::int32_t> paragraphStartsOf(const std::u16string& text) {
    std::vector<std::int32_t> starts;
    for (std::size_t at = 0; at < text.size(); at = text.find(u'\r', at) + 1) {
        starts.push_back(static_cast<std::int32_t>(at));
        // Without this break, a last paragraph with no mark would turn npos + 1 into 0 and start
        // over. "ab\rc\r" gives the starts 0 and 3.
        if (text.find(u'\r', at) == std::u16string::npos) break;
    }
    return starts;
}

std::wstring fileNameOf(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// "C:\stories\a.txt" gives "C:\stories", without the closing slash; a bare file name gives an
// empty folder.
std::wstring folderOf(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

}  // namespace model
