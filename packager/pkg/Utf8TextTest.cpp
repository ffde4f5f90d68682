#include "pkg/Utf8Text.h"

#include "pkg/Package.h"
#include "support/TempDir.h"
#include "testing/PackageTesting.h"

#include <gtest/gtest.h>

namespace pkg {
namespace {

using namespace pkg_testing;

TEST(Utf8Text, OnlyWellFormedUtf8Passes) {
    const struct {
        const char* text;
        bool wellFormed;
    } cases[] = {
        {"", true},
        {"plain/ascii.txt", true},
        {"\xC2\x80 \xDF\xBF", true},                       // the ends of the two-byte range
        {"\xE0\xA0\x80 \xED\x9F\xBF \xEE\x80\x80", true},  // around the surrogates
        {"\xF0\x90\x80\x80 \xF4\x8F\xBF\xBF", true},       // the ends of the four-byte range
        {"\xC0\xAF", false},                               // overlong "/"
        {"\xC1\xBF", false},
        {"\xE0\x80\xAF", false},
        {"\xE0\x9F\xBF", false},
        {"\xF0\x80\x80\xAF", false},
        {"\xF0\x8F\xBF\xBF", false},
        {"\xED\xA0\x80", false},  // surrogates
        {"\xED\xBF\xBF", false},
        {"\xF4\x90\x80\x80", false},  // past U+10FFFF
        {"\xF5\x80\x80\x80", false},
        {"\xFF", false},
        {"\xFE", false},
        {"\x80", false},   // continuation without a lead
        {"a\xC3", false},  // cut off
        {"\xE2\x82", false},
        {"\xF0\x9F\x98", false},
        {"\xC3.", false},  // a lead followed by no continuation
        {"\xE2\x82.", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsWellFormedUtf8(c.text), c.wellFormed) << ::testing::PrintToString(c.text);
}

// A new entry is named only by UTF-8, since the name goes out flagged as
// UTF-8; the refusal leaves the package as it was.
TEST(Utf8Text, NewEntriesRefuseNamesThatAreNotUtf8) {
    testing_support::TempDir dir(L"pkgutf8");
    const auto path = dir / L"names.zip";
    IPackagePtr package =
        zip::ZipPackageFactory::Instance().OpenPackage(utf8(path), kOpenOut | kOpenTrunc, nullptr, nullptr);
    package->BeginUpdate();
    package->SetMimetype("application/epub+zip");
    for (const char* name : {"bad\xFF.txt", "over\xC0\xAFx.txt", "sur\xED\xA0\x80.txt", "cut\xC3"}) {
        EXPECT_EQ(CodeOf([&] { package->GetFile(name, false); }), PackageError::BadArgument) << name;
        EXPECT_EQ(CodeOf([&] { package->GetDirectory(name, false); }), PackageError::BadArgument) << name;
    }
    Put(*package, "caf\xC3\xA9.txt", "kept");
    package->CommitUpdate();
    package->Close();
    ExpectToolsAccept(path);
}

}  // namespace
}  // namespace pkg
