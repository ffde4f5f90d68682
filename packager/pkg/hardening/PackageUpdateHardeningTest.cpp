// Update transactions under hostile use: full disks, packages written over old ones and over
// themselves, entries replaced and removed.
#include "pkg/Package.h"
#include "support/HostTool.h"
#include "support/TempDir.h"
#include "testing/FullDiskFileSystem.h"
#include "testing/PackageTesting.h"
#include "testing/ReopenRefusingFileSystem.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace pkg {
namespace {

using namespace pkg_testing;
using zip::ZipPackageFactory;

// Write-only and truncating; a test that reads entries back from the same package adds kOpenIn.
constexpr int kNewPackage = kOpenOut | kOpenTrunc;

// Tests that need failing writes or opens pass their own file system, which they declare before
// the package so that it outlives it.
IPackagePtr Open(const std::filesystem::path& path, int mode, IPkgFileSystem* fileSystem = nullptr) {
    return ZipPackageFactory::Instance().OpenPackage(utf8(path), mode, fileSystem, nullptr);
}

// Every entry name with its size and the CRC-32 of its data, as Python's zipfile reads them.
std::string Listing(const std::filesystem::path& path) {
    // Python reads the entries in central directory order, and z.read raises an error when data
    // does not match its stored CRC, so a damaged entry cannot yield a plausible line.
    return RunPython("import sys, zipfile, zlib\n"
                     "z = zipfile.ZipFile(sys.argv[1])\n"
                     "for i in z.infolist():\n"
                     "    print(i.filename, i.file_size, '%08x' % zlib.crc32(z.read(i)))\n",
                     path);
}

// Builds the text that Listing must return, one line per entry with name, size and CRC; "a.txt"
// holding "first" starts "a.txt 5 ". The two are compared as whole strings, so the entries must be
// given in directory order.
std::string ListingOf(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string listing;
    // A CRC-32 fills at most eight hex digits even where zlib's return type is 64 bits wide, so
    // digits and terminator fit.
    char crc[16];
    for (const auto& [name, data] : entries) {
        std::snprintf(crc, sizeof crc, "%08lx",
                      crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
        listing += name + " " + std::to_string(data.size()) + " " + crc + "\n";
    }
    return listing;
}

// Bare names, sorted because a directory iterator promises no order. Comparing the result with the
// expected names also shows that no temporary file stayed behind.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& item : std::filesystem::directory_iterator(folder))
        files.push_back(item.path().filename());
    std::sort(files.begin(), files.end());
    return files;
}

// An old package at the path, written by Python, that a new one must not destroy before it commits.
std::string MakeOldPackage(const std::filesystem::path& path) {
    // The mimetype entry is stored and old.txt is deflated from 1500 bytes. The finished file is
    // returned byte for byte, so that a test can prove later that nothing touched it.
    RunPython("import sys, zipfile\n"
              "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
              "    z.writestr('mimetype', 'application/epub+zip')\n"
              "    z.writestr('old.txt', 'the old package' * 100, zipfile.ZIP_DEFLATED)\n",
              path);
    return readFileBytes(path);
}

// Runs six cases: both endings for a new file, for an old package at the path, and for an old
// package with a commit that must compact. In each, two commits fail for lack of space before the
// ending is tried, so the update has to survive more than one failure.
TEST(PackageUpdateCommit, FailedCommitOnAFullDiskKeepsTheUpdateForALaterEnd) {
    // Noise hardly compresses, so the 716800 bytes really have to go to the disk.
    const std::string big = NoiseBytes(700 * 1024, 5);
    struct Ending {
        const char* how;
        bool commit;  // after the space is back: commit again, or abandon
    };
    for (const Ending ending : {Ending{"commit once space is free", true}, Ending{"abandon", false}}) {
        for (const auto& [oldPackage, replaced] : {std::pair{false, false}, {true, false}, {true, true}}) {
            SCOPED_TRACE(std::string(ending.how) + (oldPackage ? ", over an old package" : ", new file") +
                         (replaced ? ", compacting" : ""));
            testing_support::TempDir dir(L"pkgfullcommit");
            const auto path = dir / L"book.epub";
            const std::string old = oldPackage ? MakeOldPackage(path) : std::string();
            FullDiskFileSystem disk;
            // The budget is not yet lowered, so opening and writing the entries succeed and only
            // the commit meets the full disk.
            IPackagePtr package = Open(path, kNewPackage, &disk);
            package->BeginUpdate();
            package->SetMimetype("application/epub+zip");
            // Written twice, the entry's first copy is dead and the commit compacts the package.
            if (replaced) Put(*package, "big.bin", NoiseBytes(1000, 6), 0);
            Put(*package, "big.bin", big, 0);
            disk.budget = 50;  // the data fitted; the central directory or the compacted copy does not
            EXPECT_EQ(CodeOf([&] { package->CommitUpdate(); }), PackageError::Unknown);
            // The path holds a file only if one was there before: a failed commit must not leave a
            // partial new package under the final name.
            EXPECT_EQ(std::filesystem::exists(path), oldPackage);
            if (oldPackage) {
                EXPECT_EQ(readFileBytes(path), old);
            }
            // A second try on the still full disk fails the same way and still loses nothing.
            EXPECT_EQ(CodeOf([&] { package->CommitUpdate(); }), PackageError::Unknown);
            // Lifts the limit, so what follows shows whether the update itself survived the
            // failures.
            disk.budget = INT64_MAX;
            if (ending.commit) {
                package->CommitUpdate();
            } else {
                package->AbortUpdate();
            }
            package->Close();
            // The vector is built from a count and a value: one book.epub if an old package
            // existed or the commit went through, otherwise an empty folder. Abandoning a new file
            // gives 0, and a leftover temporary file would break the match in every case.
            EXPECT_EQ(FilesIn(dir.path()),
                      std::vector<std::filesystem::path>(oldPackage || ending.commit ? 1 : 0, L"book.epub"));
            if (ending.commit) {
                ExpectToolsAccept(path);
                // big.bin is listed once, with its second content, also when it was written twice.
                EXPECT_EQ(Listing(path), ListingOf({{"mimetype", "application/epub+zip"}, {"big.bin", big}}));
            } else if (oldPackage) {
                EXPECT_EQ(readFileBytes(path), old);
            }
        }
    }
}

// A commit answers what happened on disk. When the new file took the target's place but could not
// be opened again, the package is published: the commit succeeds, a second commit finds no update,
// the package's entries are read from the new file, and nothing cuts the published file back. When
// the target could not be replaced (and the new file could not be opened again either), the commit
// fails, the target is as it was, and a second commit publishes the update. For each way a commit
// publishes: a new package (with an entry still buffered), one that compacts, an in-place update
// that compacts, and an update into another file.
TEST(PackageUpdateCommit, CommitResultSaysWhetherThePackageWasPublished) {
    // The kinds differ in where the bytes lie before the commit and in which file gets replaced,
    // so each takes its own way to publishing.
    enum class Kind { NewWithBuffered, NewCompacting, InPlaceCompacting, IntoOtherFile };
    const struct {
        const char* name;
        Kind kind;
    } kinds[] = {{"new package, an entry buffered", Kind::NewWithBuffered},
                 {"new package, compacting", Kind::NewCompacting},
                 {"in-place update, compacting", Kind::InPlaceCompacting},
                 {"update into another file", Kind::IntoOtherFile}};
    // Opened for reading too, so the entries are read back from the published file.
    const std::string big = NoiseBytes(3000, 9);
    for (const auto& kind : kinds) {
        // Each kind runs twice: once with only the re-open refused, and once with the first
        // replacement of the target refused as well.
        for (const bool published : {true, false}) {
            SCOPED_TRACE(std::string(kind.name) + (published ? ", published" : ", not published"));
            testing_support::TempDir dir(L"pkgpublish");
            const auto source = dir / L"source.epub";
            // Except for an update into another file, the package read and the file replaced are
            // the same path.
            const auto target = kind.kind == Kind::IntoOtherFile ? dir / L"other.epub" : source;
            const std::string old = MakeOldPackage(source);
            if (kind.kind == Kind::IntoOtherFile) writeFileBytes(target, "an old file in the way");
            // For the other-file kind this is plain text and not a package; for the rest it equals
            // the old package. A refused commit is measured against it.
            const std::string before = readFileBytes(target);
            ReopenRefusingFileSystem fs;
            IPackagePtr package;
            // In the order of the new directory. The last element must be the one holding big,
            // since it is read back through the open package after the commit.
            std::vector<std::pair<std::string, std::string>> expected;
            switch (kind.kind) {
            case Kind::NewWithBuffered: {
                package = Open(source, kOpenIn | kNewPackage, &fs);
                package->BeginUpdate();
                package->SetMimetype("application/epub+zip");
                // An open stream occupies the package, which forces the next Put into a buffer.
                IPkgStreamPtr stream = package->GetFile("direct.txt", false)->GetStream(kStreamWrite);
                Put(*package, "buffered.bin", big, 0);  // waits for the commit while direct.txt streams
                *stream << "streamed";
                // direct.txt is complete here while buffered.bin is still to be written by the
                // commit, hence their order in the expected listing.
                stream->Close();
                expected = {
                    {"mimetype", "application/epub+zip"}, {"direct.txt", "streamed"}, {"buffered.bin", big}};
                break;
            }
            case Kind::NewCompacting:
                package = Open(source, kOpenIn | kNewPackage, &fs);
                package->BeginUpdate();
                package->SetMimetype("application/epub+zip");
                // This copy is dead as soon as the next Put replaces it, which gives the commit
                // something to compact.
                Put(*package, "big.bin", "first copy", 0);
                Put(*package, "big.bin", big, 0);
                expected = {{"mimetype", "application/epub+zip"}, {"big.bin", big}};
                break;
            case Kind::InPlaceCompacting:
                package = Open(source, kOpenIn | kOpenOut, &fs);
                package->BeginUpdate();
                // Replacing an entry of the old package leaves its former data unused, so this
                // in-place update has to compact too.
                Put(*package, "old.txt", "replaced");
                Put(*package, "new.txt", big, 0);
                expected = {{"mimetype", "application/epub+zip"}, {"old.txt", "replaced"}, {"new.txt", big}};
                break;
            case Kind::IntoOtherFile:
                package = Open(source, kOpenIn, &fs);
                package->BeginUpdateTo(utf8(target), kOpenIn | kNewPackage);
                Put(*package, "new.txt", big, 0);
                expected = {{"new.txt", big}};  // behind the copies of the source's entries
                break;
            }
            // Only one replacement is refused, so the first commit fails and the second can get
            // through.
            if (!published) fs.refusePuts = 1;
            if (published) {
                EXPECT_EQ(CodeOf([&] { package->CommitUpdate(); }), std::nullopt);
                // The first commit must have ended the update although the new file could not be
                // opened again; a caller who repeats it gets a clear error and not a second
                // publication.
                EXPECT_EQ(CodeOf([&] { package->CommitUpdate(); }), PackageError::UpdateNotInProgress);
            } else {
                // Here the error is real: the target was not replaced, so the update must stay
                // open for another commit.
                EXPECT_EQ(CodeOf([&] { package->CommitUpdate(); }), PackageError::Unknown);
                EXPECT_EQ(fs.refusedPuts, 1);
                // The re-open was tried and refused as well, so the package has to keep going
                // without a freshly opened file.
                EXPECT_EQ(fs.refusedOpens, 1);
                // An in-place update has appended its records behind the old package's bytes.
                EXPECT_EQ(readFileBytes(target).substr(0, before.size()), before);
                // The other kinds work in a separate file until they publish, so their target must
                // match over its full length and not just at its start.
                if (kind.kind != Kind::InPlaceCompacting) {
                    EXPECT_EQ(readFileBytes(target), before);
                }
                if (kind.kind == Kind::IntoOtherFile) {
                    EXPECT_EQ(readFileBytes(source), old);
                }
                // The second commit publishes; its own re-open is refused too, and it still succeeds.
                EXPECT_EQ(CodeOf([&] { package->CommitUpdate(); }), std::nullopt);
            }
            // One refused re-open for each commit that got as far as opening the file: one when
            // the first commit published, two when a failed commit came before it.
            EXPECT_EQ(fs.refusedOpens, published ? 1 : 2);
            // Reads through the package object that is still open, which proves that it found its
            // way to the published file after the refusal.
            EXPECT_EQ(ReadAll(*package, expected.back().first), expected.back().second);
            package->Close();
            if (kind.kind == Kind::IntoOtherFile) {
                EXPECT_EQ(readFileBytes(source), old);
                // The source's entries come first, so the target lists mimetype, old.txt and then
                // new.txt.
                EXPECT_EQ(Listing(target), Listing(source) + ListingOf(expected));
            } else {
                EXPECT_EQ(Listing(target), ListingOf(expected));
            }
            ExpectToolsAccept(target);
            // Two files are the source and the other target, one is the package alone; a larger
            // count means a temporary file was left.
            EXPECT_EQ(FilesIn(dir.path()).size(), kind.kind == Kind::IntoOtherFile ? 2u : 1u);
        }
    }
}

// The first update is committed, and the second fails twice before it gets its space. Entries
// already committed must stay readable in between, and the pending ones must all arrive in the
// end, whichever way they were written.
TEST(PackageUpdateCommit, FailedCommitOfAnInPlaceUpdateKeepsItsEntries) {
    testing_support::TempDir dir(L"pkgfullinplace");
    const auto path = dir / L"p.zip";
    FullDiskFileSystem disk;
    // kOpenIn is needed because a.txt is read back between the failed commits.
    IPackagePtr package = Open(path, kOpenIn | kOpenOut | kOpenTrunc, &disk);
    package->BeginUpdate();
    package->SetMimetype("application/epub+zip");
    Put(*package, "a.txt", "first");
    package->CommitUpdate();
    package->BeginUpdate();
    Put(*package, "b.txt", TextBytes(20000));
    // Written while another entry streams into the package, c.txt waits for the commit to write it.
    IPkgStreamPtr stream = package->GetFile("d.txt", false)->GetStream(kStreamWrite);
    Put(*package, "c.txt", NoiseBytes(2000, 3), 0);
    *stream << "streamed";
    // Closing d.txt completes it, while c.txt stays buffered; that is why d.txt stands before
    // c.txt in the final listing.
    stream->Close();
    // The disk fills while c.txt is written, then while the directory is.
    for (const int64_t budget : {30, 2040}) {
        // With a 30-byte header, a 5-byte name and 2000 bytes of stored data, c.txt needs 2035
        // bytes. A budget of 30 does not even cover header and name, while 2040 covers the entry
        // and leaves 5 bytes, too few for the directory.
        disk.budget = budget;
        EXPECT_EQ(CodeOf([&] { package->CommitUpdate(); }), PackageError::Unknown) << budget;
        // a.txt belongs to the earlier commit, and a failure while new records are written must
        // not cost the package its way to it.
        EXPECT_EQ(ReadAll(*package, "a.txt"), "first");
    }
    disk.budget = INT64_MAX;
    package->CommitUpdate();
    package->Close();
    ExpectToolsAccept(path);
    // Each entry appears once, so the attempts that broke off left no second c.txt in the
    // directory.
    EXPECT_EQ(Listing(path), ListingOf({{"mimetype", "application/epub+zip"},
                                        {"a.txt", "first"},
                                        {"b.txt", TextBytes(20000)},
                                        {"d.txt", "streamed"},
                                        {"c.txt", NoiseBytes(2000, 3)}}));
}

// A write that fails on a full disk, or that its writer gives up by closing the stream bad, leaves
// the entry as it was before: an entry written earlier keeps its data, a new one is not made.
TEST(PackageUpdateCommit, FailedWriteLeavesTheEntryAsItWas) {
    testing_support::TempDir dir(L"pkgfailedwrite");
    const auto path = dir / L"p.zip";
    FullDiskFileSystem disk;
    IPackagePtr package = Open(path, kNewPackage, &disk);
    package->BeginUpdate();
    package->SetMimetype("application/epub+zip");
    Put(*package, "a.txt", "first version");
    // Far more than the budget set below, and as noise it does not shrink under it when
    // compressed.
    const std::string noise = NoiseBytes(300000, 8);
    // Hands back what closing the stream reports: an error code, or nothing if Close succeeds.
    // Setting badbit is how a writer gives up.
    const auto write = [&](const std::string& name, bool giveUp) {
        IPkgStreamPtr stream = package->GetFile(name, false)->GetStream(kStreamWrite);
        stream->write(noise.data(), static_cast<std::streamsize>(noise.size()));
        if (giveUp) stream->setstate(std::ios::badbit);
        return CodeOf([&] { stream->Close(); });
    };
    // Room for about a third of the noise, so the writes break off in the middle of the data, once
    // for an existing entry and once for a new one.
    disk.budget = 100000;
    EXPECT_EQ(write("a.txt", false), PackageError::Unknown);
    EXPECT_EQ(write("b.bin", false), PackageError::Unknown);
    disk.budget = INT64_MAX;
    // Giving up is the writer's own choice and not a failure, so Close reports no error although
    // the stream is bad.
    EXPECT_EQ(write("a.txt", true), std::nullopt);
    EXPECT_EQ(write("c.bin", true), std::nullopt);
    // Neither the write that failed nor the one given up may leave a new name behind, even before
    // the commit.
    EXPECT_EQ(package->GetEntryType("b.bin"), kEntryNone);
    EXPECT_EQ(package->GetEntryType("c.bin"), kEntryNone);
    package->CommitUpdate();
    package->Close();
    ExpectToolsAccept(path);
    EXPECT_EQ(Listing(path), ListingOf({{"mimetype", "application/epub+zip"}, {"a.txt", "first version"}}));
    // Two short entries and a directory fit in 1000 bytes; the remains of any one of the four
    // noise writes would not.
    EXPECT_LT(std::filesystem::file_size(path), 1000u);
}

// The same for writes kept in a temporary file until an update writes them: outside an update, or
// while another entry streams into the package.
TEST(PackageUpdateCommit, GivenUpBufferedWriteLeavesTheEntryAsItWas) {
    testing_support::TempDir dir(L"pkggivenup");
    const auto path = dir / L"p.zip";
    {
        // Committed and closed at the end of this block, so that the package below starts from a
        // file on disk.
        IPackagePtr package = Open(path, kNewPackage);
        package->BeginUpdate();
        package->SetMimetype("application/epub+zip");
        Put(*package, "a.txt", "committed a");
        Put(*package, "b.txt", "committed b");
        package->CommitUpdate();
    }
    IPackagePtr package = Open(path, kOpenIn | kOpenOut);
    // Writes some data first, so that there is something to discard, and then closes the stream
    // bad.
    const auto giveUp = [&](const std::string& name) {
        IPkgStreamPtr stream = package->GetFile(name, false)->GetStream(kStreamWrite);
        *stream << "given up, never to be seen";
        stream->setstate(std::ios::badbit);
        stream->Close();
    };
    // No update is open, so this version waits in a temporary file and becomes the state that the
    // next give-up must fall back to.
    Put(*package, "a.txt", "pending a");
    // Three starting points: a.txt has a pending version over a committed one, b.txt only a
    // committed one, and x.txt does not exist.
    for (const char* name : {"a.txt", "b.txt", "x.txt"}) giveUp(name);
    // Falling back to "committed a" would be wrong too: only the write given up is dropped, not
    // the earlier one still waiting.
    EXPECT_EQ(ReadAll(*package, "a.txt"), "pending a");
    EXPECT_EQ(ReadAll(*package, "b.txt"), "committed b");
    EXPECT_EQ(package->GetEntryType("x.txt"), kEntryNone);
    package->BeginUpdate();
    // While d.txt holds the package, the two writes given up below go through the buffer inside an
    // update as well.
    IPkgStreamPtr streaming = package->GetFile("d.txt", false)->GetStream(kStreamWrite);
    giveUp("c.txt");
    giveUp("b.txt");
    *streaming << "streamed";
    streaming->Close();
    EXPECT_EQ(package->GetEntryType("c.txt"), kEntryNone);
    package->CommitUpdate();
    package->Close();
    ExpectToolsAccept(path);
    // a.txt carries the version that was pending before the update began, which shows that the
    // give-ups did not remove it from the queue.
    EXPECT_EQ(Listing(path), ListingOf({{"mimetype", "application/epub+zip"},
                                        {"a.txt", "pending a"},
                                        {"b.txt", "committed b"},
                                        {"d.txt", "streamed"}}));
}

// Four ways to end an update are tried over an existing package. Opening with truncation must not
// touch the old file, and only the commit may replace it.
TEST(PackageUpdateStaging, NewPackageOverAnOldOneReplacesItOnlyAtCommit) {
    struct Ending {
        const char* how;
        // Takes the pointer by reference, so that one ending can reset it and destroy the package
        // in the middle of the update.
        std::function<void(IPackagePtr&)> end;
        bool replaces;
    };
    const Ending endings[] = {
        {"abandon, then close", [](IPackagePtr& p) { p->AbortUpdate(), p->Close(); }, false},
        {"close during the update", [](IPackagePtr& p) { p->Close(); }, false},
        {"drop during the update", [](IPackagePtr& p) { p.reset(); }, false},
        {"commit, then close", [](IPackagePtr& p) { p->CommitUpdate(), p->Close(); }, true},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.how);
        testing_support::TempDir dir(L"pkgstaged");
        const auto path = dir / L"book.epub";
        const std::string old = MakeOldPackage(path);
        IPackagePtr package = Open(path, kNewPackage);
        // kOpenTrunc alone changes nothing on disk; the same check is repeated once entries have
        // been written.
        EXPECT_EQ(readFileBytes(path), old);
        package->BeginUpdate();
        package->SetMimetype("application/epub+zip");
        Put(*package, "new.txt", TextBytes(70000));
        EXPECT_EQ(readFileBytes(path), old);
        ending.end(package);
        // The staged file must be gone after every ending, also when the package was merely
        // dropped.
        EXPECT_EQ(FilesIn(dir.path()), std::vector<std::filesystem::path>{L"book.epub"});
        if (!ending.replaces) {
            EXPECT_EQ(readFileBytes(path), old);
            // Without a commit the path still holds the old package, so the checks of the new
            // content do not apply.
            continue;
        }
        ExpectToolsAccept(path);
        EXPECT_EQ(Listing(path),
                  ListingOf({{"mimetype", "application/epub+zip"}, {"new.txt", TextBytes(70000)}}));
    }
}

// The file being read is also the one being replaced, so truncating it before its entries were
// copied would lose them. The package must go on working from the new file afterwards.
TEST(PackageUpdateStaging, PackageSavedOverItsOwnFileKeepsEveryEntry) {
    testing_support::TempDir dir(L"pkgoverself");
    const auto path = dir / L"p.zip";
    const std::string text = TextBytes(300000);
    {
        IPackagePtr package = Open(path, kNewPackage);
        package->BeginUpdate();
        package->SetMimetype("application/epub+zip");
        Put(*package, "text.txt", text);
        package->CommitUpdate();
        package->Close();
    }
    IPackagePtr package = Open(path, kOpenIn);
    // Added outside an update to a package opened only for reading; SaveAs has to carry it along
    // with the copied entries.
    Put(*package, "added.txt", "added while the package was read");
    package->SaveAs(utf8(path), kOpenIn | kOpenOut | kOpenTrunc);
    // Read after the save, when the old file at the path has already been replaced.
    EXPECT_EQ(ReadAll(*package, "text.txt"), text);
    package->Close();
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::filesystem::path>{L"p.zip"});
    ExpectToolsAccept(path);
    EXPECT_EQ(Listing(path), ListingOf({{"mimetype", "application/epub+zip"},
                                        {"text.txt", text},
                                        {"added.txt", "added while the package was read"}}));
}

// The package must not hold the first 4 KiB of `gone` anywhere.
void ExpectNotInFile(const std::filesystem::path& path, const std::string& gone) {
    // The search is for raw bytes, so it finds only leftovers that were stored unchanged; the
    // caller's size limit covers the rest. `gone` must not be empty, because an empty string is
    // found in any file.
    const std::string bytes = readFileBytes(path);
    EXPECT_EQ(bytes.find(gone.substr(0, 4096)), std::string::npos) << "replaced bytes still in the file";
}

// Each case writes 5 MiB of noise that must not survive in the final package, and reaches that
// state by another route. The checks are the same for all: size, raw bytes, outside tools, listing
// and folder content.
TEST(PackageUpdateCompaction, ReplacedAndRemovedContentLeavesTheFile) {
    const std::string first = NoiseBytes(5 * 1024 * 1024, 11);
    const std::string second = "the second version, 26 b.";
    struct Case {
        const char* how;
        // Leaves the finished package at the given path and lets go of it before returning, so
        // that the file can be examined.
        std::function<void(const std::filesystem::path&)> make;
        std::vector<std::pair<std::string, std::string>> expected;
    };
    // Returns the package with its update still open; the caller adds entries and has to commit.
    const auto newPackage = [](const std::filesystem::path& path) {
        IPackagePtr package = Open(path, kNewPackage);
        package->BeginUpdate();
        package->SetMimetype("application/epub+zip");
        return package;
    };
    // A package of two entries, committed and opened again to be updated in place.
    const auto existingPackage = [&](const std::filesystem::path& path) {
        {
            // The inner block destroys this package before the same path is opened again.
            IPackagePtr package = newPackage(path);
            Put(*package, "gone.bin", first, 0);
            Put(*package, "kept.txt", second);
            package->CommitUpdate();
        }
        return Open(path, kOpenIn | kOpenOut);
    };
    const Case cases[] = {
        {"written twice in one update",
         [&](const std::filesystem::path& path) {
             IPackagePtr package = newPackage(path);
             Put(*package, "same.bin", first, 0);
             Put(*package, "same.bin", second, 0);
             package->CommitUpdate();
         },
         {{"mimetype", "application/epub+zip"}, {"same.bin", second}}},
        {"written again while another entry streams",
         [&](const std::filesystem::path& path) {
             IPackagePtr package = newPackage(path);
             Put(*package, "same.bin", first, 0);
             IPkgStreamPtr other = package->GetFile("other.txt", false)->GetStream(kStreamWrite);
             // same.bin is replaced while other.txt streams, so its new version is buffered and
             // written at the commit, behind other.txt.
             Put(*package, "same.bin", second, 0);
             *other << "other";
             other->Close();
             package->CommitUpdate();
         },
         {{"mimetype", "application/epub+zip"}, {"other.txt", "other"}, {"same.bin", second}}},
        {"replaced by an in-place update",
         [&](const std::filesystem::path& path) {
             IPackagePtr package = newPackage(path);
             Put(*package, "same.bin", first, 0);
             package->CommitUpdate();
             package->BeginUpdate();
             // The 5 MiB were already committed to the file here, so the second commit has to
             // shrink an existing package.
             Put(*package, "same.bin", second, 0);
             package->CommitUpdate();
         },
         {{"mimetype", "application/epub+zip"}, {"same.bin", second}}},
        {"removed in an in-place update of an existing package",
         [&](const std::filesystem::path& path) {
             IPackagePtr package = existingPackage(path);
             package->BeginUpdate();
             package->GetFile("gone.bin", true)->Remove();
             package->CommitUpdate();
         },
         {{"mimetype", "application/epub+zip"}, {"kept.txt", second}}},
        {"removed before an in-place update",
         [&](const std::filesystem::path& path) {
             // The removal happens with no update open, so it must be remembered and carried out
             // by an update that changes nothing else.
             IPackagePtr package = existingPackage(path);
             package->GetFile("gone.bin", true)->Remove();
             package->BeginUpdate();
             package->CommitUpdate();
         },
         {{"mimetype", "application/epub+zip"}, {"kept.txt", second}}},
        {"replaced in an update into another file",
         [&](const std::filesystem::path& path) {
             // Lies in the same folder as the target and is deleted at the end, because the shared
             // check allows only p.zip there.
             const auto source = path.parent_path() / L"source.zip";
             {
                 IPackagePtr package = newPackage(source);
                 Put(*package, "same.bin", NoiseBytes(1000, 2), 0);
                 package->CommitUpdate();
             }
             IPackagePtr package = Open(source, kOpenIn);
             package->BeginUpdateTo(utf8(path), kNewPackage);
             // Both versions go to the target, so the dead noise is in the new file and not in the
             // source, whose own same.bin is small.
             Put(*package, "same.bin", first, 0);
             Put(*package, "same.bin", second, 0);
             package->CommitUpdate();
             package->Close();
             // Only after Close, since the package still reads from this file and an open file
             // cannot be deleted on every platform.
             std::filesystem::remove(source);
         },
         {{"mimetype", "application/epub+zip"}, {"same.bin", second}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        testing_support::TempDir dir(L"pkgcompact");
        const auto path = dir / L"p.zip";
        c.make(path);
        // What remains are a few short entries, while a surviving copy of the noise alone would
        // take 5242880 bytes.
        EXPECT_LT(std::filesystem::file_size(path), 100000u);
        ExpectNotInFile(path, first);
        ExpectToolsAccept(path);
        EXPECT_EQ(Listing(path), ListingOf(c.expected));
        EXPECT_EQ(FilesIn(dir.path()), std::vector<std::filesystem::path>{L"p.zip"});
    }
}

}  // namespace
}  // namespace pkg
