/*
 * Checks the button adapters in a test window: how states are read from parameters, which state
 * the modifiers choose, what clicks and keys run, and how buttons and their labels are measured.
 * The fixture's make builds an adapter and then swaps each state's hit for a recorder, so a test
 * can compare hits with the actions it expects. Tests drive an adapter through handle_key, display
 * or the button's Trigger and then read the button, the states or the recorded runs.
 */
#include "canvas_binding/eve/EvePictureButtonAdapter.h"
#include "canvas_binding/eve/EveRootAdapters.h"
#include "canvas_binding/eve/EveTextButtonAdapter.h"
#include "canvas_binding/eve/EveViewHolder.h"
#include "canvas_controls/UI_StaticText.h"
#include "canvas_drawbot/Handles.h"
#include "canvas_theme/Theme.h"
#include "canvas_values/BadCast.h"
#include "testing/ParameterDictionaries.h"
#include "testing/AdapterWindowTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <string>
#include <vector>

using namespace zeladameve;
using eve_testing::arr;
using eve_testing::dict;
using tolvo::any_regular_t;
using tolvo::dictionary_t;
using tolvo::name_t;
using zelui::ui::CountedRef;

namespace {

any_regular_t text(const char* value) { return any_regular_t(std::string(value)); }
any_regular_t nameValue(const char* value) { return any_regular_t(name_t(value)); }

// Two bits together: the states below whose modifiers are given as "option" or "opt" are looked up
// with this value.
constexpr modifiers_t kOption = 0x0C;
constexpr modifiers_t kShift = 0x03;

// Button adapters in a toolkit window, each state's hit recording its action.
class EveButtons : public eve_testing::AdapterWindowTest {
protected:
    template <typename Adapter>
    Adapter* make(const dictionary_t& parameters) {
        // The base class name is required here, since a plain make would find this same template
        // and recurse without end.
        Adapter* adapter = AdapterWindowTest::make<Adapter>(parameters);
        // The recorders go in after construction, so they replace whatever hit the adapter set up.
        // The action is captured by value, so a state copied later still records the action of the
        // state it came from.
        for (button_state_t& state : adapter->states)
            state.hit = [this, action = state.action](const any_regular_t&, const dictionary_t&) {
                hits.push_back(action);
            };
        return adapter;
    }

    std::u16string shownText(UI_EveTextButtonAdapter& adapter) { return adapter.button->GetText(); }

    // Actions in the order they ran, repeats included.
    std::vector<name_t> hits;
};

TEST_F(EveButtons, WithoutItemsTheButtonsOwnParametersAreItsOneState) {
    auto* adapter = make<UI_EveTextButtonAdapter>(
        dict({{"name", text("Go")}, {"alt", text("Runs it")}, {"action", nameValue("run")}, {"identifier", text("go")}}));
    ASSERT_EQ(adapter->states.size(), 1u);
    EXPECT_EQ(shownText(*adapter), u"Go");
    EXPECT_EQ(adapter->button->GetToolTip(), u"Runs it");
    // The identifier is the key under which the holder finds the button's node.
    EXPECT_EQ(holder->find_node(L"go"), adapter->button.get());
    EXPECT_EQ(adapter->button->GetParentNode(), window.get());
    adapter->button->Trigger(true, 0);
    EXPECT_EQ(hits, std::vector<name_t>{name_t("run")});
}

TEST_F(EveButtons, HeldModifiersChooseTheStateShownAndRun) {
    const dictionary_t parameters =
        dict({{"items", any_regular_t(arr({any_regular_t(dict({{"name", text("A")}, {"action", nameValue("a")}})),
                                           any_regular_t(dict({{"name", text("B")},
                                                               {"action", nameValue("b")},
                                                               {"modifiers", nameValue("option")}}))}))}});
    auto* adapter = make<UI_EveTextButtonAdapter>(parameters);
    ASSERT_EQ(adapter->states.size(), 2u);
    // The first item names no modifiers and adds nothing, so the mask is the second item's 0x0C
    // alone.
    EXPECT_EQ(adapter->modifier_mask, kOption);
    EXPECT_EQ(shownText(*adapter), u"A");
    // 'X' is neither Return nor Escape, so the key is reported as not handled although it has
    // switched the shown state to B.
    EXPECT_FALSE(adapter->handle_key('X', true, kOption));
    EXPECT_EQ(shownText(*adapter), u"B");
    // Trigger is given no modifiers by name. The click runs b because Option was the last set
    // passed to handle_key.
    adapter->button->Trigger(true, 0);
    EXPECT_FALSE(adapter->handle_key('X', false, 0)) << "a key-up shows the state and is not handled";
    EXPECT_EQ(shownText(*adapter), u"A");
    // The key-up above passed 0, so this click runs a, which gives the order b, a in hits.
    adapter->button->Trigger(true, 0);
    EXPECT_EQ(hits, (std::vector<name_t>{name_t("b"), name_t("a")}));

    // A state for Shift alone: Option and Shift together match none and fall back to the first.
    button_state_t shifted = adapter->states[0];
    // The copy still carries the first state's action and recorder. Only its name sets it apart,
    // so the checks below read the shown text and not hits.
    shifted.name = "C";
    shifted.modifier_set = kShift;
    adapter->states.push_back(shifted);
    // The constructor computed the mask before this state existed, so it is widened by hand: 0x0C
    // with 0x03 gives 0x0F.
    adapter->modifier_mask |= kShift;
    // The held set is 0x0F, which equals neither 0x0C nor 0x03, so state_for takes its fallback.
    adapter->handle_key('X', true, kOption | kShift);
    EXPECT_EQ(shownText(*adapter), u"A");
    adapter->handle_key('X', true, kShift);
    EXPECT_EQ(shownText(*adapter), u"C");
}

TEST_F(EveButtons, CellValuesAndContributingCellsReachTheStateOfTheirModifiers) {
    auto* adapter = make<UI_EveTextButtonAdapter>(dict(
        {{"items", any_regular_t(arr({any_regular_t(dict({{"name", text("A")}, {"value", any_regular_t(1.0)}})),
                                      any_regular_t(dict({{"name", text("B")}, {"modifiers", nameValue("opt")}}))}))}}));
    std::vector<std::pair<any_regular_t, dictionary_t>> runs;
    // Replaces the recorders from make with ones that keep the value and the contributing cells.
    // They hold runs by reference, so the button may be clicked only while runs exists.
    for (button_state_t& state : adapter->states)
        state.hit = [&runs](const any_regular_t& value, const dictionary_t& cells) { runs.emplace_back(value, cells); };
    // Each call writes to one state only: the value goes to the Option state and the cells to the
    // state without modifiers. The first state therefore keeps the 1.0 from its parameters, and
    // the second keeps empty cells.
    adapter->display(kOption, any_regular_t(5.0));
    adapter->set_contributing(0, dict({{"cell", any_regular_t(true)}}));
    EXPECT_EQ(adapter->states[0].value, any_regular_t(1.0));
    EXPECT_EQ(adapter->states[1].value, any_regular_t(5.0));
    adapter->button->Trigger(true, 0);
    // Needed between the two clicks, as it moves the current modifiers to Option and so sends the
    // second click to the second state.
    adapter->handle_key('X', true, kOption);
    adapter->button->Trigger(true, 0);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], std::make_pair(any_regular_t(1.0), dict({{"cell", any_regular_t(true)}})));
    EXPECT_EQ(runs[1], std::make_pair(any_regular_t(5.0), dictionary_t()));
}

TEST_F(EveButtons, ReturnRunsOnlyTheDefaultButtonAndEscapeOnlyTheCancelButton) {
    struct Case {
        const char* flag;
        int key;
        bool handled;
    };
    // 13 is Return, -13 the keypad's Enter and 27 Escape. A null flag makes a plain button with
    // neither role, and the crossed pairs, such as default with 27, show that each role answers
    // only to its own keys.
    const Case cases[] = {{nullptr, 13, false}, {"default", 13, true}, {"default", -13, true},
                          {"default", 27, false}, {"cancel", 27, true}, {"cancel", 13, false}};
    for (const Case& c : cases) {
        // All cases share the fixture's list, so a hit left from an earlier case would spoil the
        // count.
        hits.clear();
        dictionary_t parameters = dict({{"name", text("OK")}, {"action", nameValue("ok")}});
        if (c.flag) parameters[name_t(c.flag)] = any_regular_t(true);
        auto* adapter = make<UI_EveTextButtonAdapter>(parameters);
        EXPECT_EQ(adapter->handle_key(c.key, true, 0), c.handled) << (c.flag ? c.flag : "plain") << " " << c.key;
        EXPECT_EQ(hits.size(), c.handled ? 1u : 0u);
    }
    // Handled even when the state has nothing to run.
    auto* cancel = make<UI_EveTextButtonAdapter>(dict({{"name", text("Stop")}, {"cancel", any_regular_t(true)}}));
    // handle_key settles whether the key fits the role before it looks at hit, so an empty hit
    // changes what runs but not the result.
    cancel->states[0].hit = nullptr;
    EXPECT_TRUE(cancel->handle_key(27, true, 0));
}

TEST_F(EveButtons, ABorderlessTextButtonMeasuresFourLowerAndTheWidestStateSetsTheWidth) {
    auto* framed = make<UI_EveTextButtonAdapter>(dict({{"name", text("Save")}}));
    auto* borderless = make<UI_EveTextButtonAdapter>(dict({{"name", text("Save")}, {"show_border", any_regular_t(false)}}));
    auto* wider = make<UI_EveTextButtonAdapter>(dict(
        {{"items", any_regular_t(arr({any_regular_t(dict({{"name", text("Save")}})),
                                      any_regular_t(dict({{"name", text("Save everything at once")},
                                                          {"modifiers", nameValue("opt")}}))}))}}));
    tolvo::extents_t a, b, c;
    framed->measure(a);
    borderless->measure(b);
    wider->measure(c);
    // Makes sure that taking 4 away below still leaves a positive height, so the comparison means
    // something.
    EXPECT_GT(a.vertical().length, 4);
    EXPECT_EQ(b.vertical().length, a.vertical().length - 4);
    EXPECT_EQ(b.horizontal().length, a.horizontal().length);
    // Only "Save" is showing, yet the longer name of the hidden Option state counts, so the width
    // already fits when the modifiers switch the text.
    EXPECT_GT(c.horizontal().length, a.horizontal().length);
    EXPECT_EQ(c.vertical().length, a.vertical().length);
}

TEST_F(EveButtons, InADialogAnOkPictureButtonIsTheDefaultButtonATextButtonIsNot) {
    auto* dialogAdapter = new UI_EveDialogAdapter(token, dictionary_t());
    holder->add_adapter(dialogAdapter);
    // Takes ownership of the dialog root and deletes it when the test ends. The root is in the
    // holder before the buttons are made, so they are built with a dialog around them.
    std::unique_ptr<UI_ZELEveRoot> root(holder->root);
    const dictionary_t ok = dict({{"name", text("OK")}, {"action", nameValue("ok")}});
    auto* textButton = make<UI_EveTextButtonAdapter>(ok);
    textButton->button->Trigger(true, 0);
    // The text button has run its hit, but the dialog stays open. The same parameters given to the
    // picture button below both run the hit and finish the dialog.
    EXPECT_FALSE(dialogAdapter->dialog->IsDone());
    EXPECT_FALSE(textButton->button->HasDefaultAppearance());
    auto* pictureButton = make<UI_EvePictureButtonAdapter>(ok);
    EXPECT_TRUE(pictureButton->button->HasDefaultAppearance());
    pictureButton->button->Trigger(true, 0);
    EXPECT_TRUE(dialogAdapter->dialog->IsDone());
    EXPECT_EQ(hits, (std::vector<name_t>{name_t("ok"), name_t("ok")}));
}

TEST_F(EveButtons, AButtonHasOneLabelLeftOfIt) {
    auto* adapter =
        make<UI_EveTextButtonAdapter>(dict({{"name", text("Go")}, {"label", text("Start:")}, {"identifier", text("b")}}));
    EXPECT_TRUE(adapter->has_label);
    int labels = 0;
    // The cast gives null for other kinds of node, so the sum counts the static texts directly
    // under the window.
    for (const auto& child : window->Children()) labels += dynamic_cast<zelui::ui::UI_StaticText*>(child.get()) != nullptr;
    EXPECT_EQ(labels, 1);
    // The label is registered under the button's identifier with "_label" added, so "b" gives
    // "b_label".
    EXPECT_NE(holder->find_node(L"b_label"), nullptr);
}

// The label column is measured at the button's own text size, not at a fixed one.
TEST_F(EveButtons, TheLabelIsMeasuredAtTheButtonsFontSize) {
    // Builds a labelled button at the given size, checks its baseline and label font, and returns
    // the first horizontal guide as the width of the label column.
    const auto labelColumn = [this](double fontSize) {
        auto* adapter = make<UI_EveTextButtonAdapter>(dict({{"name", text("Go")},
                                                            {"label", text("A rather long label:")},
                                                            {"font_size", any_regular_t(fontSize)}}));
        tolvo::extents_t extents;
        adapter->measure(extents);
        // The expected baseline is the font's ascent rounded up to a whole unit, so an ascent of
        // 8.2 would give 9. The font is made from the same theme string and size that the label
        // should use.
        const long ascent = static_cast<long>(std::ceil(
            zelui::drawbot::FontP(*supplier.Get(), zelui::ui::ThemeGetString(7).c_str(), nullptr,
                                  static_cast<float>(fontSize))->GetAscent()));
        EXPECT_EQ(adapter->label_baseline, ascent) << fontSize;
        EXPECT_FLOAT_EQ(static_cast<zelui::ui::UI_StaticText*>(adapter->label_node.get())->GetFontSize(),
                        static_cast<float>(fontSize));
        return extents.horizontal().guides.at(0);
    };
    const long small = labelColumn(9.0);
    const long large = labelColumn(20.0);
    // The sizes differ by 20 / 9, about 2.2 times, while the check asks for just over 1.5 times,
    // which leaves room for rounding. A column measured at one fixed size would come out equal and
    // fail.
    EXPECT_GT(large, small + small / 2) << "a label twice as large needs a far wider column";
}

TEST_F(EveButtons, ItemsThatAreNotDictionariesFailTheConstruction) {
    // The cast throws while the states are being read in the constructor's initializer list, so no
    // adapter is completed.
    EXPECT_THROW(make<UI_EveTextButtonAdapter>(dict({{"items", any_regular_t(arr({text("A")}))}})), tolvo::bad_cast);
}

TEST_F(EveButtons, APictureButtonShowsItsStatesPicturesAndMeasuresThePictureWithAMargin) {

    // Returns no bytes for any name, so no picture can be decoded and the measured size does not
    // depend on image data.
    token.resource_provider = [&](name_t) { return std::vector<std::uint8_t>(); };
    auto* adapter = make<UI_EvePictureButtonAdapter>(
        dict({{"items", any_regular_t(arr({any_regular_t(dict({{"image", text("first.png")}, {"alt", text("One")}})),
                                           any_regular_t(dict({{"image", text("second.png")},
                                                               {"alt", text("Two")},
                                                               {"modifiers", nameValue("cmd")}}))}))}}));
    // Reads adapter->image anew at each call, so it follows the state shown at that moment.
    auto normal = [&] {
        std::string picture;
        dictionary_get_std_string(adapter->image.cast<dictionary_t>(), name_t("normal"), picture);
        return picture;
    };
    EXPECT_EQ(normal(), "first.png");
    // 0x80 is the modifier value that selects the item marked "cmd". The key itself runs nothing
    // and only switches the state.
    adapter->handle_key('K', true, 0x80);
    EXPECT_EQ(normal(), "second.png");
    EXPECT_EQ(adapter->button->GetToolTip(), u"Two");
    tolvo::extents_t extents;
    adapter->measure(extents);
    EXPECT_EQ(extents.horizontal().length, 8) << "no picture loads, so the margin alone";
    EXPECT_EQ(extents.vertical().length, 8);
}

}  // namespace
