/*
 * Tests that public properties survive a round trip through the properties file, and how odd files
 * are read. SmallXmlParser turns the text into the callbacks the property manager listens to, and
 * PutProperties stores chosen XML as it stands. The test first commits properties through the
 * package and checks the XML, then reads files with a repeated key and with a wrong root. The
 * parser is set on the shared factory, so each step depends on which one is set there.
 */
#include "pkg/IXMLParser.h"
#include "pkg/Package.h"
#include "support/TempDir.h"
#include "testing/PackageTesting.h"

#include <gtest/gtest.h>

#include <iterator>
#include <sstream>
#include <vector>

namespace pkg {
namespace {

using namespace pkg_testing;
using zip::ZipPackageFactory;

// Enough of an XML parser for the properties file: elements with double-quoted attributes, text
// and a declaration. It stands in for the outside parser a caller would hand the factory.
class SmallXmlParser : public IXMLParser {
public:
    void SetEventHandler(IXMLParser_EventHandler* handler) override { handler_ = handler; }
    void Parse(std::istream& stream) override {
        const std::string text((std::istreambuf_iterator<char>(stream)), {});
        size_t at = 0;
        while (at < text.size()) {
            const size_t open = text.find('<', at);
            // Text before the next tag, or the rest when no tag follows. Runs of spaces and
            // newlines between elements are not reported.
            if (open != at) {
                const std::string chunk = text.substr(at, open - at);
                if (chunk.find_first_not_of(" \n") != std::string::npos &&
                    handler_->CharacterData(chunk.data(), chunk.size()) != 0)
                    return;
            }
            if (open == std::string::npos) return;
            const size_t close = text.find('>', open);
            std::string tag = text.substr(open + 1, close - open - 1);
            at = close + 1;
            if (tag[0] == '?') continue;
            if (tag[0] == '/') {
                if (handler_->EndElement(tag.substr(1).c_str()) != 0) return;
                continue;
            }
            // A trailing slash yields a start and at once an end, so the handler's depth comes
            // back to what it was.
            const bool empty = tag.back() == '/';
            if (empty) tag.pop_back();
            std::istringstream parts(tag);
            std::string name;
            parts >> name;
            std::vector<std::string> values;
            std::string attribute;
            // Attributes are split at whitespace, so a value must hold none.
            while (parts >> attribute) {
                const size_t equals = attribute.find('=');
                values.push_back(attribute.substr(0, equals));
                // Skips the equals sign and the opening quote and drops the closing one:
                // key="mac_type" has 14 characters with the equals sign at 3, so 14 - 3 - 3 = 8
                // characters are taken from position 5.
                values.push_back(attribute.substr(equals + 2, attribute.size() - equals - 3));
            }
            std::vector<const char*> pointers;
            // Pointers are taken once values is complete, since growing the vector can move the
            // strings and leave earlier pointers dangling.
            for (const std::string& value : values) pointers.push_back(value.c_str());
            // The handler reads pairs until it meets a null name.
            pointers.push_back(nullptr);
            pointers.push_back(nullptr);
            if (handler_->StartElement(name.c_str(), pointers.data()) != 0) return;
            if (empty && handler_->EndElement(name.c_str()) != 0) return;
        }
    }
    void Finish() override {}

private:
    IXMLParser_EventHandler* handler_ = nullptr;
};

// Writes a properties file of the test's own; without a parser the package leaves it alone (with
// one, a commit rewrites it from the properties it holds).
void PutProperties(const std::filesystem::path& path, const std::string& xml) {
    auto& factory = ZipPackageFactory::Instance();
    IXMLParser* parser = factory.GetPropertyParser();
    factory.SetPropertyParser(nullptr);
    IPackagePtr package = ZipPackageFactory::Instance().OpenPackage(utf8(path), kOpenOut | kOpenTrunc);
    package->BeginUpdate();
    IPkgStreamPtr stream = package->GetFile("META-INF/pkgproperties.xml", false)->GetStream(kStreamWrite);
    *stream << xml;
    stream->Close();
    // The test reads the properties through this entry, so the package needs it too.
    IPkgStreamPtr other = package->GetFile("a.txt", false)->GetStream(kStreamWrite);
    *other << "a";
    other->Close();
    package->CommitUpdate();
    package->Close();
    factory.SetPropertyParser(parser);
}

TEST(PkgPropertyMgr, PublicPropertiesGoThroughThePropertiesFile) {
    testing_support::TempDir dir(L"pkgxml");
    SmallXmlParser parser;
    auto& factory = ZipPackageFactory::Instance();
    factory.SetPropertyParser(&parser);
    const auto path = dir / L"p.zip";
    {
        IPackagePtr package = factory.OpenPackage(utf8(path), kOpenIn | kOpenOut | kOpenTrunc);
        package->BeginUpdate();
        IPkgFilePtr file = package->GetFile("a.txt", false);
        file->SetProperty(kPropertyDateTime, "2020-05-06T07:08:09");
        file->SetProperty(kPropertyMacType, "TEXT");
        EXPECT_EQ(CodeOf([&] { file->SetProperty(1999, "x"); }), PackageError::BadArgument);
        EXPECT_EQ(CodeOf([&] { package->SetPackageProperty(kPropertyDateTime, "x"); }),
                  PackageError::BadArgument);
        std::string value;
        EXPECT_EQ(CodeOf([&] { package->GetPackageProperty(value, kPropertyDateTime); }),
                  PackageError::BadArgument);
        *file->GetStream(kStreamWrite) << "a";
        package->CommitUpdate();
        // The commit ended the update, and the manager tests for an open update before it looks at
        // the key.
        EXPECT_EQ(CodeOf([&] { file->SetProperty(kPropertyMacType, "x"); }), PackageError::NotInUpdate);
        package->Close();
    }
    // Python reads the archive by itself, so the layout is checked without the package's own
    // reader.
    const std::string xml = RunPython("import sys, "
                                      "zipfile\nsys.stdout.write(zipfile.ZipFile(sys.argv[1]).read('META-INF/"
                                      "pkgproperties.xml').decode())\n",
                                      path);
    EXPECT_NE(xml.find("<entry path=\"a.txt\">\n<prop key=\"datetime\">2020-05-06T07:08:09</prop>\n"
                       "<prop key=\"mac_type\">TEXT</prop>\n</entry>"),
              std::string::npos)
        << xml;
    IPackagePtr package = factory.OpenPackage(utf8(path), kOpenIn);
    EXPECT_EQ(package->GetFile("a.txt", true)->GetProperty(kPropertyDateTime), "2020-05-06T07:08:09");
    package->Close();

    // Both values go to the same path and key, the second overwriting the first, so NEW stays.
    PutProperties(path,
                  "<pkgProperties><package/><entries><entry path=\"a.txt\"><prop key=\"mac_type\">OLD</prop>"
                  "<prop key=\"mac_type\">NEW</prop></entry></entries></pkgProperties>");
    package = factory.OpenPackage(utf8(path), kOpenIn);
    EXPECT_EQ(package->GetFile("a.txt", true)->GetProperty(kPropertyMacType), "NEW");
    package->Close();

    // The unknown root is let through at depth 1, but entries at depth 2 then finds no
    // pkgProperties open and fails the parse. LoadFile puts back the values from before, so the
    // property reads as empty.
    PutProperties(
        path,
        "<other><entries><entry path=\"a.txt\"><prop key=\"mac_type\">X</prop></entry></entries></other>");
    package = factory.OpenPackage(utf8(path), kOpenIn);
    EXPECT_EQ(package->GetFile("a.txt", true)->GetProperty(kPropertyMacType), "");
    package->Close();
    // The parser is a local of this test, so the factory must not keep the pointer after it.
    factory.SetPropertyParser(nullptr);
}

}  // namespace
}  // namespace pkg
