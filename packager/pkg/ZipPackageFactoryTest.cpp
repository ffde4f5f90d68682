/*
 * Checks the factory from outside: probing by signature, opening in different modes, the errors
 * raised in the wrong state, and the cleaning of entry names and references. Expected failures run
 * inside CodeOf, whose result is compared with a PackageError, so a check fails on a different
 * error as well as on none. The tests share one factory instance but leave its default file system
 * and parser alone.
 */
#include "ZipPackage.h"
#include "pkg/Package.h"
#include "support/TempDir.h"
#include "testing/PackageTesting.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace pkg {
namespace {

using namespace pkg_testing;
using zip::ZipPackageFactory;

TEST(ZipPackageFactory, ProbesTheFirstFourBytes) {
    testing_support::TempDir dir(L"pkgprobe");
    auto& factory = ZipPackageFactory::Instance();
    struct Case {
        std::string bytes;
        bool isPackage;
        std::optional<PackageError> error;  // what the probe throws instead of answering
    };
    // The second case is a complete empty archive, a 4-byte signature and 18 zero bytes making the
    // 22-byte end record, and still answers false. The last two are shorter than a signature.
    const Case cases[] = {{std::string("PK\x03\x04rest", 8), true, std::nullopt},
                          {std::string("PK\x05\x06", 4) + std::string(18, '\0'), false, std::nullopt},
                          {std::string("PK\x07\x08", 4) + "xxxx", false, PackageError::SplitArchive},
                          {"PK\x03", false, std::nullopt},
                          {"", false, std::nullopt}};
    const auto path = dir / L"probe.bin";
    for (const Case& c : cases) {
        writeFileBytes(path, c.bytes);
        bool got = false;
        // For the cases that answer, the expected error is nullopt, so an unexpected throw fails
        // here before the answer is looked at.
        EXPECT_EQ(CodeOf([&] { got = factory.IsPackage(utf8(path), nullptr, nullptr); }), c.error)
            << c.bytes.size();
        if (!c.error) {
            EXPECT_EQ(got, c.isPackage) << c.bytes.size();
        }
    }
}

TEST(ZipPackageFactory, ModesStartEmptyOrReadAndStateIsChecked) {
    testing_support::TempDir dir(L"pkgmodes");
    auto& factory = ZipPackageFactory::Instance();
    const std::string path = utf8(dir / L"p.zip");
    RunPython("import sys, zipfile\n"
              "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
              "    z.writestr('a.txt', 'a')\n",
              dir / L"p.zip");
    IPackagePtr reading = factory.OpenPackage(path, kOpenIn);
    EXPECT_EQ(reading->GetEntryType("a.txt"), kEntryFile);
    EXPECT_EQ(reading->GetOpenMode(true), 1);
    // The package's own method starts at 8 (deflate), although Python stored a.txt uncompressed.
    EXPECT_EQ(reading->GetCompressionMethod(), 8);
    reading->SetCompressionMethod(0);
    EXPECT_EQ(reading->GetCompressionMethod(), 0);
    std::string name;
    reading->GetFileName(name);
    EXPECT_EQ(name, path);
    EXPECT_NE(reading->GetPackageFile(), nullptr);
    // A stream goes one way: asking for both directions is not implemented, and asking for neither
    // is a bad argument.
    EXPECT_EQ(CodeOf([&] { reading->GetFile("a.txt", true)->GetStream(kStreamRead | kStreamWrite); }),
              PackageError::NotImplemented);
    EXPECT_EQ(CodeOf([&] { reading->GetFile("a.txt", true)->GetStream(0); }), PackageError::BadArgument);
    EXPECT_EQ(CodeOf([&] { reading->GetFile("missing.txt", true); }), PackageError::EntryNotFound);
    // A trailing slash names a directory, so it is refused as a file name even where the entry
    // need not exist.
    EXPECT_EQ(CodeOf([&] { reading->GetFile("dir/", false); }), PackageError::BadArgument);
    EXPECT_EQ(CodeOf([&] { reading->GetFile("a.txt", true)->SetCompressionMethod(12); }),
              PackageError::BadArgument);
    IPkgEntryIteratorPtr iterator;
    EXPECT_EQ(CodeOf([&] { reading->CreateEntryIterator(iterator, nullptr, "*.txt"); }),
              PackageError::NotImplemented);
    reading->Close();
    // After Close, the calls that need an open package report IllegalState, a second Close
    // included, while the conformance status and the options can still be read.
    EXPECT_EQ(CodeOf([&] { reading->GetEntryType("a.txt"); }), PackageError::IllegalState);
    EXPECT_EQ(CodeOf([&] { reading->Close(); }), PackageError::IllegalState);
    EXPECT_EQ(CodeOf([&] { reading->BeginUpdate(); }), PackageError::IllegalState);
    EXPECT_EQ(reading->GetConformanceStatus(), Code(PackageError::MissingMimetype));
    EXPECT_EQ(reading->GetOption(kOptionConformance), 0);

    // The factory hands out packages that are already open, so a second Open is tried on a package
    // built directly.
    auto raw = std::make_shared<zip::ZipPackage>(factory.GetDefaultFileSystem()->MakeFileName(path),
                                                 factory.GetDefaultFileSystem(), nullptr, nullptr);
    raw->Open(kOpenIn);
    EXPECT_EQ(CodeOf([&] { raw->Open(kOpenIn); }), PackageError::AlreadyOpen);
    raw->Close();

    // Mode 18 over an existing package discards its content.
    IPackagePtr fresh = factory.OpenPackage(path, kOpenOut | kOpenTrunc);
    EXPECT_EQ(fresh->GetEntryType("a.txt"), kEntryNone);
    fresh->Close();
    EXPECT_EQ(CodeOf([&] { factory.OpenPackage(path, kOpenApp); }), PackageError::UnsupportedOperation);
}

TEST(ZipPackageFactory, NamesAreNormalisedAndNeverLeaveTheRoot) {
    auto& factory = ZipPackageFactory::Instance();
    struct Case {
        const char* path;
        const char* expected;  // null: refused with 22
    };
    // Dot segments before a '#' are resolved, while text from the '#' on is kept as it is.
    // Climbing is still counted there: a/#/../../x goes down two levels and up two, so it is
    // returned unchanged, but a third ".." would leave the root and is refused. Drive letters, and
    // backslashes used as separators, are refused too.
    const Case entryNames[] = {
        {"/META-INF/container.xml", "META-INF/container.xml"},
        {"META-INF//container.xml", "META-INF/container.xml"},
        {"META-INF/./x/../container.xml", "META-INF/container.xml"},
        {"a/b#c/../d", "a/b#c/../d"},
        {"a/./#frag/..", "a/#frag/.."},
        {"a/..#x", "#x"},
        {"...x/y.", "...x/y."},
        {"a/b/.", "a/b/"},
        {"a/b/..", "a/"},
        {"/", "/"},
        {"./", "/"},
        {"..", nullptr},
        {"../x", nullptr},
        {"a/../../x", nullptr},
        {"C:/windows/x", nullptr},
        {"c:x", nullptr},
        {"a\\..\\..\\x", nullptr},
        {"\\server\\x", nullptr},
        {"a/#/../../x", "a/#/../../x"},
        {"a/#/../../../x", nullptr},
        {"", nullptr},
    };
    for (const Case& c : entryNames) {
        SCOPED_TRACE(c.path);
        if (!c.expected) {
            EXPECT_EQ(CodeOf([&] { factory.NormalizeEntryName(c.path); }), PackageError::BadArgument);
            continue;
        }
        EXPECT_EQ(factory.NormalizeEntryName(c.path), c.expected);
    }
    struct Reference {
        const char* file;
        const char* reference;
        const char* expected;
    };
    // References resolve against the folder of the file: from OPS/text/, "../images/a.png" climbs
    // to OPS/ and gives /OPS/images/a.png. Unlike in entry names, climbing past the root is not
    // refused: from OPS/, "../../x" stops there and gives /x. References with a scheme or a host
    // come back unchanged.
    const Reference references[] = {
        {"OPS/text/ch1.html", "../images/a.png", "/OPS/images/a.png"},
        {"OPS/text/ch1.html", "#note", "/OPS/text/ch1.html#note"},
        {"OPS/text/ch1.html", "/abs/x.css", "/abs/x.css"},
        {"OPS/text/ch1.html", "http://example.org/x", "http://example.org/x"},
        {"OPS/text/ch1.html", "//host/x", "//host/x"},
        {"top.html", "a.png", "/a.png"},
        {"OPS/ch1.html", "../../x", "/x"},
    };
    for (const Reference& r : references) {
        EXPECT_EQ(factory.ResolveReference(r.file, r.reference), r.expected) << r.reference;
    }
}

}  // namespace
}  // namespace pkg
