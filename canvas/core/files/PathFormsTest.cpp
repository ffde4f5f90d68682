/*
 * Pins down the path text rules with literal cases, on the free conversion functions and through
 * DirectoryPath and FilePath. The table tests pair an input with its exact expected text and run
 * the rows through one conversion. The later tests chain the objects instead: children, files and
 * parents are derived from a directory, and copies are compared after their source has been
 * replaced or destroyed.
 */
#include "canvas_core/files/PathForms.h"

#include "canvas_core/files/DirectoryPath.h"
#include "canvas_core/files/FilePath.h"

#include <gtest/gtest.h>

#include <string>

namespace zelcore::filesupport {
namespace {

struct FormCase {
    std::wstring input;
    std::wstring expected;
};

// One trailing backslash goes before slashes are unified and runs collapsed, so "\" ends up empty.
// In "\\\x" the first two backslashes survive as a network lead and the third is dropped.
TEST(PathForms, FromStringStripsBeforeStoring) {
    const FormCase cases[] = {
        // The trailing "/" is not a backslash yet when strip runs, so it stays.
        {L"C:/Users/x/", L"C:\\Users\\x\\"},
        {L"C:\\Users\\x\\", L"C:\\Users\\x"},
        {L"\\\\?\\UNC\\server\\share", L"\\\\server\\share"},
        {L"\\\\?\\C:\\a", L"C:\\a"},
        {L"C:\\\\a\\\\\\b", L"C:\\a\\b"},
        {L"\\\\server\\\\share", L"\\\\server\\share"},
        {L"\\\\\\x", L"\\\\x"},
        {L"", L""},
        {L"\\", L""},
        {L"rel/f", L"rel\\f"},
    };
    for (const auto& [input, expected] : cases) {
        // Narrowing unit by unit is enough for the failure message because these inputs are ASCII.
        EXPECT_EQ(DirectoryPath::FromString(input).GetPath(), expected)
            << std::string(input.begin(), input.end());
    }
}

TEST(PathForms, LongFormOfStoredPaths) {
    const FormCase cases[] = {
        {L"\\\\server\\share", L"\\\\?\\UNC\\server\\share"},
        {L"C:\\a", L"\\\\?\\C:\\a"},
        // No separator after the server name: not a network path.
        {L"\\\\server", L"\\\\?\\\\\\server"},
        {L"", L"\\\\?\\"},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(longPathForm(input), expected);
    // Storing drops the long prefix and the long form puts it back, so the text must return to
    // where it started.
    EXPECT_EQ(longPathForm(DirectoryPath::FromString(L"\\\\?\\UNC\\server\\share").GetPath()),
              L"\\\\?\\UNC\\server\\share");
}

// Text holding the long prefix anywhere comes back unchanged, even "x\\?\y". A drive needs an
// ASCII letter and a colon, so "1:\f" and "C" stay as they are, while "C:/f" is prefixed with its
// slash kept.
TEST(PathForms, PlainLongFormOfHelperPaths) {
    const FormCase cases[] = {
        {L"\\\\server\\share\\f", L"\\\\?\\UNC\\server\\share\\f"},
        {L"C:\\f", L"\\\\?\\C:\\f"},
        {L"c:f", L"\\\\?\\c:f"},
        {L"rel\\f", L"rel\\f"},
        {L"C:/f", L"\\\\?\\C:/f"},
        {L"\\\\?\\C:\\f", L"\\\\?\\C:\\f"},
        {L"x\\\\?\\y", L"x\\\\?\\y"},
        {L"1:\\f", L"1:\\f"},
        {L"C", L"C"},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(plainLongPathForm(input), expected);
}

TEST(PathForms, ChildrenFilesAndParents) {
    const auto a = DirectoryPath::FromString(L"C:\\a");
    EXPECT_EQ(DirectoryPath::MakeChild(a, L"b").GetPath(), L"C:\\a\\b");
    // A parent that kept its separator (it came from "/") gets no second one.
    const auto slashed = DirectoryPath::FromString(L"C:/a/");
    EXPECT_EQ(DirectoryPath::MakeChild(slashed, L"b").GetPath(), L"C:\\a\\b");
    EXPECT_EQ(DirectoryPath::MakeChild(a, L"b\\").GetPath(), L"C:\\a\\b");
    // The separator is added even after an empty parent, giving "\b" rather than "b".
    EXPECT_EQ(DirectoryPath::MakeChild(DirectoryPath(), L"b").GetPath(), L"\\b");

    EXPECT_EQ(FilePath::InDirectory(a, L"f.txt").GetPath(), L"C:\\a\\f.txt");
    EXPECT_EQ(FilePath::InDirectory(slashed, L"f.txt").GetPath(), L"C:\\a\\f.txt");

    EXPECT_EQ(DirectoryPath::FromString(L"C:\\a\\b").GetParent().GetPath(), L"C:\\a");
    // The parent ends before the last separator, so the drive root comes out as "C:" without its
    // backslash.
    EXPECT_EQ(DirectoryPath::FromString(L"C:\\a").GetParent().GetPath(), L"C:");
    EXPECT_EQ(DirectoryPath::FromString(L"name").GetParent().GetPath(), L"");
    EXPECT_EQ(DirectoryPath().GetPath(), L"");
}

TEST(PathForms, CopiesAreIndependent) {
    auto first = DirectoryPath::FromString(L"C:\\one");
    const auto second = first;
    first = DirectoryPath::FromString(L"C:\\two");
    EXPECT_EQ(second.GetPath(), L"C:\\one");
    EXPECT_EQ(first.GetPath(), L"C:\\two");

    auto* owned = new FilePath(FilePath::InDirectory(first, L"f"));
    const FilePath copy(*owned);
    // The source goes before the copy is read, so the last check relies on the copy holding its
    // own text.
    destroy_owned_file_path(owned);
    destroy_owned_file_path(nullptr);
    EXPECT_EQ(copy.GetPath(), L"C:\\two\\f");
}

}  // namespace
}  // namespace zelcore::filesupport
