/*
 * Checks parsing, rendering, validity and slicing of paths through APath and its components. The
 * first test runs a table of texts through one parse and both renderings; the others look at
 * extensions and drive marks, the component length limit, the long path prefixes, and slices. Two
 * helpers turn results into standard strings, so that gtest can compare them and print the
 * differences.
 */
#include "qrb/APath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvo::qrb {
namespace {

std::vector<std::wstring> componentsOf(const APath& path) {
    std::vector<std::wstring> texts;
    // The component is a temporary, but its text is copied into the vector before the statement
    // ends.
    for (unsigned i = 0; i < path.Count(); ++i)
        texts.emplace_back(path.Component(static_cast<int>(i)).Text().Data());
    return texts;
}

std::wstring render(const APath& path, APathNotation notation, bool withPrefix = false) {
    return path.GetString(notation, withPrefix).Data();
}

TEST(APath, ParsesAndRendersEachFormOfPath) {
    // "\\server" lacks a share and "\dir\file" a drive, so both fall to ParseSlashed, which finds
    // no '/' and stores one component with the backslashes in it. Those are forbidden characters,
    // hence wellFormed is false. "/dir/file" is not well formed because of its empty first
    // component. "C:" comes back as "C:\" since a lone drive gets a backslash.
    const struct {
        const wchar_t* text;
        APathNotation notation;
        std::vector<std::wstring> components;
        bool rooted;
        bool wellFormed;
        const wchar_t* windows;
        const wchar_t* slashed;
    } cases[] = {
        {L"C:\\dir\\file.txt",
         APathNotation::Platform,
         {L"C:", L"dir", L"file.txt"},
         true,
         true,
         L"C:\\dir\\file.txt",
         L"/C:/dir/file.txt"},
        {L"C:", APathNotation::Platform, {L"C:"}, true, true, L"C:\\", L"/C:"},
        {L"C:dir", APathNotation::Platform, {L"C:", L"dir"}, false, true, L"C:dir", L"C:/dir"},
        {L"\\\\?\\D:\\x", APathNotation::Platform, {L"D:", L"x"}, true, true, L"D:\\x", L"/D:/x"},
        {L"\\\\server\\share\\a",
         APathNotation::Platform,
         {L"server", L"share", L"a"},
         true,
         true,
         L"\\\\server\\share\\a",
         L"/server/share/a"},
        {L"\\\\?\\UNC\\server\\share",
         APathNotation::Platform,
         {L"server", L"share"},
         true,
         true,
         L"\\\\server\\share",
         L"/server/share"},
        {L"\\\\server", APathNotation::Platform, {L"\\\\server"}, false, false, L"\\\\server", L"\\\\server"},
        {L"/dir/file",
         APathNotation::Platform,
         {L"", L"dir", L"file"},
         true,
         false,
         L"\\dir\\file",
         L"/dir/file"},
        {L"\\dir\\file",
         APathNotation::Platform,
         {L"\\dir\\file"},
         false,
         false,
         L"\\dir\\file",
         L"\\dir\\file"},
        {L"a\\\\b//c", APathNotation::Platform, {L"a", L"b", L"c"}, false, true, L"a\\b\\c", L"a/b/c"},
        {L"C:\\a\\", APathNotation::Platform, {L"C:", L"a"}, true, true, L"C:\\a", L"/C:/a"},
        {L"a/b/", APathNotation::Slash, {L"a", L"b", L""}, false, false, L"a\\b\\", L"a/b/"},
        {L"a\\b", APathNotation::Slash, {L"a\\b"}, false, false, L"a\\b", L"a\\b"},
        {L"/", APathNotation::Slash, {}, true, false, L"", L""},
        {L"", APathNotation::Platform, {}, false, false, L"", L""},
        {L"..\\x", APathNotation::Platform, {L"..", L"x"}, false, true, L"..\\x", L"../x"},
        {L"a\\C:", APathNotation::Platform, {L"a", L"C:"}, false, false, L"a\\C:", L"a/C:"},
        {L"a\\b*c", APathNotation::Platform, {L"a", L"b*c"}, false, false, L"a\\b*c", L"a/b*c"},
    };
    for (const auto& c : cases) {
        // Names the row in a failure message, as the loop runs all rows in one test.
        SCOPED_TRACE(testing::Message() << "text: " << std::wstring(c.text).size() << " units, "
                                        << testing::PrintToString(std::wstring(c.text)));
        const APath path(AString(c.text), c.notation);
        EXPECT_EQ(componentsOf(path), c.components);
        EXPECT_EQ(path.IsRooted(), c.rooted);
        EXPECT_EQ(path.IsWellFormed(), c.wellFormed);
        EXPECT_EQ(render(path, APathNotation::Windows), c.windows);
        EXPECT_EQ(render(path, APathNotation::Slash), c.slashed);
        // No case of the switch in GetString matches 7, so filled paths give an empty string;
        // empty ones return before the switch.
        EXPECT_TRUE(path.GetString(static_cast<APathNotation>(7)).IsEmpty());
    }
}

TEST(APath, ComponentsKnowTheirExtensionAndDriveMark) {
    const APath path(AString(L"C:\\dir\\file.txt"), APathNotation::Platform);
    EXPECT_TRUE(path.Component(0).IsDrive());
    EXPECT_FALSE(path.Component(1).IsDrive());
    EXPECT_EQ(std::wstring(path.Component(-1).Extension().Data()), L"txt");
    EXPECT_TRUE(path.Component(9).IsEmpty());

    // The extension starts after the last dot: ".profile" has 8 characters and its dot at 0, which
    // leaves 7 for "profile". The names "." and ".." are handled apart and report their length as
    // dot index.
    const struct {
        const wchar_t* text;
        const wchar_t* extension;
        unsigned dotIndex;
    } cases[] = {
        {L".profile", L"profile", 0},
        {L"archive.tar.gz", L"gz", 11},
        {L"name.", L"", 4},
        {L"plain", L"", 5},
        {L".", L"", 1},
        {L"..", L"", 2},
    };
    for (const auto& c : cases) {
        const APathComponent component{AString(c.text)};
        EXPECT_EQ(std::wstring(component.Extension().Data()), c.extension) << std::wstring(c.text).size();
        EXPECT_EQ(component.DotIndex(), c.dotIndex);
    }
    // The drive mark belongs to the parser's component only.
    APathComponent plainDrive{AString(L"C:")};
    EXPECT_FALSE(plainDrive.IsDrive());
    // Both texts are "C:"; the mark alone makes them unequal.
    EXPECT_NE(plainDrive, path.Component(0));
    EXPECT_FALSE(plainDrive.IsValid());
    EXPECT_TRUE(path.Component(0).IsValid());
}

TEST(APath, RefusesComponentsOf256CharactersOrForbiddenCharacters) {
    // 255 characters is the longest component that passes, since IsValid asks for fewer than 256.
    // The drive is a component of its own and does not add to the count.
    const std::wstring longest(255, L'n');
    EXPECT_TRUE(APath(AString((L"C:\\" + longest).c_str()), APathNotation::Platform).IsWellFormed());
    EXPECT_FALSE(APath(AString((L"C:\\" + longest + L"n").c_str()), APathNotation::Platform).IsWellFormed());
    // Slash and backslash are forbidden as well but missing here, because the parser would split
    // the text at them.
    for (const wchar_t* bad : {L"a:b", L"a*b", L"a?b", L"a\"b", L"a<b", L"a>b", L"a|b"}) {
        EXPECT_FALSE(
            APath(AString((std::wstring(L"C:\\") + bad).c_str()), APathNotation::Platform).IsWellFormed());
    }
}

TEST(APath, UsesLongPathPrefixOnlyBeyond260Characters) {
    // The short path has 3 + 200 + 1 + 50 = 254 characters and the long one 3 + 200 + 1 + 60 =
    // 264, on either side of the limit of 260.
    const std::wstring folder(200, L'f');
    const std::wstring shortPath = L"C:\\" + folder + L"\\" + std::wstring(50, L'g');
    const std::wstring longPath = L"C:\\" + folder + L"\\" + std::wstring(60, L'g');
    EXPECT_EQ(
        render(APath(AString(shortPath.c_str()), APathNotation::Platform), APathNotation::Windows, true),
        shortPath);
    EXPECT_EQ(render(APath(AString(longPath.c_str()), APathNotation::Platform), APathNotation::Windows, true),
              L"\\\\?\\" + longPath);
    EXPECT_EQ(
        render(APath(AString(longPath.c_str()), APathNotation::Platform), APathNotation::Windows, false),
        longPath);

    // Server and share with their separators take 15 characters, so the whole has 15 + 200 + 1 +
    // 60 = 276. The expected form replaces the first two backslashes by the UNC prefix.
    const std::wstring unc = L"\\\\server\\share\\" + folder + L"\\" + std::wstring(60, L'g');
    EXPECT_EQ(render(APath(AString(unc.c_str()), APathNotation::Platform), APathNotation::Windows, true),
              L"\\\\?\\UNC\\" + unc.substr(2));
    // The long form parses back to the same path.
    const APath roundTrip(AString((L"\\\\?\\UNC\\" + unc.substr(2)).c_str()), APathNotation::Platform);
    EXPECT_EQ(roundTrip, APath(AString(unc.c_str()), APathNotation::Platform));
}

TEST(APath, SubPathAndPrefixClipAndKeepTheRootOnlyFromTheStart) {
    const APath path(AString(L"C:\\a\\b\\c"), APathNotation::Platform);
    EXPECT_EQ(render(path.SubPath(0, 2), APathNotation::Windows), L"C:\\a");
    EXPECT_TRUE(path.SubPath(0, 2).IsRooted());
    EXPECT_FALSE(path.SubPath(1, -1).IsRooted());
    // 99 is clipped to the 3 components left after the drive.
    EXPECT_EQ(render(path.SubPath(1, 99), APathNotation::Slash), L"a/b/c");
    EXPECT_EQ(render(path.SubPath(-1, 1), APathNotation::Slash), L"c");
    EXPECT_TRUE(path.SubPath(4, 1).IsEmpty());
    EXPECT_TRUE(path.SubPath(0, 0).IsEmpty());
    EXPECT_EQ(render(path.Prefix(-1), APathNotation::Windows), L"C:\\a\\b");
    EXPECT_EQ(path.Prefix(2).Count(), 2u);
    // A prefix as long as the path is empty, unlike SubPath, which clips.
    EXPECT_TRUE(path.Prefix(4).IsEmpty());
    EXPECT_TRUE(path.Prefix(0).IsEmpty());
    EXPECT_TRUE(APath().Prefix(-1).IsEmpty());

    APath copy;
    copy = path;
    EXPECT_EQ(copy, path);
    copy = copy;
    EXPECT_EQ(copy, path);
    // The slice holds "a", "b", "c", while the text on the right has no '/' and becomes one
    // component in Slash notation. Neither is rooted, so the components make the difference.
    EXPECT_NE(path.SubPath(1, -1), APath(AString(L"\\a\\b\\c"), APathNotation::Slash));

    // A UNC path rendered with fewer than its server and share is empty.
    const APath unc(AString(L"\\\\server\\share\\x"), APathNotation::Platform);
    EXPECT_TRUE(unc.SubPath(0, 1).GetString(APathNotation::Windows).IsEmpty());
}

}  // namespace
}  // namespace tolvo::qrb
