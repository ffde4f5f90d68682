// The asset managers: assets as files beside the document or as entries of a
// YRF package, named and numbered; a failed export leaves neither its assets
// nor a package; zip tools and xmllint judge what a packaged export wrote.
#include "SettingsTesting.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/TempDir.h"
#include "vividoc_yrf/AssetManager.h"
#include "vividoc_yrf/PackageMediator.h"
#include "vividoc_yrf/XMLContext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace vividoc_testing;
using namespace vividoc;
using testing_support::hostPath;

// Runs the two kinds of asset manager, one writing into a folder beside the document and one into
// a package, against real files in a temporary folder. A test opens assets through a manager,
// writes to the streams it gets and releases them, then ends the export with Finish or Abort and
// looks at what is on disk. Releasing a stream closes its asset, so streams go out of scope before
// their bytes are checked. Finished packages are judged by outside programs rather than by the
// code that wrote them. The failure tests also drive PackageMediator directly, to reach errors
// below the manager.
BVFile fileAt(const std::filesystem::path& path) {
    BVFile file;
    file.SetTString(path.c_str());
    return file;
}

// Takes UnitLength units instead of stopping at a terminator, so a stray null inside a name would
// show up in the comparison.
std::wstring textOf(const TSString& text) { return std::wstring(text.GrabTString(), text.UnitLength()); }

// A null stream ends only this helper, since a fatal assertion returns from the function it stands
// in; the calling test runs on. The byte count is compared too, so a short write fails here rather
// than in a later read.
void write(ITSStream* stream, const std::string& bytes) {
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())), bytes.size());
}

// Both suites below are aliases of this fixture, so they share its helper under their own test
// names. A test runs on a fixture object of its own and so starts with a new folder.
class AssetManagers : public SettingsTest {
protected:
    struct Opened {
        std::wstring name, path;
    };
    // Opens, writes and lets go of one asset.
    static Opened asset(AssetManager& manager, const wchar_t* name, const wchar_t* extension,
                        const std::string& bytes = "bytes") {
        TSString outName, outPath;
        // The stream is released when the helper returns, so the asset is closed by the time a
        // caller reads the file or finishes the export.
        InterfacePtr<ITSStream> stream(manager.OpenAsset(TSString(name), TSString(extension), outName, outPath));
        EXPECT_TRUE(stream) << std::filesystem::path(name).string();
        // A refused asset has already failed the expectation above; skipping the write keeps that
        // to one failure.
        if (stream) write(stream.get(), bytes);
        return {textOf(outName), textOf(outPath)};
    }

    testing_support::TempDir folder_;
};

using DirectoryAssets = AssetManagers;

TEST_F(DirectoryAssets, AssetsAreNamedNumberedAndWrittenIntoTheirFolder) {
    const auto manager = NewDirectoryAssetManager(fileAt(folder_ / L"doc.xml"), TSString(L"LIBRARY"), {});
    ASSERT_TRUE(manager);
    ASSERT_NE(manager->GetDocumentStream(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(folder_ / L"LIBRARY"));  // made with the first asset
    // The rows run in order against one manager, because the numbers depend on what was asked
    // before. Photo, " photo " and PHOTO count as one name, so the second gets 2 and the third
    // gets 3. The second keeps its blanks, giving " photo 2", while its extension " PNG " is
    // trimmed and lowered to png.
    const struct {
        const wchar_t* name;
        const wchar_t* extension;
        const wchar_t* outName;
        const wchar_t* outPath;
        const wchar_t* file;
    } cases[] = {
        {L"Photo", L"jpg", L"Photo", L"LIBRARY/Photo.jpg", L"Photo.jpg"},
        {L" photo ", L" PNG ", L" photo 2", L"LIBRARY/%20photo%202.png", L" photo 2.png"},
        {L"PHOTO", L"png", L"PHOTO3", L"LIBRARY/PHOTO3.png", L"PHOTO3.png"},
        {L"50% off", L"png", L"50_ off", L"LIBRARY/50_%20off.png", L"50_ off.png"},
        {L"M\x00FCnchen", L"gif", L"M\x00FCnchen", L"LIBRARY/M%fcnchen.gif", L"M\x00FCnchen.gif"},
        {L"\x6F22\x5B57", L"png", L"\x6F22\x5B57", L"LIBRARY/\x6F22\x5B57.png", L"\x6F22\x5B57.png"},
    };
    for (const auto& c : cases) {
        const Opened opened = asset(*manager, c.name, c.extension);
        EXPECT_EQ(opened.name, c.outName);
        EXPECT_EQ(opened.path, c.outPath);
        // The file on disk carries the plain name, while outPath is the escaped form meant for the
        // document: " photo 2.png" against "%20photo%202.png".
        EXPECT_EQ(testing_support::readFileBytes(folder_ / L"LIBRARY" / c.file), "bytes");
    }
    TSString outName, outPath;
    // An XML asset is asked for without an extension; the manager adds .xml itself.
    InterfacePtr<ITSStream> symbol(manager->OpenXMLAsset(TSString(L"Symbol 1"), outName, outPath));
    EXPECT_TRUE(symbol);
    EXPECT_EQ(textOf(outPath), L"LIBRARY/Symbol%201.xml");
    TSString unique;
    // MakeUniqueName trims the blanks and numbers even the first request, so " frame " gives
    // frame1, where OpenAsset would leave a first name without a number.
    EXPECT_TRUE(manager->MakeUniqueName(TSString(L" frame "), unique));
    EXPECT_EQ(textOf(unique), L"frame1");
    EXPECT_EQ(manager->Finish(), 0);
}

TEST_F(DirectoryAssets, HostileNamesAllLandInTheFolder) {
    const auto manager = NewDirectoryAssetManager(fileAt(folder_ / L"doc.xml"), TSString(L"LIBRARY"), {});
    ASSERT_TRUE(manager);
    // Covers climbing paths, absolute paths, device names, control characters, a lone surrogate,
    // an overlong name and an empty one. The literal with \x1F is split before the b, because b is
    // a hex digit and would otherwise be read as part of the escape.
    const std::wstring names[] = {L"../../outside", L"..",         L"C:\\Windows\\evil", L"/abs",
                                  L"CON",           L"nul",        L"COM1",              L"a\x01\x1F" L"b",
                                  std::wstring(1, wchar_t(0xD800)), std::wstring(10000, L'x'), L""};
    for (const std::wstring& name : names) asset(*manager, name.c_str(), L"png");
    std::size_t inside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_ / L"LIBRARY")) {
        EXPECT_TRUE(entry.is_regular_file()) << entry.path().string();
        ++inside;
    }
    // Equal counts prove two things: no name landed elsewhere, and no two names ended in the same
    // file. The second matters because the lone surrogate and the empty name both clean to an
    // underscore and need numbering to stay apart.
    EXPECT_EQ(inside, std::size(names));
    // Beside the document and its library nothing else may appear, which catches a name that
    // climbs one level.
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
        EXPECT_TRUE(entry.path() == folder_ / L"LIBRARY" || entry.path() == folder_ / L"doc.xml")
            << entry.path().string();
}

// Each asset is a file of its own: a name that numbering gave already takes
// the next number, and no asset replaces another's bytes.
TEST_F(DirectoryAssets, NoAssetReplacesAnotherOfTheExport) {
    const auto manager = NewDirectoryAssetManager(fileAt(folder_ / L"doc.xml"), TSString(L"LIBRARY"), {});
    ASSERT_TRUE(manager);
    // The second photo becomes photo2, so the request for photo2 finds its name taken and becomes
    // photo22. PHOTO2 would then become PHOTO22, which equals photo22 when case is ignored, so it
    // moves on to PHOTO23.
    const wchar_t* requests[] = {L"photo", L"photo", L"photo2", L"PHOTO2"};
    std::vector<std::wstring> names;
    for (const wchar_t* request : requests)
        names.push_back(asset(*manager, request, L"png", "image " + std::to_string(names.size())).name);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"photo", L"photo2", L"photo22", L"PHOTO23"}));
    // The bytes hold the position of the request, counted before its name was added, so a file
    // that was written over would show a later number.
    for (std::size_t at = 0; at < names.size(); ++at)
        EXPECT_EQ(testing_support::readFileBytes(folder_ / L"LIBRARY" / (names[at] + L".png")),
                  "image " + std::to_string(at));
    EXPECT_EQ(manager->Finish(), 0);
}

// A library file another YRF document of the folder refers to keeps that
// document's bytes: its asset does not open. Files no other document refers
// to, and a document's own earlier library, are written.
TEST_F(DirectoryAssets, ALibraryFileOfAnotherDocumentIsNotWrittenOver) {
    const std::filesystem::path library = folder_ / L"LIBRARY";
    std::filesystem::create_directories(library);
    // The second reference is escaped as it would be in a document: M%fcnchen%201.xml has to be
    // matched with the file whose name holds the plain letter and blank.
    testing_support::writeFileBytes(folder_ / L"a.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                        "<DOMDocument><symbols><Include href=\"LIBRARY/Spread_1.xml\"/>"
                                                        "<Include href=\"LIBRARY/M%fcnchen%201.xml\"/></symbols>"
                                                        "</DOMDocument>");
    testing_support::writeFileBytes(folder_ / L"notes.txt", "href=\"LIBRARY/Spread_3.xml\"");
    // All four files start with the same bytes; what tells them apart is whether a.xml refers to
    // them, and Spread_3 is mentioned only in the text file.
    for (const wchar_t* name : {L"Spread_1.xml", L"M\x00FCnchen 1.xml", L"Spread_2.xml", L"Spread_3.xml"})
        testing_support::writeFileBytes(library / name, "a's");
    {
        // This export is b.xml, a different document that shares the LIBRARY folder with a.xml.
        const auto manager = NewDirectoryAssetManager(fileAt(folder_ / L"b.xml"), TSString(L"LIBRARY"), {});
        ASSERT_TRUE(manager);
        for (const wchar_t* claimed : {L"Spread_1", L"M\x00FCnchen 1"}) {
            TSString outName, outPath;
            // A refusal is a null stream. The name is not quietly changed to a free one.
            InterfacePtr<ITSStream> refused(manager->OpenXMLAsset(TSString(claimed), outName, outPath));
            EXPECT_FALSE(refused) << std::filesystem::path(claimed).string();
        }
        // Left over, or named only by a file that is no YRF document.
        asset(*manager, L"Spread_2", L"xml", "b's");
        asset(*manager, L"Spread_3", L"xml", "b's");
        // Ending with Abort also checks that taking back this export's assets leaves the refused
        // files alone, as the reads below show.
        manager->Abort();
    }
    EXPECT_EQ(testing_support::readFileBytes(library / L"Spread_1.xml"), "a's");
    EXPECT_EQ(testing_support::readFileBytes(library / L"M\x00FCnchen 1.xml"), "a's");
    // The document itself exported again writes its own library.
    const auto again = NewDirectoryAssetManager(fileAt(folder_ / L"a.xml"), TSString(L"LIBRARY"), {});
    ASSERT_TRUE(again);
    // The references in a.xml now belong to the document being exported, so they no longer block
    // its own Spread_1.
    asset(*again, L"Spread_1", L"xml", "a's again");
    EXPECT_EQ(again->Finish(), 0);
    EXPECT_EQ(testing_support::readFileBytes(library / L"Spread_1.xml"), "a's again");
}

TEST_F(DirectoryAssets, AbortTakesBackTheAssetsAndTheFolderItMade) {
    {
        // The inner scope destroys the manager before the check, so both Abort and the destructor
        // have run when the folder is looked for.
        const auto manager = NewDirectoryAssetManager(fileAt(folder_ / L"doc.xml"), TSString(L"LIBRARY"), {});
        asset(*manager, L"one", L"png");
        asset(*manager, L"two", L"xml");
        manager->Abort();
    }
    EXPECT_FALSE(std::filesystem::exists(folder_ / L"LIBRARY"));

    // A folder that was there keeps what others put in it.
    std::filesystem::create_directories(folder_ / L"LIBRARY");
    // This file stands for content the export did not write. Abort may remove mine.png but neither
    // this file nor the folder that existed before.
    testing_support::writeFileBytes(folder_ / L"LIBRARY" / L"keep.png", "theirs");
    const auto manager = NewDirectoryAssetManager(fileAt(folder_ / L"doc.xml"), TSString(L"LIBRARY"), {});
    asset(*manager, L"mine", L"png");
    manager->Abort();
    EXPECT_TRUE(std::filesystem::exists(folder_ / L"LIBRARY" / L"keep.png"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / L"LIBRARY" / L"mine.png"));
}

using PackagedAssets = AssetManagers;

TEST_F(PackagedAssets, APackagedExportIsAPackageZipToolsAndXmllintAccept) {
    const auto path = folder_ / L"doc.yrf";
    {
        const auto manager = NewUCFAssetManager(fileAt(path), TSString(L"DOMDocument.xml"), TSString(L"LIBRARY"), {});
        ASSERT_TRUE(manager);
        {
            const InterfacePtr<IXMLUtils> xml(utils<IXMLUtils>());
            ASSERT_TRUE(xml);
            // The writer works on the manager's document stream, which stays with the manager;
            // only the writer and its context end with this block.
            const InterfacePtr<IXMLOutStream> writer(
                xml->CreateXMLOutStream(manager->GetDocumentStream(), kXMLEncodingUTF8, 1));
            GraphicsSmartPtr<XMLContext> document(new XMLContext(writer.get()));
            // The element is pushed but not popped here, so it has to be closed by the time the
            // block ends, or xmllint would reject the document below. The context is declared last
            // and is therefore released before the writer it uses. The name "<&>" is there to be
            // escaped.
            document->PushElement(TSString(L"DOMDocument"), {{TSString(L"name"), TSString(L"<&>")}}, true, true);
            document->WriteEmptyElement(TSString(L"DOMBitmapItem"), {{TSString(L"href"), TSString(L"Photo.png")}});
        }
        EXPECT_EQ(asset(*manager, L"Photo", L"png", std::string(5000, 'p')).path, L"LIBRARY/Photo.png");
        // The returned path is escaped for use in the document, while the entry itself is listed
        // below with a plain blank, as "Symbol 1.xml".
        EXPECT_EQ(asset(*manager, L"Symbol 1", L"xml", "<symbol/>").path, L"LIBRARY/Symbol%201.xml");
        EXPECT_EQ(manager->Finish(), 0);
    }
    const auto listing = testing_support::runHostTool("unzip -Z1 " + hostPath(path));
    // The order is part of the check: mimetype has to be the first entry of the package.
    EXPECT_EQ(listing.output, "mimetype\nDOMDocument.xml\nLIBRARY/Photo.png\nLIBRARY/Symbol 1.xml\n");
    const auto tested = testing_support::runHostTool("unzip -t " + hostPath(path));
    EXPECT_EQ(tested.exitCode, 0) << tested.output;
    // The exit code of a shell pipeline is that of its last command, so this reports whether
    // xmllint found the document well formed.
    const auto checked = testing_support::runHostTool("unzip -p " + hostPath(path) +
                                                      " DOMDocument.xml | xmllint --noout -");
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
    // Checks what the zip tools do not judge: mimetype is first and stored without compression,
    // the image bytes come back whole, and the attribute was escaped to &lt;&amp;&gt;. A failed
    // assert ends Python with a nonzero exit code.
    const auto read = testing_support::runPython(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    first = z.infolist()[0]
    assert first.filename == "mimetype" and first.compress_type == zipfile.ZIP_STORED, first
    assert z.read("mimetype") == b"application/vnd.brivane.yrf+zip"
    assert z.read("LIBRARY/Photo.png") == b"p" * 5000
    assert b'name="&lt;&amp;&gt;"' in z.read("DOMDocument.xml")
print("ok")
)",
                                                 {hostPath(path)});
    EXPECT_EQ(read.exitCode, 0) << read.output;
}

TEST_F(PackagedAssets, AFailedOrAbortedExportLeavesNoPackage) {
    const auto aborted = folder_ / L"aborted.yrf";
    {
        const auto manager =
            NewUCFAssetManager(fileAt(aborted), TSString(L"DOMDocument.xml"), TSString(L"LIBRARY"), {});
        ASSERT_TRUE(manager);
        write(manager->GetDocumentStream(), "<DOMDocument/>");
        asset(*manager, L"Photo", L"png");
        manager->Abort();
        EXPECT_EQ(manager->Finish(), kVividoc_OpenFileError);  // nothing left to commit
    }
    // Looked for after the manager is gone, so a package written late by its destructor would be
    // caught as well.
    EXPECT_FALSE(std::filesystem::exists(aborted));

    // An asset whose stream went bad leaves the package incomplete: none is committed.
    const auto broken = folder_ / L"broken.yrf";
    {
        const auto manager =
            NewUCFAssetManager(fileAt(broken), TSString(L"DOMDocument.xml"), TSString(L"LIBRARY"), {});
        ASSERT_TRUE(manager);
        write(manager->GetDocumentStream(), "<DOMDocument/>");
        TSString name, path;
        InterfacePtr<ITSStream> stream(manager->OpenAsset(TSString(L"Photo"), TSString(L"png"), name, path));
        write(stream.get(), "half a picture");
        // The bytes written so far were accepted, so the state set here is the only sign of
        // trouble when the stream is released on the next line.
        stream->SetState(kStreamBad);
        stream.reset();
        // A good asset after the bad one still opens, but it must not clear the failure: Finish
        // reports the error all the same.
        asset(*manager, L"Other", L"png");
        EXPECT_EQ(manager->Finish(), kVividoc_OpenFileError);
    }
    EXPECT_FALSE(std::filesystem::exists(broken));

    // An entry the package refuses fails the whole package, once.
    const auto failed = folder_ / L"failed.yrf";
    GraphicsSmartPtr<PackageMediator> mediator(new PackageMediator(fileAt(failed)));
    ASSERT_TRUE(mediator->HasPackage());
    {
        // The first entry is closed at the end of this block, so the package already holds
        // something good when the refused entry spoils it.
        InterfacePtr<ITSStream> good(mediator->OpenEntry(TSString(L"DOMDocument.xml")));
        write(good.get(), "<a/>");
    }
    // The refusal may come as a null stream or only when the stream closes at the end of a pass.
    // The loop allows for both, and a second pass checks that a further attempt does no harm.
    for (int twice = 0; twice < 2; ++twice) {
        InterfacePtr<ITSStream> refused(mediator->OpenEntry(TSString(L"../outside.png")));
        if (!refused) break;  // the package is gone after the first failure
        write(refused.get(), "x");
    }
    EXPECT_EQ(mediator->GetFirstError(), kVividoc_OpenFileError);
    EXPECT_FALSE(mediator->HasPackage());
    // Commit after a failure answers with the stored error and writes no file.
    EXPECT_EQ(mediator->Commit(), kVividoc_OpenFileError);
    EXPECT_FALSE(std::filesystem::exists(failed));

    // Bytes that cannot be read back are a lost entry, not a silent gap.
    const auto lost = folder_ / L"lost.yrf";
    GraphicsSmartPtr<PackageMediator> second(new PackageMediator(fileAt(lost)));
    GraphicsSmartPtr<PackageStreamCallback> callback(new PackageStreamCallback(second.get(), TSString(L"x.xml")));
    // Plays the closing of a stream with nothing to read from, by passing null to the callback
    // that would hand the entry to the mediator.
    callback->StreamClosed(nullptr);
    EXPECT_EQ(second->Commit(), kVividoc_OpenFileError);
    EXPECT_FALSE(std::filesystem::exists(lost));
}

// Symbols stay open while their images are written: entries open at the same
// time, closed in any order, each keep exactly their own bytes.
TEST_F(PackagedAssets, AssetsOpenAtTheSameTimeKeepTheirOwnBytes) {
    const auto path = folder_ / L"nested.yrf";
    {
        const auto manager = NewUCFAssetManager(fileAt(path), TSString(L"DOMDocument.xml"), TSString(L"LIBRARY"), {});
        ASSERT_TRUE(manager);
        write(manager->GetDocumentStream(), "<DOMDocument>");
        TSString name, outPath;
        // Page and Inner stay open together with the document stream. The name and path results
        // are reused because this test looks only at the contents.
        InterfacePtr<ITSStream> page(manager->OpenXMLAsset(TSString(L"Page"), name, outPath));
        InterfacePtr<ITSStream> inner(manager->OpenXMLAsset(TSString(L"Inner"), name, outPath));
        write(page.get(), "<page>");
        // A whole asset is opened, written and closed while three streams are open. Its 70000
        // bytes exceed 65535, so a length kept in 16 bits would show.
        asset(*manager, L"Photo", L"png", std::string(70000, 'p'));
        write(inner.get(), "<inner/>");
        write(page.get(), "</page>");
        // Page was opened first and is closed first, with another asset written before Inner is
        // closed, so closing does not follow the reverse of opening.
        page.reset();
        asset(*manager, L"Late", L"png", "late");
        inner.reset();
        write(manager->GetDocumentStream(), "</DOMDocument>");
        EXPECT_EQ(manager->Finish(), 0);
    }
    // The names are sorted because this test does not fix the order of entries; capitals sort
    // first, which puts mimetype last. testzip reads the entries and checks their checksums.
    const auto read = testing_support::runPython(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    assert z.testzip() is None
    assert sorted(z.namelist()) == ["DOMDocument.xml", "LIBRARY/Inner.xml", "LIBRARY/Late.png",
                                    "LIBRARY/Page.xml", "LIBRARY/Photo.png", "mimetype"], z.namelist()
    assert z.read("DOMDocument.xml") == b"<DOMDocument></DOMDocument>"
    assert z.read("LIBRARY/Page.xml") == b"<page></page>"
    assert z.read("LIBRARY/Inner.xml") == b"<inner/>"
    assert z.read("LIBRARY/Photo.png") == b"p" * 70000
    assert z.read("LIBRARY/Late.png") == b"late"
print("ok")
)",
                                                 {hostPath(path)});
    EXPECT_EQ(read.exitCode, 0) << read.output;
    EXPECT_EQ(testing_support::runHostTool("unzip -t " + hostPath(path)).exitCode, 0);
}

// One path takes one entry: a second stream for it, in any case, is refused
// and the package keeps the first.
TEST_F(PackagedAssets, APathTakesOneEntryOnly) {
    const auto path = folder_ / L"once.yrf";
    {
        GraphicsSmartPtr<PackageMediator> mediator(new PackageMediator(fileAt(path)));
        ASSERT_TRUE(mediator->HasPackage());
        {
            InterfacePtr<ITSStream> first(mediator->OpenEntry(TSString(L"LIBRARY/a.xml")));
            write(first.get(), "first");
        }
        // The second spelling differs only in case. Unpacked on a file system that ignores case,
        // the two entries would be one file.
        for (const wchar_t* again : {L"LIBRARY/a.xml", L"LIBRARY/A.XML"}) {
            InterfacePtr<ITSStream> second(mediator->OpenEntry(TSString(again)));
            EXPECT_FALSE(second) << std::filesystem::path(again).string();
            // Should a second stream be given after all, its bytes are written so that the content
            // check below can tell which entry was kept.
            if (second) write(second.get(), "second");
        }
        // A repeated path is refused without failing the package, so Commit succeeds here, unlike
        // after the climbing name in the test above.
        EXPECT_EQ(mediator->Commit(), 0);
    }
    EXPECT_EQ(testing_support::runHostTool("unzip -Z1 " + hostPath(path)).output, "mimetype\nLIBRARY/a.xml\n");
    EXPECT_EQ(testing_support::runHostTool("unzip -p " + hostPath(path) + " LIBRARY/a.xml").output, "first");
}

// The folder in the path does not exist, so the failure has to show at creation, as a null
// manager, before an exporter writes anything to it.
TEST_F(PackagedAssets, APackageThatCannotBeMadeGivesNoManager) {
    const auto manager = NewUCFAssetManager(fileAt(folder_ / L"no such folder" / L"doc.yrf"),
                                            TSString(L"DOMDocument.xml"), TSString(L"LIBRARY"), {});
    EXPECT_FALSE(manager);
}

}  // namespace
