#include "canvas_formatting/FormatStream.h"
#include "canvas_formatting/ValueFormatter.h"
#include "canvas_presets/PresetFile.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "support/TestDepth.h"
#include "testing/DamagedTexts.h"
#include "testing/ParameterDictionaries.h"

#include <gtest/gtest.h>

#include <shlobj.h>
#include <windows.h>

#include <filesystem>
#include <sstream>
#include <string>

using namespace zeladameve;
using tolvo::any_regular_t;
using tolvo::array_t;
using tolvo::dictionary_t;
using tolvo::name_t;
using eve_testing::arr;
using eve_testing::dict;

namespace {

array_t sample_categories() {
    dictionary_t value;
    value[name_t("width")] = any_regular_t(-3.5);
    value[name_t("label")] = any_regular_t("it's \"quoted\" \\ here");
    value[name_t("mode")] = any_regular_t(name_t("wide"));
    value[name_t("on")] = any_regular_t(true);
    value[name_t("none")] = any_regular_t();
    value[name_t("far")] = any_regular_t(1.0 / 0.0);
    dictionary_t preset;
    preset[name_t("name")] = any_regular_t("Wide");
    preset[name_t("value")] = any_regular_t(value);
    dictionary_t category;
    category[name_t("name")] = any_regular_t("Mine");
    category[name_t("items")] = any_regular_t(arr({any_regular_t(preset)}));
    return arr({any_regular_t(category)});
}

std::string formatted(const array_t& categories) {
    std::ostringstream out;
    out << tolvo::begin_format << categories << tolvo::end_format;
    return out.str();
}

array_t read_text(const std::string& text) {
    std::istringstream in(text);
    return read_preset_file(in, "test");
}

TEST(PresetFile, OnlyAnArrayOfLiteralsIsRead) {
    const array_t categories = sample_categories();
    EXPECT_EQ(read_text(formatted(categories)), categories);
    EXPECT_EQ(read_text("[1, 'a', @b, {c: [true, empty]}]"),
              arr({any_regular_t(1), any_regular_t("a"), any_regular_t(name_t("b")),
                   any_regular_t(dict({{"c", any_regular_t(arr({any_regular_t(true), any_regular_t()}))}}))}));
    // Anything that computes, reads a cell or calls a function reads like an
    // unreadable file: such a function could read files.
    for (const char* refused : {"", "   ", "{a: 1}", "'text'", "[1 + 2]", "[x]", "[image('c:\\\\x.png')]",
                                "[true ? 1 : 2]", "[[1][0]]", "[1 == 1]", "[", "[1,", "]"}) {
        EXPECT_EQ(read_text(refused), array_t()) << refused;
    }
    std::istringstream bad;
    bad.setstate(std::ios::failbit);
    EXPECT_EQ(read_preset_file(bad, "bad"), array_t());
}

// Damaged copies of a real file give what they still hold or the empty
// array, never a crash; reading leaves the file as it was. A reading that
// never ends shows as this case, named by the test runner when it ends the
// program at its time-out.
TEST(PresetFile, DamagedFilesReadWithoutHarm) {
    const std::string good = formatted(sample_categories());
    const int kCopies = testing_support::testDepth(3000, 30000);
    std::vector<std::string> texts = tolvo_test::damaged_copies({good}, kCopies, 98);
    texts.push_back(std::string(5000, '[') + std::string(5000, ']'));
    texts.push_back("['" + std::string(4 << 20, 'x') + "']");
    for (const std::string& text : texts) {
        const array_t read = read_text(text);
        for (const any_regular_t& entry : read) (void)entry;
    }

    testing_support::TempDir temp(L"preset-read");
    const std::filesystem::path file = temp / L"damaged.presets";
    const std::string& bytes = texts[7];
    testing_support::writeFileBytes(file, bytes);
    read_user_preset_file(file.wstring());
    EXPECT_EQ(testing_support::readFileBytes(file), bytes);
    EXPECT_EQ(read_user_preset_file((temp / L"missing.presets").wstring()), array_t());
}

// Saving replaces the file whole; a write that fails leaves the old file.
TEST(PresetFile, SavingReplacesTheFileOrLeavesItWhole) {
    testing_support::TempDir temp(L"preset-save");
    const std::wstring file = (temp / L"user.presets").wstring();
    ASSERT_TRUE(save_user_preset_file(file, sample_categories()));
    EXPECT_EQ(read_user_preset_file(file), sample_categories());
    const std::string saved = testing_support::readFileBytes(file);

    // The temporary file cannot be made: a folder stands in its place.
    std::filesystem::create_directory(file + L".saving");
    EXPECT_FALSE(save_user_preset_file(file, array_t()));
    EXPECT_EQ(testing_support::readFileBytes(file), saved);
    std::filesystem::remove(file + L".saving");

    ASSERT_TRUE(save_user_preset_file(file, array_t()));
    EXPECT_EQ(read_user_preset_file(file), array_t());
    EXPECT_FALSE(std::filesystem::exists(file + L".saving"));
}

// The file lies where Windows keeps the user's roaming application data.
TEST(PresetFile, TheUserFileLiesInTheRoamingApplicationData) {
    wchar_t appData[MAX_PATH] = {};
    ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData), S_OK);
    const std::wstring domain = L"preset-test-" + std::to_wstring(GetCurrentProcessId());
    const std::wstring path = user_preset_file_path(L"Tolvo", domain, L"chooser", L".presets");
    EXPECT_EQ(path, std::wstring(appData) + L"\\Tolvo\\" + domain + L"\\chooser.presets");
    EXPECT_TRUE(std::filesystem::is_directory(std::wstring(appData) + L"\\Tolvo\\" + domain));
    ASSERT_TRUE(save_user_preset_file(path, sample_categories()));
    EXPECT_EQ(read_user_preset_file(path), sample_categories());
    std::filesystem::remove_all(std::wstring(appData) + L"\\Tolvo\\" + domain);
}

}  // namespace
