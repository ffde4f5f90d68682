// Converts 50 MB (1 MB with --quick) of ASCII and of mixed text (Latin, CJK, emoji) both
// ways with the canvas's converters and with MultiByteToWideChar/WideCharToMultiByte on
// the same data in the same run. Prints the best of a few rounds and the ratio ours /
// Windows (the goal is at most 1.5). The text is larger than the processor's caches, as
// a whole document is.

#include "benchsupport/BenchReport.h"
#include "canvas_core/TextConversion.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRounds = 5;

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

bool measure(const char* name, const std::string& utf8) {
    const std::wstring utf16 = zelcore::utf8_to_utf16(utf8);
    if (utf16 != windowsDecode(utf8) || zelcore::utf16_to_utf8(utf16) != utf8) {
        std::printf("%s: the converters disagree with Windows\n", name);
        return false;
    }
    std::size_t sink = 0;
    const double oursDecode = bestSeconds([&] { sink += zelcore::utf8_to_utf16(utf8).size(); });
    const double windowsDecodeTime = bestSeconds([&] { sink += windowsDecode(utf8).size(); });
    const double oursEncode = bestSeconds([&] { sink += zelcore::utf16_to_utf8(utf16).size(); });
    const double windowsEncodeTime = bestSeconds([&] { sink += windowsEncode(utf16).size(); });
    std::printf("%-6s UTF-8 -> UTF-16  ours %7.4f s  Windows %7.4f s\n", name, oursDecode, windowsDecodeTime);
    std::string figure = std::string(name) + " UTF-8 to UTF-16 against MultiByteToWideChar";
    bench::reportRatio("canvas_core", figure.c_str(), oursDecode / windowsDecodeTime, bench::atMost(1.5));
    std::printf("%-6s UTF-16 -> UTF-8  ours %7.4f s  Windows %7.4f s\n", name, oursEncode, windowsEncodeTime);
    figure = std::string(name) + " UTF-16 to UTF-8 against WideCharToMultiByte";
    bench::reportRatio("canvas_core", figure.c_str(), oursEncode / windowsEncodeTime, bench::atMost(1.5));
    if (sink == 0) std::printf("nothing converted\n");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const std::size_t kBytes = quick ? std::size_t{1} << 20 : std::size_t{50} << 20;
    bool measured =
        measure("ASCII", repeatedTo("The quick brown fox jumps over the lazy dog 0123456789.\n", kBytes));
    // Latin with accents, CJK, and emoji outside the Basic Multilingual Plane
    measured &= measure("mixed", repeatedTo("Gr\xC3\xBC\xC3\x9F"
                                            "e caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E "
                                            "\xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80\xF0\x9F\x8E\x89 text ",
                                            kBytes));
    return measured ? 0 : 1;
}
