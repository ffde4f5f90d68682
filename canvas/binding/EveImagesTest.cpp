/*
 * Checks which picture an adapter finds for a name in a layout, and which one its handler supplies
 * while a control paints. Real PNG files are drawn into a temporary folder, and a holder is given
 * one subfolder as its resource folder. Since each file has its own size, the tests recognise a
 * loaded picture by width and height. Adapters are made from one shared token, which names the
 * holder and, in one test, a provider that takes the folder's place.
 */
#include "canvas_binding/eve/AdapterOperations.h"
#include "canvas_binding/eve/EveAdapterBase.h"
#include "canvas_binding/eve/EveViewHolder.h"
#include "canvas_drawbot/DrawingResources.h"
#include "canvas_theme/Theme.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/SourceDir.h"
#include "support/TempDir.h"
#include "testing/WindowTesting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

using namespace zeladameve;
using tolvo::any_regular_t;
using tolvo::dictionary_t;
using tolvo::name_t;
using zelui::drawbot::ImageInterface;

namespace {

// PNG fixtures of distinct sizes, drawn by PIL below a resource folder, with
// one file beside the folder that no layout name may reach.
class EveImages : public windows_testing::ToolkitTest {
protected:
    // Each row is a path, a width and a height. The sizes are text because they are pasted into
    // the Python program that draws the files.
    static constexpr const char* kFixtures[][3] = {
        {"layout/normal.png", "7", "5"},   {"layout/roll.png", "9", "4"},  {"layout/dark.png", "3", "3"},
        {"layout/darkroll.png", "4", "6"}, {"layout/icons/sub.png", "11", "2"}, {"outside.png", "5", "5"},
    };

    EveImages() {
        // The folders must exist first, since saving a picture does not create them.
        std::filesystem::create_directories(temp.path() / L"layout" / L"icons");
        std::string program = "import sys\nfrom PIL import Image\n";
        std::vector<std::string> arguments;
        for (const auto& fixture : kFixtures) {
            // Adds one save line for each fixture. The argument number is taken before the path is
            // appended, so the first file uses sys.argv[1], index 0 being the program itself.
            program += "Image.new('RGBA', (" + std::string(fixture[1]) + ", " + fixture[2] +
                       "), (200, 30, 30, 255)).save(sys.argv[" + std::to_string(arguments.size() + 1) + "])\n";
            arguments.push_back(testing_support::hostPath(temp.path() / fixture[0]));
        }
        const auto made = testing_support::runPython(program, arguments);
        EXPECT_EQ(made.exitCode, 0) << made.output;
        // The resource folder is layout, not the temporary folder above it, so outside.png lies
        // one level too high to be served.
        holder = std::make_unique<UI_EveViewHolder>(nullptr, (temp.path() / L"layout").wstring(), L"images",
                                                    supplier.Get(), nullptr);
        token.view_holder = holder.get();
    }

    // Hands over the token as it stands at the call, so a test that wants a provider sets it
    // before asking for an adapter.
    std::unique_ptr<UI_EveNodeAdapterBase> adapter(const dictionary_t& parameters = {}) {
        return std::make_unique<UI_EveNodeAdapterBase>(token, parameters);
    }

    // pngcheck's verdict and PIL's size of a file.
    static std::pair<int, int> checkedSize(const std::filesystem::path& path) {
        const auto check = testing_support::runHostTool("pngcheck " + testing_support::hostPath(path));
        EXPECT_EQ(check.exitCode, 0) << check.output;
        const auto pil = testing_support::runPython(
            "import sys\nfrom PIL import Image\nprint(*Image.open(sys.argv[1]).size)\n",
            {testing_support::hostPath(path)});
        // Both start at zero, so output that can't be read gives 0 by 0, a size no fixture has.
        // For normal.png the program prints "7 5".
        int width = 0, height = 0;
        std::sscanf(pil.output.c_str(), "%d %d", &width, &height);
        return {width, height};
    }

    // A missing image counts as 0 by 0, so a test can expect nothing in the same way as it expects
    // a picture.
    static std::pair<int, int> sizeOf(ImageInterface* image) {
        return image ? std::pair<int, int>(image->GetWidth(), image->GetHeight()) : std::pair<int, int>(0, 0);
    }

    testing_support::TempDir temp;
    std::unique_ptr<UI_EveViewHolder> holder;
    FactoryToken token;
};

TEST_F(EveImages, NamesLoadBelowTheResourceFolderAndNowhereElse) {
    auto base = adapter();
    struct Case {
        std::string name;
        const char* file;  // null: nothing loads
    };
    // An absolute path to a file that does exist, so a null result comes from the refusal and not
    // from a missing file.
    const std::string outside = (temp.path() / L"outside.png").string();
    // A backslash separates folders as a slash does. Going up is allowed while the result stays
    // inside: icons/../roll.png ends in the resource folder and loads, while
    // icons/../../outside.png ends above it and does not.
    const Case cases[] = {
        {"normal.png", "layout/normal.png"},
        {"icons/sub.png", "layout/icons/sub.png"},
        {"icons\\sub.png", "layout/icons/sub.png"},
        {"icons/../roll.png", "layout/roll.png"},
        {"../outside.png", nullptr},
        {"icons/../../outside.png", nullptr},
        {outside, nullptr},
        {"missing.png", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        ImageInterface* image = load_adapter_image(*base, c.name);
        if (!c.file) {
            EXPECT_EQ(image, nullptr) << c.name;
            continue;
        }
        EXPECT_EQ(sizeOf(image), checkedSize(temp.path() / c.file)) << c.name;
    }
}

TEST_F(EveImages, WithAProviderOnlyTheProviderIsAsked) {
    std::map<std::string, int> asked;
    const std::string bytes = testing_support::readFileBytes(temp.path() / L"layout" / L"dark.png");
    // Set before the adapter is made. It counts the questions for each name and answers an unknown
    // one with no bytes, which means no picture.
    token.resource_provider = [&](name_t name) {
        ++asked[name.c_str()];
        return std::string(name.c_str()) == "given.png" ? std::vector<std::uint8_t>(bytes.begin(), bytes.end())
                                                       : std::vector<std::uint8_t>();
    };
    auto base = adapter();
    // The bytes given are those of dark.png, hence 3 by 3, although the name asked for matches no
    // file.
    EXPECT_EQ(sizeOf(load_adapter_image(*base, "given.png")), std::make_pair(3, 3));
    EXPECT_EQ(sizeOf(load_adapter_image(*base, "given.png")), std::make_pair(3, 3));
    EXPECT_EQ(asked["given.png"], 1) << "the second load comes from the cache";
    // This file does exist in the resource folder, so null shows that an empty answer from the
    // provider is final.
    EXPECT_EQ(load_adapter_image(*base, "normal.png"), nullptr) << "the folder is not searched";
    EXPECT_EQ(asked["normal.png"], 1);
}

TEST_F(EveImages, ANameWithoutExtensionIsALibraryResource) {
    // The library's pictures come from the resource manager, which must be in place before the
    // load.
    zelui::ui::UI_NodeManager::Get()->SetResourceManager(std::make_unique<drawbot_testing::ModuleResources>());
    auto base = adapter();
    ImageInterface* image = load_adapter_image(*base, "KW4_CLEAREDITCONTROLNORMAL");
    ASSERT_NE(image, nullptr);
    const std::string source = testing_support::projectSourceDir();
    ASSERT_FALSE(source.empty());
    // The expected size is read from the picture's source file, so no size is written down here.
    EXPECT_EQ(sizeOf(image),
              checkedSize(std::filesystem::path(source) / "canvas/controls/images/KW4_ClearEditControlNormal.png"));
}

TEST_F(EveImages, ThePictureFollowsTheThemeAndTheHover) {
    // Four pictures, for normal and rollover with a second pair for the dark look: 7 by 5, 9 by 4,
    // 3 by 3 and 4 by 6.
    dictionary_t set;
    set[name_t("normal")] = any_regular_t(std::string("normal.png"));
    set[name_t("rollover")] = any_regular_t(std::string("roll.png"));
    set[name_t("dark_normal")] = any_regular_t(std::string("dark.png"));
    set[name_t("dark_rollover")] = any_regular_t(std::string("darkroll.png"));
    auto pictured = adapter([&] {
        dictionary_t parameters;
        parameters[name_t("image")] = any_regular_t(set);
        return parameters;
    }());
    auto plain = adapter([] {
        dictionary_t parameters;
        parameters[name_t("image")] = any_regular_t(std::string("icons/sub.png"));
        return parameters;
    }());
    auto none = adapter();
    // Asks for a picture as a painting control would: a message carrying the draw state goes
    // through a shared handler, and the answer is read back from the message.
    auto supplied = [](UI_EveNodeAdapterBase& adapter, int drawState) {
        zelui::ui::UI_PictureSupplyMessage message(nullptr, drawState);
        auto handler = make_shared_handler<zelui::ui::UI_PictureSupplyMessage, zelui::ui::ConstNodeMessage>(
            &adapter, &UI_EveNodeAdapterBase::supply_picture);
        (*handler)(message);
        return sizeOf(message.picture);
    };
    zelui::ui::Theme& theme = *zelui::ui::GetTheme();
    // Kept so that the theme shared with other tests can be put back at the end.
    const zelui::drawbot::ColorRGBA text = zelui::ui::ThemeGetColor(zelui::ui::kColor_StaticTextNormalText);
    struct Case {
        bool light;
        int drawState;
        std::pair<int, int> size;
    };
    // Bit 2 of the draw state selects the rollover picture: 2 and 3 contain it, while 1 | 4 | 8 =
    // 13 does not and gets the normal one. The flag chooses between the plain pair and the dark
    // pair.
    const Case cases[] = {{false, 0, {7, 5}}, {false, 2, {9, 4}}, {false, 1 | 4 | 8, {7, 5}},
                          {true, 0, {3, 3}},  {true, 2, {4, 6}},  {true, 3, {4, 6}}};
    for (const Case& c : cases) {
        // The look is judged by the text colour: near-white text counts as light and calls for the
        // dark pictures, since such text belongs on a dark ground. The other cases use the theme's
        // own colour, which must not count as light.
        zelui::ui::ThemeSetColor(c.light ? zelui::drawbot::ColorRGBA{0.9f, 0.9f, 0.9f, 1} : text,
                                 zelui::ui::kColor_StaticTextNormalText, theme);
        ASSERT_EQ(zelui::ui::ThemeIsLight(), c.light);
        EXPECT_EQ(supplied(*pictured, c.drawState), c.size) << c.light << " " << c.drawState;
        // A single name has no variants, so it gives the same picture in each state, and an
        // adapter without an image gives none.
        EXPECT_EQ(supplied(*plain, c.drawState), std::make_pair(11, 2));
        EXPECT_EQ(supplied(*none, c.drawState), std::make_pair(0, 0));
    }
    zelui::ui::ThemeSetColor(text, zelui::ui::kColor_StaticTextNormalText, theme);
}

// A control can outlive its adapter while its window still paints: the
// handlers the adapter handed out then supply nothing instead of reading the
// adapter that is gone.
TEST_F(EveImages, APictureHandlerOutlivingItsAdapterSuppliesNothing) {
    auto pictured = adapter([] {
        dictionary_t parameters;
        parameters[name_t("image")] = any_regular_t(std::string("icons/sub.png"));
        return parameters;
    }());
    const auto handler = pictured->picture_supply_handler();
    // The second form wraps a function of the caller's own. It must go dead with the adapter too,
    // even though that function reads nothing from it.
    const auto own = pictured->picture_supply_handler([](zelui::ui::UI_PictureSupplyMessage&) {});
    zelui::ui::UI_PictureSupplyMessage message(nullptr, 0);
    (*handler)(message);
    EXPECT_EQ(sizeOf(message.picture), std::make_pair(11, 2));
    pictured.reset();
    // The shared pointers keep the handler objects alive after the adapter. They test as empty
    // now, which tells a control that there is nothing to call.
    EXPECT_FALSE(*handler);
    EXPECT_FALSE(*own);
}

}  // namespace
