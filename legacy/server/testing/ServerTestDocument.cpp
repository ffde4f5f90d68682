/*
 * Builds documents for server tests as text in the small description language of the test files:
 * one version is written to server.tsd in the given folder, the other is returned as text for the
 * caller to write. Both end in a table 13 whose bytes come from the same generated pattern.
 */
#include "testing/ServerTestDocument.h"

#include "testing/ReaderTestFiles.h"

#include <objbase.h>

namespace server_testing {
namespace {

// Bytes that differ from their neighbours, so a shifted run shows.
std::string streamOf(uint32_t bytes) {
    std::string text(bytes, 'a');
    // Steps of 7 letters modulo 26 give "ahovc" for 5 bytes, and the run repeats after 26.
    for (uint32_t at = 0; at < bytes; ++at) text[at] = static_cast<char>('a' + at * 7 % 26);
    return text;
}

}  // namespace

std::filesystem::path writeServerDocument(const testing_support::TempDir& folder, uint32_t streamBytes) {
    CoInitialize(nullptr);
    const auto path = reader_testing::writeDocument(folder, L"server.tsd",
                                                    "layout 7J\ntable 24\nrecord fill=0x24\n"
                                                    "table 26\nrecord count=2 fill=0x11\nu16 0 0x2222\n"
                                                    "table 13\nbytes \"" +
                                                        streamOf(streamBytes) + "\"\n");
    CoUninitialize();
    return path;
}

std::string manyTablesDescription(int tables, uint32_t streamBytes) {
    std::string description = "layout 7J\ntable 24\nrecord fill=0x24\n";
    // Table i = 2 becomes "table 27" with count=423 and fill=2.
    for (int i = 0; i < tables; ++i)
        description += "table " + std::to_string(25 + i % 3) +
                       "\nrecord count=" + std::to_string(1 + 211 * i) + " fill=" + std::to_string(i) + "\n";
    return description + "table 13\nbytes \"" + streamOf(streamBytes) + "\"\n";
}

}  // namespace server_testing
