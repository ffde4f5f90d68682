// Which document of a folder a YRF library file belongs to. The folder form
// puts every document's library into the one folder "LIBRARY" beside it, the
// only place its readers look, so a folder holds one document's library: an
// export never writes over a library file another document of the folder
// refers to, or that document would show this one's pages.
#pragma once

#include <windows.h>

#include <cctype>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <system_error>

namespace vividoc {

class YRFLibraryClaims {
public:
    // The references of every YRF document in the folder but `document`.
    YRFLibraryClaims(const std::filesystem::path& folder, const std::filesystem::path& document) {
        // A folder that cannot be listed, or stops being listable, claims nothing more.
        std::error_code failed;
        for (std::filesystem::directory_iterator entry(folder, failed), end; !failed && entry != end;
             entry.increment(failed)) {
            std::error_code ignored;
            if (entry->is_regular_file(ignored) && !std::filesystem::equivalent(entry->path(), document, ignored))
                readDocument(entry->path());
        }
    }

    // The other document that refers to the path relative to the folder
    // ("LIBRARY/Spread_1.xml", unescaped, "/"-separated), or an empty path.
    std::filesystem::path ClaimedBy(const std::wstring& relativePath) const {
        const auto found = claims_.find(folded(relativePath));
        return found == claims_.end() ? std::filesystem::path() : found->second;
    }

private:
    // Names that differ only in case are one file.
    static std::wstring folded(std::wstring text) {
        for (wchar_t& unit : text)
            if (unit == L'\\') unit = L'/';
        if (!text.empty()) CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
        return text;
    }

    // A reference as the document writes it: UTF-8, "%xx" for characters up to U+00FF.
    static std::wstring unescaped(const std::string& href) {
        std::string bytes;
        std::wstring text;
        const auto flush = [&] {
            if (bytes.empty()) return;
            const int length = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), int(bytes.size()), nullptr, 0);
            std::wstring wide(std::size_t(length > 0 ? length : 0), L'\0');
            if (length > 0) MultiByteToWideChar(CP_UTF8, 0, bytes.data(), int(bytes.size()), wide.data(), length);
            text += wide;
            bytes.clear();
        };
        for (std::size_t at = 0; at < href.size(); ++at) {
            if (href[at] == '%' && at + 2 < href.size() && std::isxdigit(static_cast<unsigned char>(href[at + 1])) &&
                std::isxdigit(static_cast<unsigned char>(href[at + 2]))) {
                flush();
                text += static_cast<wchar_t>(std::stoi(href.substr(at + 1, 2), nullptr, 16));
                at += 2;
            } else {
                bytes += href[at];
            }
        }
        flush();
        return text;
    }

    void readDocument(const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        char head[512] = {};
        file.read(head, sizeof head);
        if (std::string(head, std::size_t(file.gcount())).find("<DOMDocument") == std::string::npos) return;
        file.clear();
        file.seekg(0);
        const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        constexpr std::string_view kHref = "href=\"";
        for (std::size_t at = text.find(kHref); at != std::string::npos; at = text.find(kHref, at)) {
            at += kHref.size();
            const std::size_t end = text.find('"', at);
            if (end == std::string::npos) break;
            claims_.emplace(folded(unescaped(text.substr(at, end - at))), path);
            at = end;
        }
    }

    std::map<std::wstring, std::filesystem::path> claims_;  // folded reference -> the document
};

}  // namespace vividoc
