/*
 * Checks AFile against real files in scratch folders: paths and their text forms, creating and
 * deleting, sizes, times and attributes, sharing with an open handle, shell links and long paths.
 * Most tests set files up with the standard library and compare what AFile reports. CountingFile
 * records the change notifications, and makeShellLink writes real links through COM, which needs a
 * live ComApartment on the same thread.
 */
#include "qrb/AFile.h"

#include "ShellLinkResolution.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

#include <windows.h>
#include <gtest/gtest.h>
#include <objbase.h>
#include <shlobj.h>

#include <filesystem>
#include <fstream>
#include <string>

// <windows.h> came after our header here: keep the operation's own name.
#undef CreateFile

namespace tolvo::qrb {
namespace {

using testing_support::readFileBytes;
using testing_support::TempDir;
using testing_support::writeFileBytes;

// Goes through the text constructor, so the path is parsed in platform notation.
AFile fileAt(const std::filesystem::path& path) { return AFile(AString(path.wstring().c_str())); }

// Declare it before whatever uses COM: locals are destroyed in reverse order, so the apartment
// then closes last.
struct ComApartment {
    ComApartment() { CoInitialize(nullptr); }
    ~ComApartment() { CoUninitialize(); }
};

bool makeShellLink(const std::filesystem::path& link, const std::filesystem::path& target) {
    IShellLinkW* shellLink = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&shellLink))))
        return false;
    IPersistFile* file = nullptr;
    bool saved = SUCCEEDED(shellLink->SetPath(target.wstring().c_str())) &&
                 SUCCEEDED(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
                 SUCCEEDED(file->Save(link.wstring().c_str(), TRUE));
    // The chain above stops at its first failure, which can leave file null.
    if (file) file->Release();
    shellLink->Release();
    return saved;
}

// Counts calls of the hook and keeps the last text. The base assignment is brought in by name
// because the class's own implicit operator= would otherwise hide it, and a plain AFile could not
// be assigned.
class CountingFile : public AFile {
public:
    using AFile::AFile;
    using AFile::operator=;
    int changes = 0;
    std::wstring lastText;

protected:
    void PathChanged(const AString& nativeText) override {
        ++changes;
        lastText = nativeText.Data();
    }
};

TEST(AFile, FileWithoutPathAnswersNoAndEqualsEveryEmptyPath) {
    const AFile empty{AString(L"")};
    EXPECT_FALSE(empty.IsWellFormed());
    EXPECT_FALSE(empty.Exists());
    EXPECT_FALSE(empty.Query(AFileQuery::IsFolder));
    EXPECT_EQ(empty, AFile());
    EXPECT_EQ(empty, AFile(APath()));
    EXPECT_TRUE(empty.GetPathText(true).IsEmpty());
    unsigned long error = 0;
    EXPECT_FALSE(empty.CreateFolder(true, &error));
    EXPECT_EQ(error, kAFileBadPathName);

    // Assigning an object without a path empties the path of the target.
    CountingFile named{AString(L"C:\\somewhere\\x.txt")};
    EXPECT_TRUE(named.IsWellFormed());
    EXPECT_NE(AFile(named.GetPath()), empty);
    named = empty;
    // One change, not two: building the object with a path does not call the hook.
    EXPECT_EQ(named.changes, 1);
    EXPECT_TRUE(named.GetPath().IsEmpty());
    // The emptied object still has an implementation, while the other has none, so this compares
    // the two forms of an empty path.
    EXPECT_EQ(AFile(named), empty);
    named.SetPath(APath(AString(L"C:\\other"), APathNotation::Platform));
    EXPECT_EQ(named.changes, 2);
    EXPECT_EQ(named.lastText, L"C:\\other");
}

TEST(AFile, CreatesParentsAndNeverOverwrites) {
    TempDir dir(L"qrb-create");
    const AFile nested = fileAt(dir / L"new1" / L"new2" / L"file.txt");
    EXPECT_FALSE(nested.ParentIsFolder());
    // Starts at a value that is not 0, to show that success resets the code.
    unsigned long error = 99;
    ASSERT_TRUE(nested.CreateFile(true, &error));
    EXPECT_EQ(error, 0u);
    EXPECT_TRUE(std::filesystem::is_directory(dir / L"new1" / L"new2"));
    EXPECT_TRUE(nested.ParentIsFolder());
    EXPECT_TRUE(nested.Query(AFileQuery::IsFile));
    EXPECT_EQ(nested.Size(), 0u);

    writeFileBytes(dir / L"new1" / L"new2" / L"file.txt", "keep me");
    EXPECT_FALSE(nested.CreateFile(true, &error));
    EXPECT_EQ(error, kAFileAlreadyExists);
    // The refused create must leave the content as it was, and the size below is its 7 bytes.
    EXPECT_EQ(readFileBytes(dir / L"new1" / L"new2" / L"file.txt"), "keep me");
    EXPECT_EQ(nested.Size(), 7u);

    // A file where a parent folder should be blocks the way.
    EXPECT_FALSE(fileAt(dir / L"new1" / L"new2" / L"file.txt" / L"sub" / L"x.txt").CreateFile(true, &error));
    EXPECT_EQ(error, kAFileBadPathName);
    EXPECT_FALSE(fileAt(dir / L"missing" / L"x.txt").CreateFile(false, &error));
    // The code comes from the system here, so the test asks just for some failure.
    EXPECT_NE(error, 0u);
    EXPECT_FALSE(std::filesystem::exists(dir / L"missing"));

    const AFile folder = fileAt(dir / L"new1");
    EXPECT_TRUE(folder.Query(AFileQuery::IsFolder));
    EXPECT_FALSE(folder.Query(AFileQuery::IsFile));
    EXPECT_FALSE(folder.Delete());  // not empty
    EXPECT_TRUE(nested.Delete());
    EXPECT_FALSE(nested.Exists());
    // A file that is already gone makes Delete answer false.
    EXPECT_FALSE(nested.Delete());
    // The folder can go now because its one file was deleted above.
    EXPECT_TRUE(fileAt(dir / L"new1" / L"new2").Delete());
}

TEST(AFile, CountsFolderEntriesAndKeepsTimesAndAttributes) {
    TempDir dir(L"qrb-info");
    writeFileBytes(dir / L"a.txt", "a");
    writeFileBytes(dir / L"b.txt", "bb");
    std::filesystem::create_directory(dir / L"sub");
    const AFile folder = fileAt(dir.path());
    // Two files and one subfolder; for a folder, Size counts entries.
    EXPECT_EQ(folder.Size(), 3u);

    const AFile file = fileAt(dir / L"b.txt");
    const AFileTime stamp = 130000000000000000ull;  // a day in 2012
    EXPECT_TRUE(file.SetTime(AFileTimeKind::LastWrite, stamp));
    EXPECT_EQ(file.GetTime(AFileTimeKind::LastWrite), stamp);
    AFileTimes times;
    EXPECT_TRUE(file.GetTimes(times));
    EXPECT_EQ(times.lastWrite, stamp);
    EXPECT_NE(times.creation, 0u);
    EXPECT_TRUE(file.Touch());
    // Touch writes the present time, which lies after the stamp.
    EXPECT_GT(file.GetTime(AFileTimeKind::LastWrite), stamp);
    EXPECT_EQ(fileAt(dir / L"none").GetTime(AFileTimeKind::Creation), 0u);

    EXPECT_TRUE(file.Query(AFileQuery::IsReadable));
    EXPECT_TRUE(file.Query(AFileQuery::IsWritable));
    EXPECT_FALSE(file.IsInUse());
    EXPECT_TRUE(file.SetAttribute(AFileQuery::IsReadOnly, true));
    // The repeat covers the case where the bit is already set, which also has to succeed.
    EXPECT_TRUE(file.SetAttribute(AFileQuery::IsReadOnly, true));
    EXPECT_TRUE(file.Query(AFileQuery::IsReadOnly));
    // Being a folder is not an attribute that can be switched.
    EXPECT_FALSE(file.SetAttribute(AFileQuery::IsFolder, true));
    AFileInfo info;
    EXPECT_TRUE(file.GetInfo(info, false, true));
    // Whether a read-only file opens for writing depends on who runs the test, so flag 9 is left out.
    const AFileInfo expected{{1, 0, 0, 1, 0, 0, 0, 0, 1, 0}};
    // The three set flags are the ones for a file, read-only and readable. Both arrays are turned
    // into strings so that one comparison covers all nine values.
    EXPECT_EQ(std::string(info.flags, info.flags + 9), std::string(expected.flags, expected.flags + 9));
    EXPECT_TRUE(file.SetAttribute(AFileQuery::IsReadOnly, false));
    EXPECT_FALSE(fileAt(dir / L"none").GetInfo(info, true, true));
    EXPECT_FALSE(fileAt(dir / L"none").Query(AFileQuery::IsReadable));
    EXPECT_FALSE(fileAt(dir / L"none").Exists());

    // This handle reads and lets others read but not write, and the three checks below depend on
    // that.
    HANDLE held = CreateFileW((dir / L"a.txt").wstring().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // The probe allows no sharing, which clashes with the open reader.
    EXPECT_TRUE(fileAt(dir / L"a.txt").IsInUse());
    EXPECT_TRUE(fileAt(dir / L"a.txt").CanOpen(AFileAccess::Read, AFileShare::Read));
    // The probe itself shares everything; it is refused because the open handle does not admit
    // writers.
    EXPECT_FALSE(fileAt(dir / L"a.txt").CanOpen(AFileAccess::Write, AFileShare::ReadWrite));
    // The handle was opened without delete sharing, so the file could not be removed while it
    // stayed open.
    CloseHandle(held);
}

TEST(AFile, ResolvesShellLinksToFilesAndFolders) {
    const ComApartment com;
    TempDir dir(L"qrb-link");
    writeFileBytes(dir / L"target.txt", "t");
    std::filesystem::create_directory(dir / L"folder");
    // The upper-case extension shows that links are recognised without regard to letter case.
    ASSERT_TRUE(makeShellLink(dir / L"ToFile.LNK", dir / L"target.txt"));
    ASSERT_TRUE(makeShellLink(dir / L"to-folder.lnk", dir / L"folder"));

    const AFile fileLink = fileAt(dir / L"ToFile.LNK");
    EXPECT_TRUE(fileLink.Query(AFileQuery::IsShellLink));
    EXPECT_FALSE(fileLink.Query(AFileQuery::IsFile));
    EXPECT_TRUE(fileLink.Query(AFileQuery::IsShellLinkToFile));
    EXPECT_FALSE(fileLink.Query(AFileQuery::IsShellLinkToFolder));
    AFile target;
    // Both flags start as the opposite of what is expected, so the resolver has to write them.
    bool isFolder = true;
    bool wasLink = false;
    EXPECT_EQ(ResolveShellLink(fileLink, target, isFolder, wasLink, true), ShellLinkResult::Resolved);
    EXPECT_TRUE(wasLink);
    EXPECT_FALSE(isFolder);
    EXPECT_EQ(std::filesystem::path(target.GetPathText(false).Data()), dir / L"target.txt");

    const AFile folderLink = fileAt(dir / L"to-folder.lnk");
    EXPECT_TRUE(folderLink.Query(AFileQuery::IsShellLinkToFolder));
    AFileInfo info;
    // Links are resolved but access is not checked, so the readable and writable flags are not
    // filled in.
    EXPECT_TRUE(folderLink.GetInfo(info, true, false));
    EXPECT_EQ(info.flags[AFileInfo::kIsShellLink], 1);
    EXPECT_EQ(info.flags[AFileInfo::kLinkTargetIsFolder], 1);
    EXPECT_EQ(info.flags[AFileInfo::kLinkTargetIsFile], 0);
    // The file itself does not exist; the question concerns its parent alone.
    EXPECT_TRUE(fileAt(dir / L"folder" / L"x.txt").ParentIsFolder());

    // A plain file resolves to itself; a missing one does not resolve.
    const AFile plain = fileAt(dir / L"target.txt");
    EXPECT_EQ(ResolveShellLink(plain, target, isFolder, wasLink, true), ShellLinkResult::Resolved);
    EXPECT_FALSE(wasLink);
    EXPECT_EQ(target, plain);
    // The extension alone makes this a link by name, but with no file behind it nothing can be
    // resolved.
    EXPECT_EQ(ResolveShellLink(fileAt(dir / L"gone.lnk"), target, isFolder, wasLink, true),
              ShellLinkResult::Unresolvable);
}

TEST(AFile, GivesLongPathsThePrefixOnlyWhenAsked) {
    const std::wstring text = L"C:\\" + std::wstring(150, L'a') + L"\\" + std::wstring(146, L'b');
    // 3 characters for the drive and its separator, 150, one separator and 146 make 300, which is
    // above the 260 that GetPathText returns unchanged.
    ASSERT_EQ(text.size(), 300u);
    const AFile file{AString(text.c_str())};
    EXPECT_EQ(std::wstring(file.GetPathText(false).Data()), text);
    EXPECT_EQ(std::wstring(file.GetPathText(true).Data()), L"\\\\?\\" + text);
    const AFile shortFile{AString(L"C:\\short.txt")};
    // Asking for the prefix does not force one on a path that is short enough without it.
    EXPECT_EQ(std::wstring(shortFile.GetPathText(true).Data()), L"C:\\short.txt");
    EXPECT_NE(AFile(AString(L"C:\\A.txt")), AFile(AString(L"C:\\a.txt")));  // letter case counts
}

TEST(AFile, WorksOnFilesBeyondTheClassicPathLimit) {
    TempDir dir(L"qrb-long");
    // Each name stays well below the file system's limit for one component; it is the sum that
    // passes 260. The two folder names, the file name and their separators come to 250 before the
    // scratch folder's own path is added, and the assertion below confirms the total.
    const std::filesystem::path deep = dir / std::wstring(120, L'd') / std::wstring(120, L'e') / L"file.bin";
    const AFile file = fileAt(deep);
    ASSERT_GT(file.GetPathText(false).CharLength(), 260u);
    // Passing null covers callers who do not want the error code.
    ASSERT_TRUE(file.CreateFile(true, nullptr));
    EXPECT_TRUE(file.Exists());
    EXPECT_TRUE(file.Query(AFileQuery::IsFile));
    // The scratch folder's own clean-up stops at the classic limit, so the deep
    // part goes here, through the long-path form.
    EXPECT_TRUE(file.Delete());
    // Innermost first, because a folder has to be empty before it can be removed.
    EXPECT_TRUE(fileAt(deep.parent_path()).Delete());
    EXPECT_TRUE(fileAt(deep.parent_path().parent_path()).Delete());
}

}  // namespace
}  // namespace tolvo::qrb
