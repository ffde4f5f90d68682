/*
 * Tests that a popup window adapter fills itself from a named layout source, and stays empty when
 * that source is missing or broken. The source is supplied by the token's resource provider or,
 * when that is null, looked up in the holder's resource directory. A successful build adds one
 * view holder to the manager's list, so the tests compare the list's size before and after to find
 * leftovers. The fixture swaps the manager's default widget factory for the length of a test, and
 * a final test covers the picture value given to display.
 */
#include "canvas_binding/eve/EveManager.h"
#include "canvas_binding/eve/EveRoots.h"
#include "canvas_binding_adapters/eve/EvePopupWindowAdapter.h"
#include "canvas_nodes/UI_SubView.h"
#include "testing/AdapterWindowTest.h"
#include "testing/ParameterDictionaries.h"
#include "testing/TestEveFactory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace zeladameve;
using eve_testing::dict;
using tolvo::any_regular_t;

namespace {

class PopupWindowAdapter : public eve_testing::AdapterWindowTest {
protected:
    PopupWindowAdapter() {
        token.sheet = &sheet;
        // The manager outlives a single test, so the old factory is saved before the swap and put
        // back by the destructor; otherwise later tests would build their widgets with this one.
        previousFactory = get_eve_manager()->default_widget_factory;
        get_eve_manager()->default_widget_factory = nestedFactory;
    }
    ~PopupWindowAdapter() override { get_eve_manager()->default_widget_factory = previousFactory; }

    static WidgetNode nestedFactory(tolvo::name_t kind, const tolvo::dictionary_t& parameters, const WidgetNode& parent,
                                    const FactoryToken& token);
    eve_widget_factory_t previousFactory;

    tolvo::sheet_t sheet;
    std::size_t holders() { return get_eve_manager()->view_holders.size(); }
    tolvo::dictionary_t source(const char* name) { return dict({{"eve_source", any_regular_t(std::string(name))}}); }
};

// Whatever the source holds, a window that cannot be built opens empty and
// leaves no nested layout behind.
TEST_F(PopupWindowAdapter, AnUnreadableOrDamagedSourceOpensEmpty) {
    const std::vector<std::string> answers = {"", "layout {", "\xff\xfe\x00garbage", "layout nested { view dialog( }",
                                              "layout nested { view dialog() { no_such_view(); } }",
                                              "layout nested { view row() { button(); } }",
                                              "sheet s { interface: a : 1; }"};
    // Checked again after every answer, so a single leftover holder fails at the answer that
    // caused it.
    const std::size_t before = holders();
    for (const std::string& answer : answers) {
        // The lambda refers to the loop's string instead of copying it, which holds because the
        // adapter is made within the same pass.
        token.resource_provider = [&answer](tolvo::name_t) {
            return std::vector<std::uint8_t>(answer.begin(), answer.end());
        };
        auto* adapter = make<UI_EvePopupWindowAdapter>(source("nested.eve"));
        EXPECT_EQ(adapter->control->GetContent(), nullptr) << answer;
        EXPECT_EQ(holders(), before) << answer;
    }
}

TEST_F(PopupWindowAdapter, AMissingFileInTheResourceDirectoryOpensEmpty) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "popup-window-source";
    std::filesystem::create_directories(folder);
    { std::ofstream(folder / "broken.eve") << "layout broken { view dialog(name: 'x') { button( }"; }
    // The stream above is a temporary, so broken.eve is flushed and closed before this line. With
    // the provider null, names are looked up in this folder.
    holder->resource_directory = std::make_unique<std::wstring>(folder.wstring());
    token.resource_provider = nullptr;
    const std::size_t before = holders();
    // In order: no name, a name with no file, a file whose layout breaks off, and a path that
    // climbs out of the folder.
    for (const char* name : {"", "absent.eve", "broken.eve", "../outside.eve"}) {
        auto* adapter = make<UI_EvePopupWindowAdapter>(source(name));
        EXPECT_EQ(adapter->control->GetContent(), nullptr) << name;
        EXPECT_EQ(holders(), before) << name;
    }
    std::filesystem::remove_all(folder);
}

// The test widgets, except that the dialog's root object is left to whoever
// built the layout, as the standard dialog leaves it, and has a node.
WidgetNode PopupWindowAdapter::nestedFactory(tolvo::name_t kind, const tolvo::dictionary_t& parameters, const WidgetNode& parent,
                         const FactoryToken& token) {
    if (kind != tolvo::name_t("dialog")) return eve_testing::testWidgetFactory(kind, parameters, parent, token);
    UI_EveViewHolder& holder = *token.view_holder;
    // The result starts as a copy of the parent and changes only its layout position, so children
    // of the dialog are placed under the new placeable but keep the parent's other fields.
    WidgetNode made = parent;
    made.eve_position = holder.layout.add_placeable(parent.eve_position, tolvo::layout_attributes_t(), true, nullptr);
    // The holder receives its root here because no later step in this factory creates one.
    holder.root = new PassiveZELEveRoot("dialog", &holder, new zelui::ui::UI_SubView);
    return made;
}

TEST_F(PopupWindowAdapter, AReadableSourceBecomesTheContentUntilTheEnclosingLayoutGoes) {
    const std::string layout = "layout nested { view dialog() { button(identifier: 'inside'); } }";
    // Only the exact name nested.eve is answered; a lookup under another name gets no bytes and
    // would leave the window empty.
    token.resource_provider = [&layout](tolvo::name_t name) {
        return name == tolvo::name_t("nested.eve") ? std::vector<std::uint8_t>(layout.begin(), layout.end())
                                                   : std::vector<std::uint8_t>();
    };
    const std::size_t before = holders();
    auto* adapter = make<UI_EvePopupWindowAdapter>(source("nested.eve"));
    ASSERT_NE(adapter->control->GetContent(), nullptr);
    // This must hold before the next line: one added holder means the last entry in the list is
    // the nested one.
    ASSERT_EQ(holders(), before + 1);
    UI_EveViewHolder* nested = get_eve_manager()->view_holders.back().get();
    EXPECT_NE(nested->find_node(L"inside"), nullptr);
    EXPECT_NE(nested->name, holder->name);
    // The nested holder is gone after this, so neither nested nor adapter may be used below.
    holder.reset();
    EXPECT_EQ(holders(), before) << "the enclosing layout's clean-ups remove the nested one";
}

TEST_F(PopupWindowAdapter, DisplayTakesAPictureSetOrTheNameOfItsNormalPicture) {
    auto* adapter = make<UI_EvePopupWindowAdapter>();
    // A bare name is wrapped into a picture set with a single entry: arrow becomes normal:
    // "arrow", stored as a string and no longer as a name.
    adapter->display(any_regular_t(tolvo::name_t("arrow")));
    ASSERT_TRUE(adapter->image.is_type<tolvo::dictionary_t>());
    const tolvo::dictionary_t shown = adapter->image.cast<tolvo::dictionary_t>();
    const auto normal = shown.find(tolvo::name_t("normal"));
    ASSERT_NE(normal, shown.end());
    EXPECT_EQ(normal->second, any_regular_t(std::string("arrow")));
    const tolvo::dictionary_t set = dict({{"normal", any_regular_t(std::string("a.png"))}});
    adapter->display(any_regular_t(set));
    EXPECT_EQ(adapter->image, any_regular_t(set));
    tolvo::extents_t extents;
    adapter->measure(extents);
    EXPECT_GT(extents.horizontal().length, 0);
}

}  // namespace
