/*
 * Checks the library's export table from two sides. One test finds the loaded module's file, has
 * objdump print it and parses names and ordinals from the text. The other asks the loaded module
 * for functions by number and calls them, so a right number on the wrong function shows up too.
 */
#include "brkvm/BRKVM32CJK.h"
#include "support/HostTool.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace {

std::string libraryPath() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(GetModuleHandleA("BRKVM32CJK.dll"), path, MAX_PATH);
    return path;
}

// The ordinals clients bind to, as the export table lists them.
std::map<std::string, int> exportedOrdinals() {
    const auto dump = testing_support::runHostTool("i686-w64-mingw32-objdump -p " +
                                                   testing_support::hostPath(libraryPath()));
    EXPECT_EQ(dump.exitCode, 0) << dump.output;
    std::smatch match;
    int base = 0;
    if (std::regex_search(dump.output, match, std::regex("Ordinal Base\\s+(\\d+)")))
        base = std::stoi(match[1]);
    std::map<std::string, int> ordinals;
    const auto table = dump.output.find("[Ordinal/Name Pointer] Table");
    // Without the table heading the stream is empty, so the map stays empty and the count in the
    // test fails instead of substr throwing.
    std::istringstream lines(dump.output.substr(table == std::string::npos ? dump.output.size() : table));
    std::string line;
    std::getline(lines, line);
    const std::regex entry("^\\s*\\[\\s*(\\d+)\\]\\s+(\\w+)\\s*$");
    // The first line of another shape ends the loop, which keeps later parts of the dump out of
    // the map.
    while (std::getline(lines, line) && std::regex_match(line, match, entry)) {
        // The bracketed number counts from the ordinal base: with base 1, entry [ 0] is ordinal 1.
        ordinals[match[2]] = std::stoi(match[1]) + base;
    }
    return ordinals;
}

TEST(Exports, OrdinalsAreTheFixedOnes) {
    const auto ordinals = exportedOrdinals();
    EXPECT_EQ(ordinals.size(), 105u);
    const std::map<std::string, int> samples = {
        {"MMGetPointer", 1},    {"MMGlobalFixAlloc", 2}, {"FMClose", 6},
        {"FMOpen", 13},         {"FMInstall", 32},       {"FMUninstall", 33},
        {"FMCreateSpec", 34},   {"LzwCmOpen", 35},       {"FMTransFSpec", 51},
        {"lsprintf", 81},       {"VMErrorStr", 94},      {"FMBufRequestBuffering", 99},
        {"addABC", 116},        {"vstrcat", 136},        {"MMResizeHandle", 138},
        {"FMCheckAccess", 141}, {"FileSpec5to6", 150},   {"FMCopyEx", 156},
    };
    for (const auto& [name, ordinal] : samples) {
        SCOPED_TRACE(name);
        // A missing name stops the test here, before at() would throw.
        ASSERT_EQ(ordinals.count(name), 1u);
        EXPECT_EQ(ordinals.at(name), ordinal);
    }
}

TEST(Exports, ClientsBindByOrdinal) {
    HMODULE library = GetModuleHandleA("BRKVM32CJK.dll");
    ASSERT_NE(library, nullptr);
    using Revision = uint32_t(VMAPI*)();
    auto revision = reinterpret_cast<Revision>(GetProcAddress(library, MAKEINTRESOURCEA(95)));
    ASSERT_NE(revision, nullptr);
    EXPECT_EQ(revision(), 0x0207FFFFu);
    using Print = int(VMAPI*)(char*, const char*, ...);
    auto print = reinterpret_cast<Print>(GetProcAddress(library, MAKEINTRESOURCEA(81)));
    ASSERT_NE(print, nullptr);
    char text[16];
    EXPECT_EQ(print(text, "%d-%s", 7, "x"), 3);
    EXPECT_STREQ(text, "7-x");
    using Add = int16_t(VMAPI*)(int16_t, int16_t, int16_t);
    auto add = reinterpret_cast<Add>(GetProcAddress(library, MAKEINTRESOURCEA(116)));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add(1, 2, 3), 6);
    // Gaps in the numbering must stay empty: 5 lies just below FMClose at 6, and 157 just above
    // FMCopyEx at 156.
    for (int unused : {5, 10, 27, 52, 80, 86, 100, 115, 137, 140, 157}) {
        EXPECT_EQ(GetProcAddress(library, MAKEINTRESOURCEA(unused)), nullptr) << unused;
    }
}

}  // namespace
