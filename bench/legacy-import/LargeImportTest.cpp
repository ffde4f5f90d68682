// A publication far larger than the samples imports whole through the host's driver, its dump
// written as it is rendered: no write holds more than one pulled element's text.
#include "PublicationText.h"
#include "marvosa/host/ImportRunner.h"
#include "support/TempDir.h"
#include "tsfixture/FixtureParser.h"
#include "tsfixture/FixtureWriter.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <algorithm>
#include <ostream>
#include <streambuf>
#include <string>

extern "C" MVReader* GetReader();

namespace {

using testing_support::TempDir;

// Keeps what is written, and the most written at once. The dump is written in pieces of text
// only: a lone character would fail the stream.
class WriteSizes : public std::streambuf {
public:
    std::string text;
    std::size_t largestWrite = 0;

protected:
    std::streamsize xsputn(const char* bytes, std::streamsize count) override {
        largestWrite = std::max(largestWrite, static_cast<std::size_t>(count));
        text.append(bytes, static_cast<std::size_t>(count));
        return count;
    }
};

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(LargePublicationImport, ImportsEveryPageAndWritesTheDumpAsItGoes) {
    constexpr int kPages = 50;
    TempDir folder(L"largeimport");
    mvhost::ImportOptions options;
    options.getReader = GetReader;
    options.moduleName = "TessarineReader.mvrd";
    options.document = folder / L"publication.q65";
    CoInitialize(nullptr);
    tsfixture::writeFixture(tsfixture::parseFixture(publicationText(kPages)), options.document);
    WriteSizes written;
    {
        std::ostream out(&written);
        mvhost::runImport(options, out);
        EXPECT_TRUE(out);
    }
    CoUninitialize();
    const std::string& dump = written.text;
    EXPECT_NE(dump.find("\nend: null after "), std::string::npos);
    EXPECT_NE(dump.find("\nend-read: done\n"), std::string::npos);
    EXPECT_EQ(dump.find("! "), std::string::npos) << "the import reported something";
    EXPECT_NE(dump.find("RegularPage#" + std::to_string(kPages) + "\n"), std::string::npos);
    EXPECT_EQ(dump.find("RegularPage#" + std::to_string(kPages + 1)), std::string::npos);
    EXPECT_EQ(occurrences(dump, " Picture#"), static_cast<std::size_t>(kPages));
    EXPECT_NE(dump.find("\nelements alive after unload: 0\n"), std::string::npos);
    const std::string end = "\ncontract notes: none\n";
    EXPECT_EQ(dump.substr(dump.size() - end.size()), end);
    EXPECT_LT(written.largestWrite * 20, dump.size());
}

}  // namespace
