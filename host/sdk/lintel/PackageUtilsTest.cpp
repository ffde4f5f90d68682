// The package utility: a committed package as zip tools read it ("mimetype"
// first and stored), entries refused by their paths, and packages that fail
// or are discarded leaving nothing behind.
#include "harness/HostSession.h"
#include "lintel/CreateObject.h"
#include "lintel/IPackageUtils.h"
#include "lintel/InterfacePtr.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using harness::HostSession;

// The Python check below spells this text out again, so the two have to change together.
constexpr const wchar_t kMediaType[] = L"application/vnd.example.test+zip";

class PackageUtilities : public ::testing::Test {
protected:
    ~PackageUtilities() override {
        // The utility is released before the session stops, so no interface is still held when
        // Stop reports; an empty report is the expected one.
        utils_.reset();
        EXPECT_EQ(session_.Stop(), "");
    }

    // Uses EXPECT because googletest's ASSERT macros only work in functions that return void; a
    // failure is recorded and the test goes on with the handle it got.
    PackageHandle create(const std::filesystem::path& path) {
        BVFile file;
        file.SetTString(path.c_str());
        PackageHandle package = nullptr;
        EXPECT_EQ(utils_->CreatePackage(file, TSString(kMediaType), 0, &package), 0);
        EXPECT_NE(package, nullptr);
        return package;
    }
    // The InterfacePtr takes over the returned reference and tests false when the entry was
    // refused.
    InterfacePtr<ITSStream> entry(PackageHandle package, const wchar_t* path,
                                  std::int32_t compression = kPackageEntryDeflated) {
        return InterfacePtr<ITSStream>(utils_->AddEntry(package, TSString(path), compression, 0));
    }
    static void write(const InterfacePtr<ITSStream>& stream, const std::string& bytes) {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(stream);
        EXPECT_EQ(stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())), bytes.size());
    }

    // Declared before utils_ because members are initialised in order, and QueryUtils needs a
    // running host.
    HostSession session_{{}};
    InterfacePtr<IPackageUtils> utils_{static_cast<IPackageUtils*>(UtilsBoss::QueryUtils(kPackageUtilsIID))};
    testing_support::TempDir folder_;
};

TEST_F(PackageUtilities, ACommittedPackageStartsWithItsStoredMediaType) {
    ASSERT_TRUE(utils_);
    const auto path = folder_ / L"doc.yrf";
    const PackageHandle package = create(path);
    // The temporary InterfacePtr dies at the end of the statement, which releases the stream and
    // so stores the entry before the next one is opened.
    write(entry(package, L"DOMDocument.xml"), "<DOMDocument/>");
    // The name has a space and a letter outside ASCII, to check its way through UTF-8. The hex
    // escape ends at the dot, which is no hex digit.
    write(entry(package, L"LIBRARY/a b\x00FC.png", kPackageEntryStored), std::string(300, 'x'));
    // A write of zero bytes returns 0, which equals the size asked for, and the entry still has to
    // appear in the package.
    write(entry(package, L"LIBRARY/empty.xml"), "");
    EXPECT_EQ(utils_->ClosePackage(package), 0);

    const auto listing = testing_support::runHostTool("unzip -Z1 " + testing_support::hostPath(path));
    EXPECT_EQ(listing.exitCode, 0) << listing.output;
    // rfind with position 0 can match only at the very start, so a result of 0 means the listing
    // begins with this line.
    EXPECT_EQ(listing.output.rfind("mimetype\n", 0), 0u) << listing.output;
    // unzip -t unpacks the entries and compares their checksums, which a listing does not do.
    const auto tested = testing_support::runHostTool("unzip -t " + testing_support::hostPath(path));
    EXPECT_EQ(tested.exitCode, 0) << tested.output;
    const auto read = testing_support::runPython(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    first = z.infolist()[0]
    assert first.filename == "mimetype" and first.compress_type == zipfile.ZIP_STORED, first
    assert z.read("mimetype") == b"application/vnd.example.test+zip"
    assert z.read("DOMDocument.xml") == b"<DOMDocument/>"
    assert z.read("LIBRARY/a b\u00fc.png") == b"x" * 300
    assert z.getinfo("LIBRARY/a b\u00fc.png").compress_type == zipfile.ZIP_STORED
    assert z.read("LIBRARY/empty.xml") == b""
print("ok")
)",
                                                 {testing_support::hostPath(path)});
    EXPECT_EQ(read.exitCode, 0) << read.output;
}

TEST_F(PackageUtilities, PathsThatCouldLeaveThePackageAreRefused) {
    ASSERT_TRUE(utils_);
    const auto path = folder_ / L"paths.yrf";
    const PackageHandle package = create(path);
    // These break different rules: empty, absolute, climbing out, backslash, the reserved name, an
    // empty or "." component, a trailing slash and a control character.
    const wchar_t* refused[] = {L"",        L"/root.xml", L"../up.xml", L"LIBRARY/../../up.xml", L"a\\b.xml",
                                L"mimetype", L"a//b.xml", L"./a.xml",  L"LIBRARY/", L"a\x01.xml"};
    for (const wchar_t* name : refused) EXPECT_FALSE(entry(package, name)) << std::filesystem::path(name).string();
    EXPECT_FALSE(entry(package, L"ok.xml", 5));  // an unknown compression
    // Begins with two dots but is not the component "..", so it has to pass.
    EXPECT_TRUE(entry(package, L"LIBRARY/..name.xml"));
    // Refused entries must not count as failed ones, so the package still commits.
    EXPECT_EQ(utils_->ClosePackage(package), 0);
}

TEST_F(PackageUtilities, FailedAndDiscardedPackagesLeaveNothing) {
    ASSERT_TRUE(utils_);
    const auto discarded = folder_ / L"discarded.yrf";
    PackageHandle package = create(discarded);
    write(entry(package, L"DOMDocument.xml"), "<a/>");
    // The entry is already stored by now, so discarding has to undo finished work as well as
    // remove the file.
    utils_->DiscardPackage(package);
    EXPECT_FALSE(std::filesystem::exists(discarded));

    const auto failed = folder_ / L"failed.yrf";
    package = create(failed);
    {
        auto stream = entry(package, L"DOMDocument.xml");
        write(stream, "<a/>");
        // Close then sees a state other than good, withdraws the entry and marks the package
        // failed, though the bytes themselves were written without error.
        stream->SetState(kStreamBad);  // as a failed copy leaves it
        stream->Close();
    }
    EXPECT_EQ(utils_->ClosePackage(package), kPackageFailed);
    EXPECT_FALSE(std::filesystem::exists(failed));

    // A handle that is gone, or never was, is refused.
    EXPECT_FALSE(entry(package, L"late.xml"));
    // The failed close above gave up the handle too, so it cannot be tried again.
    EXPECT_EQ(utils_->ClosePackage(package), kPackageFailed);
    utils_->DiscardPackage(package);
    PackageHandle none = nullptr;
    // An empty file is refused before any record is made, and the handle stays null.
    EXPECT_EQ(utils_->CreatePackage(BVFile(), TSString(kMediaType), 0, &none), kPackageFailed);
    EXPECT_EQ(none, nullptr);
}

}  // namespace
