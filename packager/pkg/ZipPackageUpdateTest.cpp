/*
 * Runs the update transaction end to end: packages are filled with Put, then committed, aborted or
 * closed, and the file on disk is judged by Python and other tools as well as by opening it again.
 * Tests of abandoned and failed updates compare the file's raw bytes with a copy taken after the
 * last commit, or check that a file does not exist. Each test works in its own temporary
 * directory, and packages are closed before outside tools read them, so the tools see the finished
 * file.
 */
#include "DosDateTime.h"
#include "pkg/Package.h"
#include "support/HostTool.h"
#include "support/TempDir.h"
#include "testing/FullDiskFileSystem.h"
#include "testing/PackageTesting.h"

#include <windows.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <functional>
#include <map>
#include <sstream>

namespace pkg {
namespace {

using namespace pkg_testing;
using zip::ZipPackageFactory;
using Contents = std::map<std::string, std::string>;

// The null file system selects the factory's default one.
IPackagePtr Open(const std::filesystem::path& path, int mode, IPkgOptionProvider* options = nullptr) {
    return ZipPackageFactory::Instance().OpenPackage(utf8(path), mode, nullptr, options);
}

uint32_t Crc(const std::string& data) {
    return static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

// Python must read exactly these entries with exactly these bytes (in directory order).
void ExpectPythonReads(const std::filesystem::path& path,
                       const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string expected;
    // Holds one listing line. snprintf would cut a longer name short, which makes the comparison
    // fail instead of overrunning the buffer.
    char line[600];
    for (const auto& [name, data] : entries) {
        std::snprintf(line, sizeof line, "%s %zu %08X\n", name.c_str(), data.size(), Crc(data));
        expected += line;
    }
    // infolist() follows the central directory, so the comparison covers the order of entries too.
    // z.read checks each entry against its recorded CRC and raises on a mismatch.
    const std::string got = RunPython("import sys, zipfile, zlib\n"
                                      "z = zipfile.ZipFile(sys.argv[1])\n"
                                      "for i in z.infolist():\n"
                                      "    d = z.read(i)\n"
                                      "    print('%s %d %08X' % (i.filename, len(d), zlib.crc32(d)))\n",
                                      path);
    EXPECT_EQ(got, expected);
}

// Builds one package that covers stored, deflated, empty, large and directory entries, then checks
// its layout, its content and what a reopened package reports.
TEST(ZipPackageUpdate, NewPackageHasStoredMimetypeFirstAndPassesEveryTool) {
    testing_support::TempDir dir(L"pkgnew");
    const auto path = dir / L"book.epub";
    const std::string text = TextBytes(300000);
    // Five MiB of noise hardly compresses, so this entry stays large in the file even though it is
    // deflated.
    const std::string noise = NoiseBytes(5 * 1024 * 1024, 7);
    IPackagePtr package = Open(path, kOpenOut | kOpenTrunc);
    package->BeginUpdate();
    package->SetMimetype("application/epub+zip");
    Put(*package, "META-INF/container.xml", "<container/>");
    Put(*package, "OEBPS/stored.txt", text, 0);
    Put(*package, "OEBPS/deflated.txt", text, 8);
    // Deflate is asked for, but an entry without data ends up stored: the layout below expects
    // method 0 for it, and so does the reopened package.
    Put(*package, "OEBPS/empty.txt", "", 8);
    Put(*package, "OEBPS/noise.bin", noise, 8);
    package->GetDirectory("OEBPS/images", false)->Create();
    package->SetPackageProperty(kPropertyArchiveComment, "ten bytes!");
    package->CommitUpdate();
    package->Close();

    ExpectToolsAccept(path);
    // Prints the offset for mimetype alone, since later offsets depend on how well the data before
    // them compresses. Bit 3 of the flags (value 8) marks a data descriptor behind the entry's
    // data.
    const std::string layout = RunPython("import sys, zipfile\n"
                                         "z = zipfile.ZipFile(sys.argv[1])\n"
                                         "for i in z.infolist():\n"
                                         "    print(i.filename, i.header_offset if i.filename == 'mimetype' "
                                         "else '-', i.compress_type, i.flag_bits & 8)\n"
                                         "print(z.comment.decode())\n",
                                         path);
    EXPECT_EQ(
        layout,
        "mimetype 0 0 0\nMETA-INF/container.xml - 8 0\nOEBPS/stored.txt - 0 0\nOEBPS/deflated.txt - 8 0\n"
        "OEBPS/empty.txt - 0 0\nOEBPS/noise.bin - 8 0\nOEBPS/images/ - 0 0\nten bytes!\n");
    ExpectPythonReads(path, {{"mimetype", "application/epub+zip"},
                             {"META-INF/container.xml", "<container/>"},
                             {"OEBPS/stored.txt", text},
                             {"OEBPS/deflated.txt", text},
                             {"OEBPS/empty.txt", ""},
                             {"OEBPS/noise.bin", noise},
                             {"OEBPS/images/", ""}});
    const std::string raw = readFileBytes(path);
    // A local header has 30 fixed bytes, then the name. "mimetype" fills bytes 30 to 37, so
    // finding the 20 characters of the type at 38 proves that the header has no extra field and
    // that the data is stored uncompressed. This fixed position lets a reader recognise an EPUB
    // without parsing the zip.
    EXPECT_EQ(raw.compare(30, 8, "mimetype"), 0);
    EXPECT_EQ(raw.compare(38, 20, "application/epub+zip"), 0);

    IPackagePtr again = Open(path, kOpenIn);
    // With mimetype stored first and unadorned, reading finds nothing to object to. The package in
    // the factory tests has no such entry and reports MissingMimetype.
    EXPECT_EQ(again->GetConformanceStatus(), Code(PackageError::None));
    EXPECT_EQ(again->GetMimetype(), "application/epub+zip");
    EXPECT_EQ(ReadAll(*again, "OEBPS/noise.bin"), noise);
    IPkgFilePtr empty = again->GetFile("OEBPS/empty.txt", true);
    EXPECT_EQ(empty->GetSize64(), 0u);
    EXPECT_EQ(empty->GetCompressedSize64(), 0u);
    EXPECT_EQ(empty->GetCRC(), 0u);
    EXPECT_EQ(empty->GetCompressionMethod(), 0);
    std::string comment;
    again->GetPackageProperty(comment, kPropertyArchiveComment);
    EXPECT_EQ(comment, "ten bytes!");
}

TEST(ZipPackageUpdate, DataDescriptorsWhenTheOptionAsksForThem) {
    testing_support::TempDir dir(L"pkgdd");
    const auto path = dir / L"dd.zip";
    // The package gets a pointer to these options, so they are declared before it and outlive it.
    Options always({{kOptionDataDescriptor, kDataDescriptorAlways}});
    const std::string text = TextBytes(100000);
    IPackagePtr package = Open(path, kOpenOut | kOpenTrunc, &always);
    package->BeginUpdate();
    package->SetMimetype("application/epub+zip");
    Put(*package, "deflated.txt", text, 8);
    Put(*package, "stored.bin", NoiseBytes(1000, 3), 0);
    package->CommitUpdate();
    package->Close();
    ExpectToolsAccept(path);
    const std::string flags = RunPython("import sys, zipfile\n"
                                        "z = zipfile.ZipFile(sys.argv[1])\n"
                                        "print(' '.join(str(i.flag_bits & 8) for i in z.infolist()))\n",
                                        path);
    // Three entries, mimetype included, all carry the descriptor flag. Without the option the same
    // flag is 0 in the test above.
    EXPECT_EQ(flags, "8 8 8\n");
    ExpectPythonReads(
        path,
        {{"mimetype", "application/epub+zip"}, {"deflated.txt", text}, {"stored.bin", NoiseBytes(1000, 3)}});
    // Reading it back copies the descriptors through a raw copy as well.
    IPackagePtr again = Open(path, kOpenIn);
    again->SaveAs(utf8(dir / L"copy.zip"), kOpenIn | kOpenOut | kOpenTrunc);
    again->Close();
    ExpectToolsAccept(dir / L"copy.zip");
}

// Takes one package through the ways of updating it: a first commit, an update in place, and an
// update into another file that also picks up changes made beforehand.
TEST(ZipPackageUpdate, UpdatesReplaceRemoveAndCopy) {
    testing_support::TempDir dir(L"pkgupd");
    const auto path = dir / L"p.zip";
    {
        // The scopes let each package object go before the same path is opened again.
        IPackagePtr package = Open(path, kOpenOut | kOpenTrunc);
        package->BeginUpdate();
        package->SetMimetype("application/epub+zip");
        Put(*package, "keep.txt", "keep me");
        Put(*package, "replace.txt", "old text");
        Put(*package, "remove.txt", "remove me");
        package->CommitUpdate();
        package->Close();
    }
    {
        // In place: unchanged entries stay where they are, changed ones are appended.
        IPackagePtr package = Open(path, kOpenIn | kOpenOut);
        package->BeginUpdate();
        Put(*package, "replace.txt", "new text, longer than before");
        package->GetFile("remove.txt", true)->Remove();
        Put(*package, "added.txt", "added");
        package->CommitUpdate();
        // The same object shows the new state without being reopened, since SwapInUpdate has made
        // the update's directory the current one and erased the removed entries.
        EXPECT_EQ(package->GetEntryType("remove.txt"), kEntryNone);
        EXPECT_EQ(ReadAll(*package, "replace.txt"), "new text, longer than before");
        package->Close();
    }
    // Removing an entry whose record was already taken over makes DropRemovedRecords set
    // deadBytes_. The commit then copies the live records into a new file and puts that in place
    // of the old one, so the text of remove.txt is gone from the package and not merely unlisted.
    ExpectToolsAccept(path);
    // The replaced entry keeps its name but has a new record, listed after the untouched ones.
    ExpectPythonReads(path, {{"mimetype", "application/epub+zip"},
                             {"keep.txt", "keep me"},
                             {"replace.txt", "new text, longer than before"},
                             {"added.txt", "added"}});
    {
        // Changes made before the update are written by the update that follows.
        IPackagePtr package = Open(path, kOpenIn);
        // The package is open for reading only, yet accepts changes: they wait in memory or
        // temporary files until an update writes them to some output.
        Put(*package, "outside.txt", "written outside an update");
        package->GetFile("keep.txt", true)->Remove();
        EXPECT_TRUE(package->IsModified());
        package->BeginUpdateTo(utf8(dir / L"copy.zip"), kOpenIn | kOpenOut | kOpenTrunc);
        Put(*package, "during.txt", "written during the update");
        package->CommitUpdate();
        // The commit has written the waiting changes, so the package counts as unmodified again.
        EXPECT_FALSE(package->IsModified());
        package->Close();
    }
    ExpectToolsAccept(dir / L"copy.zip");
    // The order follows BeginUpdateTo: first the surviving entries are copied, without the removed
    // keep.txt, then the entries changed before the update are written, and last comes what was
    // put during it.
    ExpectPythonReads(dir / L"copy.zip", {{"mimetype", "application/epub+zip"},
                                          {"replace.txt", "new text, longer than before"},
                                          {"added.txt", "added"},
                                          {"outside.txt", "written outside an update"},
                                          {"during.txt", "written during the update"}});
}

// Several entries are written at the same time, and written and read streams are repositioned.
TEST(ZipPackageUpdate, StreamsOfSeveralEntriesAtOnceAndSeeking) {
    testing_support::TempDir dir(L"pkgstreams");
    const auto path = dir / L"s.zip";
    const std::string text = TextBytes(50000);
    IPackagePtr package = Open(path, kOpenIn | kOpenOut | kOpenTrunc);
    package->BeginUpdate();
    package->SetMimetype("application/epub+zip");
    IPkgStreamPtr first = package->GetFile("first.txt", false)->GetStream(kStreamWrite);
    // One entry at a time writes straight into the output. first.txt was opened first and has that
    // place, so the data of second.txt waits in a temporary file.
    IPkgStreamPtr second = package->GetFile("second.txt", false)->GetStream(kStreamWrite);
    *first << "first part, ";
    *second << text;
    *first << "second part";
    // A deflating stream cannot seek.
    EXPECT_EQ(CodeOf([&] { first->seekp(0); }), PackageError::UnsupportedOperation);
    second->Close();
    first->Close();
    // A second Close on a stream must do nothing.
    first->Close();
    IPkgFilePtr five = package->GetFile("five.txt", false);
    IPkgStreamPtr stream = five->GetStream(kStreamWrite);
    stream->write("12345", 5);
    stream->Close();
    // The size is known once the stream is closed, before any commit.
    EXPECT_EQ(five->GetSize64(), 5u);
    // A stored stream seeks back over what it wrote, whether its bytes are still held in memory
    // (a small entry) or already in the file (one past the held size).
    std::string big = TextBytes(70000);
    // The null pointer stands for the short text "hello world", and the second case uses the 70000
    // bytes.
    for (const auto& [name, bytes] : {std::pair<std::string, std::string*>{"small.txt", nullptr},
                                      std::pair<std::string, std::string*>{"big.txt", &big}}) {
        IPkgFilePtr stored = package->GetFile(name, false);
        stored->SetCompressionMethod(0);
        IPkgStreamPtr out = stored->GetStream(kStreamWrite);
        const std::string written = bytes ? *bytes : "hello world";
        out->write(written.data(), static_cast<std::streamsize>(written.size()));
        // Going back to the start and writing one byte replaces that byte and keeps the rest:
        // "hello world" becomes "Jello world". The sizes and the CRC must then match the changed
        // data, which Python checks below.
        out->seekp(0);
        out->write("J", 1);
        out->Close();
    }
    // Changed only now, after the original bytes went through the stream, to give the expected
    // content.
    big[0] = 'J';
    package->CommitUpdate();
    package->Close();
    ExpectToolsAccept(path);
    // second.txt comes last although its stream was closed first, because its data moves from the
    // temporary file into the package during the commit.
    ExpectPythonReads(path, {{"mimetype", "application/epub+zip"},
                             {"first.txt", "first part, second part"},
                             {"five.txt", "12345"},
                             {"small.txt", "Jello world"},
                             {"big.txt", big},
                             {"second.txt", text}});
    const std::string raw = readFileBytes(path);
    // The output can seek, so sizes and CRC are filled into the local headers and no data
    // descriptor signature may appear in the file.
    EXPECT_EQ(raw.find(std::string("PK\x07\x08", 4)), std::string::npos);

    IPackagePtr reading = Open(path, kOpenIn);
    IPkgStreamPtr in = reading->GetFile("second.txt", true)->GetStream(kStreamRead);
    char head[100];
    in->read(head, sizeof head);
    EXPECT_EQ(std::string(head, 100), text.substr(0, 100));
    // The reads jump forwards, backwards and to a place counted from the end, all within deflated
    // data, and each must give the bytes found at that position in the original text.
    in->seekg(40000);
    in->read(head, sizeof head);
    EXPECT_EQ(std::string(head, 100), text.substr(40000, 100));
    in->seekg(10);
    in->read(head, 20);
    EXPECT_EQ(std::string(head, 20), text.substr(10, 20));
    in->seekg(-5, std::ios::end);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(*in), {}), text.substr(text.size() - 5));
    // Names that leave the root are refused even where the entry need not exist yet, so no such
    // entry can be created.
    EXPECT_EQ(CodeOf([&] { reading->GetFile("../outside.txt", false); }), PackageError::BadArgument);
    EXPECT_EQ(CodeOf([&] { reading->GetFile("C:/outside.txt", false); }), PackageError::BadArgument);
    EXPECT_EQ(CodeOf([&] { reading->GetFile("a/../../outside.txt", false); }), PackageError::BadArgument);
}

TEST(ZipPackageUpdate, CorruptDeflateDataMakesTheStreamBad) {
    testing_support::TempDir dir(L"pkgcorrupt");
    const auto path = dir / L"c.zip";
    {
        IPackagePtr package = Open(path, kOpenOut | kOpenTrunc);
        package->BeginUpdate();
        Put(*package, "data.txt", TextBytes(20000));
        package->CommitUpdate();
        package->Close();
    }
    std::string bytes = readFileBytes(path);
    // The local header and the name data.txt take 30 + 8 = 38 bytes, so bytes 60 to 89 lie within
    // the compressed data. The headers and the directory stay intact, and the package still opens.
    for (size_t i = 60; i < 90; ++i) bytes[i] = static_cast<char>(0xFF);
    writeFileBytes(path, bytes);
    IPackagePtr package = Open(path, kOpenIn);
    IPkgStreamPtr in = package->GetFile("data.txt", true)->GetStream(kStreamRead);
    char buffer[4096];
    // Counts what arrives before the error. A last short block makes read() fail but leaves
    // gcount() above 0, so the loop still adds it.
    size_t total = 0;
    while (in->read(buffer, sizeof buffer) || in->gcount() > 0) total += static_cast<size_t>(in->gcount());
    // Bad and not merely at its end: a caller must be able to tell damaged data from a short
    // entry.
    EXPECT_TRUE(in->bad());
    EXPECT_LT(total, 20000u);
}

// Inflate state is reused from entry to entry and from package to package: a read stream given up
// with compressed input still unread must not spoil a read of another package that follows it.
TEST(ZipPackageUpdate, ReadStreamGivenUpEarlyDoesNotSpoilTheNextPackage) {
    testing_support::TempDir dir(L"pkgspoil");
    const std::string text = TextBytes(200000);
    // Both packages hold the same text, so after each case the second read has one known result.
    const auto make = [&](const std::filesystem::path& path) {
        IPackagePtr package = Open(path, kOpenOut | kOpenTrunc);
        package->BeginUpdate();
        Put(*package, "data.txt", text);
        package->CommitUpdate();
        package->Close();
    };
    const auto corrupt = dir / L"corrupt.zip";
    make(corrupt);
    std::string bytes = readFileBytes(corrupt);
    for (size_t i = 60; i < 90; ++i) bytes[i] = static_cast<char>(0xFF);
    writeFileBytes(corrupt, bytes);
    const auto intact = dir / L"intact.zip";
    make(intact);

    struct GivingUp {
        const char* how;
        std::filesystem::path package;
        std::function<void(IPkgStream&)> read;
    };
    // Each case leaves the decompressor in a different unfinished state: in the middle of the
    // data, after a seek that no read followed, and after an error.
    const GivingUp cases[] = {
        {"closed after a few bytes", intact,
         [](IPkgStream& in) {
             char head[10];
             in.read(head, sizeof head);
         }},
        {"sought and closed", intact,
         [](IPkgStream& in) {
             char head[10];
             in.read(head, sizeof head);
             in.seekg(-5, std::ios::end);
         }},
        {"stopped by corrupt data", corrupt,
         [](IPkgStream& in) {
             char chunk[4096];
             // The data itself does not matter here, only that reading goes on until the damage
             // stops it.
             while (in.read(chunk, sizeof chunk)) {}
             EXPECT_TRUE(in.bad());
         }},
    };
    for (const GivingUp& giving : cases) {
        IPackagePtr first = Open(giving.package, kOpenIn);
        // The stream is a temporary and is let go at the end of this statement, before its package
        // is closed.
        giving.read(*first->GetFile("data.txt", true)->GetStream(kStreamRead));
        first->Close();
        IPackagePtr second = Open(intact, kOpenIn);
        const std::string read = ReadAll(*second, "data.txt");
        // Compared as a bool so that a failure reports the sizes instead of printing 200000 bytes
        // twice.
        EXPECT_TRUE(read == text) << giving.how << ": " << read.size() << " of " << text.size() << " bytes";
    }
}

// Walks through the states of an update: calls in the wrong state are refused, and abandoning by
// AbortUpdate or by Close gives back the file of the last commit.
TEST(ZipPackageUpdate, StateTableAndAbortKeepEarlierContent) {
    testing_support::TempDir dir(L"pkgstate");
    const auto path = dir / L"s.zip";
    IPackagePtr package = Open(path, kOpenIn | kOpenOut | kOpenTrunc);
    EXPECT_EQ(CodeOf([&] { package->CommitUpdate(); }), PackageError::UpdateNotInProgress);
    EXPECT_EQ(CodeOf([&] { package->AbortUpdate(); }), PackageError::UpdateNotInProgress);
    package->BeginUpdate();
    EXPECT_EQ(CodeOf([&] { package->BeginUpdate(); }), PackageError::UpdateInProgress);
    EXPECT_EQ(CodeOf([&] { package->BeginUpdateTo(utf8(dir / L"x.zip"), kOpenOut | kOpenTrunc); }),
              PackageError::UpdateInProgress);
    package->SetMimetype("application/epub+zip");
    Put(*package, "a.txt", "a");
    // Abandoning the first update of a new package leaves no file behind.
    package->AbortUpdate();
    EXPECT_EQ(package->GetEntryType("a.txt"), kEntryNone);
    // A new package is first written to a staged file beside its target, and the target appears
    // with the first commit.
    EXPECT_FALSE(std::filesystem::exists(path));

    package->BeginUpdate();
    package->SetMimetype("application/epub+zip");
    Put(*package, "a.txt", "committed");
    package->SetPackageProperty(kPropertyArchiveComment, "first");
    package->CommitUpdate();
    const std::string committed = readFileBytes(path);
    EXPECT_EQ(committed.compare(30, 8, "mimetype"), 0);

    // An update that changes nothing leaves the file byte for byte.
    package->BeginUpdate();
    package->CommitUpdate();
    // With no entry written or removed and the comment unchanged, CommitNeedsWrite answers false,
    // so not even a new directory is written.
    EXPECT_EQ(readFileBytes(path), committed);

    // An abandoned update gives back the committed package, comment included.
    package->BeginUpdate();
    Put(*package, "a.txt", "replaced but abandoned");
    // By now these bytes may already stand behind the committed directory in the file.
    // RestoreOutput cuts the file back to the length it had at BeginUpdate, which is why the
    // comparison below can be exact.
    Put(*package, "b.txt", NoiseBytes(100000, 9));
    package->SetPackageProperty(kPropertyArchiveComment, "second");
    package->AbortUpdate();
    EXPECT_EQ(readFileBytes(path), committed);
    std::string comment;
    package->GetPackageProperty(comment, kPropertyArchiveComment);
    EXPECT_EQ(comment, "first");
    EXPECT_EQ(ReadAll(*package, "a.txt"), "committed");
    EXPECT_EQ(package->GetEntryType("b.txt"), kEntryNone);
    EXPECT_EQ(CodeOf([&] { package->SetPackageProperty(kPropertyArchiveComment, std::string(65535, 'x')); }),
              PackageError::BadArgument);

    // Closing in the middle of an update does not leave its records behind either.
    package->BeginUpdate();
    // CloseImpl abandons an update still in progress before it closes the file.
    Put(*package, "c.txt", NoiseBytes(50000, 4));
    package->Close();
    EXPECT_EQ(readFileBytes(path), committed);
    // CheckOpen comes before the check for an update, so a closed package reports IllegalState and
    // not UpdateNotInProgress.
    EXPECT_EQ(CodeOf([&] { package->CommitUpdate(); }), PackageError::IllegalState);
    ExpectToolsAccept(path);
}

// Lets the disk run full at different points and checks that the committed package survives each
// time and that the objects stay usable afterwards.
TEST(ZipPackageUpdate, WriteFailuresLoseNoCommittedData) {
    testing_support::TempDir dir(L"pkgfail");
    const auto path = dir / L"p.zip";
    // The packages write through this file system, whose budget limits how much more can be
    // written. It is declared before them so that it outlives them.
    FullDiskFileSystem disk;
    auto& factory = ZipPackageFactory::Instance();
    IPackagePtr package = factory.OpenPackage(utf8(path), kOpenIn | kOpenOut | kOpenTrunc, &disk, nullptr);
    package->BeginUpdate();
    package->SetMimetype("application/epub+zip");
    Put(*package, "a.txt", TextBytes(10000));
    package->CommitUpdate();
    const std::string committed = readFileBytes(path);

    // The disk fills while the new central directory is written: the commit fails with the system's
    // error and the update goes on; abandoning it gives the committed package back.
    package->BeginUpdate();
    Put(*package, "b.txt", NoiseBytes(3000, 1), 0);
    // Set after b.txt has been put, so that the commit is what runs out. A central directory
    // record takes 46 bytes before its name, so 40 bytes cannot hold even the first one.
    disk.budget = 40;
    EXPECT_EQ(CodeOf([&] { package->CommitUpdate(); }), PackageError::Unknown);
    // The failed commit left the update in progress, so AbortUpdate is still a valid call and
    // would otherwise report UpdateNotInProgress.
    disk.budget = INT64_MAX;
    package->AbortUpdate();
    EXPECT_EQ(readFileBytes(path), committed);
    EXPECT_EQ(package->GetEntryType("b.txt"), kEntryNone);
    EXPECT_EQ(ReadAll(*package, "a.txt"), TextBytes(10000));

    // The disk fills while entry data is written: the stream goes bad, and abandoning the update
    // gives the committed package back.
    package->BeginUpdate();
    // Far less than the 400000 bytes of noise, so writing fails inside the entry's data.
    disk.budget = 5000;
    IPkgStreamPtr stream = package->GetFile("c.bin", false)->GetStream(kStreamWrite);
    const std::string noise = NoiseBytes(400000, 2);
    stream->write(noise.data(), static_cast<std::streamsize>(noise.size()));
    EXPECT_TRUE(stream->bad());
    package->AbortUpdate();
    // Raised only after the abort: giving up the update must work while the disk is still full,
    // since it cuts the file back and needs no new space.
    disk.budget = INT64_MAX;
    EXPECT_EQ(readFileBytes(path), committed);
    package->Close();
    ExpectToolsAccept(path);

    // A copy into another file that fails half way leaves no file that could pass for a package.
    IPackagePtr source = factory.OpenPackage(utf8(path), kOpenIn, &disk, nullptr);
    // Enough to begin the copy but not to finish it.
    disk.budget = 100;
    const auto copy = dir / L"copy.zip";
    EXPECT_EQ(CodeOf([&] { source->SaveAs(utf8(copy), kOpenOut | kOpenTrunc); }), PackageError::Unknown);
    disk.budget = INT64_MAX;
    // The copy is built in a staged file that takes the target's name only when it is published,
    // so a failure before that leaves nothing under this name.
    EXPECT_FALSE(std::filesystem::exists(copy));

    // A target that cannot be opened is refused before anything changes (tests run as root, so a
    // read-only attribute would not stop the write; a folder that does not exist does).
    EXPECT_EQ(
        CodeOf([&] { source->BeginUpdateTo(utf8(dir / L"missing" / L"x.zip"), kOpenOut | kOpenTrunc); }),
        PackageError::Unknown);
    // A mode without kOpenOut is refused before a staged file is made for the target.
    EXPECT_EQ(CodeOf([&] { source->BeginUpdateTo(utf8(copy), kOpenIn); }), PackageError::UpdateNeedsWrite);
    // The same source object, after three refused or failed attempts, must still produce a
    // complete copy.
    source->SaveAs(utf8(copy), kOpenOut | kOpenTrunc);
    source->Close();
    ExpectToolsAccept(copy);
}

TEST(ZipPackageUpdate, SourceRemovedDuringACopyStillCopiesEverything) {
    testing_support::TempDir dir(L"pkgremoved");
    const auto path = dir / L"p.zip";
    RunPython("import sys, zipfile\n"
              "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
              "    z.writestr('mimetype', 'application/epub+zip')\n"
              "    z.writestr('a.txt', 'a' * 5000, zipfile.ZIP_DEFLATED)\n",
              path);
    IPackagePtr package = Open(path, kOpenIn);
    // The host's own rm takes the name away while the package has the file open. The data stays
    // reachable through the open file, so the copy must read from that and not open the path
    // again.
    RunShell("rm -f " + testing_support::hostPath(path));
    EXPECT_FALSE(std::filesystem::exists(path));
    package->SaveAs(utf8(dir / L"copy.zip"), kOpenOut | kOpenTrunc);
    package->Close();
    ExpectPythonReads(dir / L"copy.zip",
                      {{"mimetype", "application/epub+zip"}, {"a.txt", std::string(5000, 'a')}});
}

TEST(ZipPackageUpdate, Zip64EndRecordsFromMoreThan65534Entries) {
    testing_support::TempDir dir(L"pkgz64");
    // The end record counts entries in 16 bits, and 65535 (0xFFFF) there means that the true
    // number stands in the zip64 record. So 65534 is the last count that fits, and 65535 is the
    // first that needs zip64.
    for (int count : {65534, 65535}) {
        const auto path = dir / (std::to_wstring(count) + L".zip");
        IPackagePtr package = Open(path, kOpenOut | kOpenTrunc);
        package->BeginUpdate();
        char name[32];
        for (int i = 0; i < count; ++i) {
            std::snprintf(name, sizeof name, "e%05d", i);
            // Each entry holds its own name, so a wrong offset shows up as wrong content. Odd
            // entries are stored and even ones are asked to be deflated.
            Put(*package, name, name, i % 2 ? 0 : 8);
        }
        package->CommitUpdate();
        package->Close();
        const std::string raw = readFileBytes(path);
        // The zip64 end record (56 bytes), its locator (20) and the end record (22) make 98 bytes,
        // so the last 200 cover them. Searching just the tail is also quicker than searching the
        // whole file.
        const bool zip64 = raw.find(std::string("PK\x06\x06", 4), raw.size() - 200) != std::string::npos;
        EXPECT_EQ(zip64, count == 65535) << count;
        // Reads the last entry and one near the start. For 65535 entries the last is e65534, whose
        // record lies beyond what a wrapped 16-bit count would reach.
        const std::string check =
            RunPython("import sys, zipfile\n"
                      "z = zipfile.ZipFile(sys.argv[1])\n"
                      "l = z.infolist()\n"
                      "print(len(l), z.read(l[-1]).decode(), z.read('e00123').decode())\n",
                      path);
        EXPECT_EQ(check, std::to_string(count) + " e" + std::to_string(count - 1) + " e00123\n");
        IPackagePtr again = Open(path, kOpenIn);
        EXPECT_EQ(ReadAll(*again, "e00001"), "e00001");
    }
}

}  // namespace
}  // namespace pkg

namespace pkg {
namespace {

TEST(ZipPackageUpdate, EntryPropertiesAndDirectoriesSurviveRewriting) {
    testing_support::TempDir dir(L"pkgprops");
    const auto path = dir / L"p.zip";
    // DOS times count in steps of two seconds, so an even second comes back unchanged.
    const uint32_t stamp = zip::DosDateTime::Pack(2001, 2, 3, 4, 5, 6);
    const auto& hex = BasePkgHexStrings::Instance();
    {
        IPackagePtr package = Open(path, kOpenOut | kOpenTrunc);
        package->BeginUpdate();
        IPkgFilePtr file = package->GetFile("typed.bin", false);
        file->SetProperty(kPropertyMacTypeCreator, "5445585474747874");  // "TEXT" "ttxt"
        // Date and time are given as separate 16-bit values, each in hexadecimal text.
        file->SetProperty(kPropertyDate, hex.ToText16(zip::DosDateTime::DateOf(stamp)));
        file->SetProperty(kPropertyTime, hex.ToText16(zip::DosDateTime::TimeOf(stamp)));
        IPkgStreamPtr stream = file->GetStream(kStreamWrite);
        // Once the write stream is open the entry's date can no longer be changed, so properties
        // have to be set before GetStream.
        EXPECT_EQ(CodeOf([&] { file->SetProperty(kPropertyDate, "0000"); }),
                  PackageError::UnsupportedOperation);
        EXPECT_EQ(CodeOf([&] { file->SetProperty(kPropertyDateTime, "x"); }),
                  PackageError::UnsupportedOperation);
        *stream << "typed";
        stream->Close();
        IPkgDirectoryPtr folder = package->GetDirectory("folder", false);
        folder->Create();
        EXPECT_EQ(CodeOf([&] { folder->Create(); }), PackageError::DirectoryExists);
        // Here the directory exists and the error is UnsupportedOperation. The factory test asks
        // for a name with a slash that is not in the package and gets BadArgument.
        EXPECT_EQ(CodeOf([&] { package->GetFile("folder/", false); }), PackageError::UnsupportedOperation);
        package->CommitUpdate();
        package->Close();
    }
    ExpectToolsAccept(path);
    const std::string seen = RunPython("import sys, zipfile\n"
                                       "z = zipfile.ZipFile(sys.argv[1])\n"
                                       "for i in z.infolist():\n"
                                       "    print(i.filename, i.date_time, i.extra.hex())\n",
                                       path);
    // The extra field begins with its id and its length, both little-endian: 0c00 is 12, which
    // covers four fixed bytes and the eight bytes set as type and creator. Position 0 means that
    // the entry is listed first.
    EXPECT_EQ(seen.find("typed.bin (2001, 2, 3, 4, 5, 6) 05270c005a5049545445585474747874\n"), 0u) << seen;
    EXPECT_NE(seen.find("\nfolder/ ("), std::string::npos) << seen;
    IPackagePtr package = Open(path, kOpenIn);
    package->SaveAs(utf8(dir / L"copy.zip"), kOpenIn | kOpenOut | kOpenTrunc);
    // The property is read back as the same hexadecimal text that was set, now parsed from the
    // file.
    IPkgFilePtr typed = package->GetFile("typed.bin", true);
    EXPECT_EQ(typed->GetProperty(kPropertyMacTypeCreator), "5445585474747874");
    EXPECT_EQ(package->GetEntryType("folder/"), kEntryDirectory);
    package->Close();
    // Copying must carry over the date and the extra field as well as the data, so the same values
    // are expected in the other file.
    const std::string copied = RunPython("import sys, zipfile\n"
                                         "z = zipfile.ZipFile(sys.argv[1])\n"
                                         "i = z.getinfo('typed.bin')\n"
                                         "print(i.date_time, i.extra.hex(), z.read(i).decode())\n",
                                         dir / L"copy.zip");
    EXPECT_EQ(copied, "(2001, 2, 3, 4, 5, 6) 05270c005a5049545445585474747874 typed\n");
}

}  // namespace
}  // namespace pkg
