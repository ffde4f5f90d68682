/*
 * Reads the list of plug-in files to leave out at start from a settings file in the roaming
 * folder. The whole file is read as bytes, decoded from the system code page and then walked line
 * by line, with one flag telling whether the current section is the wanted one. Entries are
 * trimmed, freed of quotes and resolved to full paths by the same helper that resolvedPluginPath
 * uses, so both give paths in the same form.
 */
#include "StartupExclusions.h"

#include "lintel/FileUtils.h"

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace lintel {
namespace {

// Files larger than this are not the host's settings.
constexpr std::streamoff kMaxConfigFile = 16 << 20;

// For two spaces, "a b" and one space, first is 2 and the last kept character is at 4, so 3
// characters are taken.
std::wstring trimmed(const std::wstring& text) {
    const auto first = text.find_first_not_of(L" \t\r\n");
    if (first == std::wstring::npos) return {};
    return text.substr(first, text.find_last_not_of(L" \t\r\n") - first + 1);
}

// An entry without its quotes; a doubled quote inside stands for one.
std::wstring unquoted(const std::wstring& entry) {
    // For "a""b" with its outer quotes, the first and last quotes are dropped and the inner pair
    // becomes one, which gives a"b.
    std::wstring text;
    for (std::size_t n = 0; n < entry.size(); ++n) {
        if (entry[n] != L'"') {
            text.push_back(entry[n]);
        } else if (n + 1 < entry.size() && entry[n + 1] == L'"') {
            text.push_back(L'"');
            ++n;
        }
    }
    return text;
}

// An entry that can't be resolved is kept as it was written.
std::wstring resolved(const std::wstring& entry) {
    TSString full;
    return FileUtils::CreateResolvedPathName(TSString(entry.c_str()), &full)
               ? std::wstring(full.GrabTString())
               : entry;
}

// The first call asks for the length and the second fills the text. The byte count is passed
// explicitly, so no terminating null is counted. A failed conversion gives an empty text.
std::wstring fromCodePage(const std::string& bytes) {
    if (bytes.empty()) return {};
    const int units =
        MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(units > 0 ? units : 0), L'\0');
    if (units > 0)
        MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), units);
    return text;
}

}  // namespace

std::vector<std::wstring> startupExclusions(const std::wstring& roamingFolder) {
    std::vector<std::wstring> paths;
    if (roamingFolder.empty()) return paths;
    // Binary mode leaves the carriage returns in the text; trimmed removes them from each line.
    std::ifstream file(std::filesystem::path(roamingFolder + L"\\PlugInConfig.txt"), std::ios::binary);
    if (!file) return paths;
    file.seekg(0, std::ios::end);
    // The size is checked before anything is read into memory. A file of exactly 16 MiB is still
    // accepted.
    if (file.tellg() > kMaxConfigFile) return paths;
    file.seekg(0);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    std::wistringstream lines(fromCodePage(bytes.str()));
    bool inExclude = false;
    for (std::wstring line; std::getline(lines, line);) {
        const std::wstring entry = trimmed(line);
        // Blank lines and lines starting with a semicolon are skipped and don't end a section.
        if (entry.empty() || entry[0] == L';') continue;
        if (entry[0] == L'=') {
            // The match is exact, including case. Any other line that starts with = ends the
            // section, and a second =Exclude opens it again.
            inExclude = entry == L"=Exclude";
            continue;
        }
        if (inExclude) {
            // Trimmed a second time because blanks may stand inside the quotes.
            const std::wstring path = trimmed(unquoted(entry));
            if (!path.empty()) paths.push_back(resolved(path));
        }
    }
    return paths;
}

std::wstring resolvedPluginPath(const std::wstring& path) { return resolved(path); }

}  // namespace lintel
