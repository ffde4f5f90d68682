// Converts 50 MB of ASCII and of mixed text (Latin, CJK, emoji) both ways with the
// canvas's converters and with MultiByteToWideChar/WideCharToMultiByte on the same data
// in the same run. Prints the best of a few rounds and the ratio ours / Windows (the
// goal is at most 1.5).

#include "canvas_core/TextConversion.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kBytes = 50u << 20;
constexpr int kRounds = 3;

template <typename Action>
double bestSeconds(Action&& action) {
    double best = 1e9;
    for (int round = 0; round != kRounds; ++round) {
        const auto start = Clock::now();
        action();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

std::string repeatedTo(const std::string& piece, std::size_t bytes) {
    std::string text;
    text.reserve(bytes + piece.size());
    while (text.size() < bytes) text += piece;
    return text;
}

std::wstring windowsDecode(const std::string& bytes) {
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), int(bytes.size()), nullptr, 0);
    std::wstring result(size, L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), int(bytes.size()), result.data(), size);
    return result;
}

std::string windowsEncode(const std::wstring& units) {
    const int size =
        ::WideCharToMultiByte(CP_UTF8, 0, units.data(), int(units.size()), nullptr, 0, nullptr, nullptr);
    std::string result(size, '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, units.data(), int(units.size()), result.data(), size, nullptr, nullptr);
    return result;
}

void measure(const char* name, const std::string& utf8) {
    const std::wstring utf16 = zelcore::utf8_to_utf16(utf8);
    if (utf16 != windowsDecode(utf8) || zelcore::utf16_to_utf8(utf16) != utf8) {
        std::printf("%s: the converters disagree with Windows\n", name);
        return;
    }
    std::size_t sink = 0;
    const double oursDecode = bestSeconds([&] { sink += zelcore::utf8_to_utf16(utf8).size(); });
    const double windowsDecodeTime = bestSeconds([&] { sink += windowsDecode(utf8).size(); });
    const double oursEncode = bestSeconds([&] { sink += zelcore::utf16_to_utf8(utf16).size(); });
    const double windowsEncodeTime = bestSeconds([&] { sink += windowsEncode(utf16).size(); });
    std::printf("%-6s UTF-8 -> UTF-16  ours %7.4f s  Windows %7.4f s  ratio %.2f\n", name, oursDecode,
                windowsDecodeTime, oursDecode / windowsDecodeTime);
    std::printf("%-6s UTF-16 -> UTF-8  ours %7.4f s  Windows %7.4f s  ratio %.2f\n", name, oursEncode,
                windowsEncodeTime, oursEncode / windowsEncodeTime);
    if (sink == 0) std::printf("nothing converted\n");
}

}  // namespace

int main() {
    measure("ASCII", repeatedTo("The quick brown fox jumps over the lazy dog 0123456789.\n", kBytes));
    // Latin with accents, CJK, and emoji outside the Basic Multilingual Plane
    measure("mixed", repeatedTo("Gr\xC3\xBC\xC3\x9F"
                                "e caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E "
                                "\xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80\xF0\x9F\x8E\x89 text ",
                                kBytes));
    return 0;
}
