/*
 * Builds real canvas windows from layout text with eve_canvas_create and checks what each build,
 * failure or teardown leaves behind. The cases share the fixture's session and model: a canvas
 * shows up in the session's window list and in the eve manager's view holders, and both are read
 * again after a window, model or session goes. Several cases reset and remake the session or model
 * by hand, and there the order of those steps decides the outcome.
 */
#include "canvas_binding_native/EveCanvas.h"

#include "canvas_binding/CanvasErrors.h"
#include "canvas_binding/ExceptionT.h"
#include "canvas_binding/eve/EveManager.h"
#include "canvas_binding/eve/EveRoots.h"
#include "canvas_binding/eve/EveSession.h"
#include "canvas_binding/eve/EveViewHolder.h"
#include "canvas_binding_factory/eve/EveWidgetFactory.h"
#include "canvas_controls/UI_Checkbox.h"
#include "canvas_drawbot/OSSupplier.h"
#include "canvas_drawbot/SharedPImpl.h"
#include "canvas_values/BadCast.h"
#include "canvas_values/StringT.h"
#include "testing/CanvasFixture.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using tolvo::any_regular_t;
using tolvo::dictionary_t;
using tolvo::name_t;
using tolvo::tamsel_canvas::data_model_t;
using tolvo::tamsel_canvas::eve_canvas_create;

namespace {

// Stays an array, not a pointer, because later cases pass sizeof(kSheet) - 1 as the text's length
// without its terminator.
const char kSheet[] = "sheet s { interface: flag : true; amount : 2; }";
const char kLayout[] = "layout l { view dialog(name: 'Canvas') { checkbox(name: 'Flag', bind: @flag);"
                       " edit_number(name: 'Amount', bind: @amount, characters: 5); } }";

using canvas_testing::heapIsSound;
using canvas_testing::sessionWindows;

class EveCanvas : public canvas_testing::CanvasFixture {
protected:
    EveCanvas() : CanvasFixture(kSheet) {}
};

TEST_F(EveCanvas, EveryWidgetSetGivesTheNativeCanvasAndOnlyANameIsAccepted) {
    const std::vector<any_regular_t> sets = {
        any_regular_t(name_t("widget_set_platform")), any_regular_t(name_t("widget_set_sparvel")),
        any_regular_t(name_t("widget_set_brantle")), any_regular_t(name_t("anything else"))};
    EXPECT_NE(create(kLayout), nullptr);
    for (const any_regular_t& set : sets) {
        dictionary_t options;
        options[name_t("widget-set-priv")] = set;
        EXPECT_NE(create(kLayout, options), nullptr);
    }
    dictionary_t text;
    // The text matches an accepted name, but read_canvas_options casts this entry to name_t
    // outside its try block, so the bad_cast reaches the caller before any window exists.
    text[name_t("widget-set-priv")] = any_regular_t(tolvo::string_t("widget_set_platform"));
    EXPECT_THROW(create(kLayout, text), tolvo::bad_cast);

    // Providers and directories of other types are passed over.
    dictionary_t wrong;
    // A double fails the routine's type test, so read_canvas_options returns an empty provider
    // without looking at the data entry.
    wrong[name_t("resource-provider-callback")] = any_regular_t(3.0);
    wrong[name_t("resource-provider-callback-data")] = any_regular_t(4.0);
    // The cast to std::string reports failure instead of throwing, so the build goes on without a
    // resource directory.
    wrong[name_t("resource-directory")] = any_regular_t(5.0);
    EXPECT_NE(create(kLayout, wrong), nullptr);
}

TEST_F(EveCanvas, TheRootViewIsReportedWhenAskedAndTheCanvasStandsInForIt) {
    // Whatever the root's kind, the canvas is its window.
    name_t unknown;
    EXPECT_NE(create("layout l { view nowhere_kind() { } }", dictionary_t(), nullptr, &unknown), nullptr);
    EXPECT_EQ(unknown, name_t("nowhere_kind"));

    name_t kind;
    dictionary_t parameters;
    HWND window = create(kLayout, dictionary_t(), nullptr, &kind, &parameters);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(kind, name_t("dialog"));
    std::string title;
    EXPECT_TRUE(tolvo::get_value(parameters, name_t("name")).cast(title));
    EXPECT_EQ(title, "Canvas");
    // The dialog is not run: the canvas is its window, shown and not modal.
    EXPECT_TRUE(IsWindowVisible(window));
    // The first canvas of this case is still open, so the newest one is looked for at the end of
    // the list.
    EXPECT_EQ(sessionWindows().back(), window);
}

TEST_F(EveCanvas, AParentTakesTheCanvasAsAChildWindow) {
    HWND alone = create(kLayout);
    ASSERT_NE(alone, nullptr);
    // A null parent is still stored in the options, as a pointer to a null HWND; adopt_into_parent
    // stops there and leaves the window top-level.
    EXPECT_EQ(GetParent(alone), nullptr);
    EXPECT_TRUE(GetWindowLongW(alone, GWL_STYLE) & WS_POPUP);

    HWND panel = makeParent();
    HWND child = create(kLayout, dictionary_t(), panel);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(GetParent(child), panel);
    // SetParent does not change these style bits, so adopt_into_parent clears the top two and sets
    // WS_CHILD: 0x90000000 (popup, visible) becomes 0x10000000, then 0x50000000.
    const LONG style = GetWindowLongW(child, GWL_STYLE);
    EXPECT_TRUE(style & WS_CHILD);
    EXPECT_FALSE(style & WS_POPUP);
}

TEST_F(EveCanvas, ALayoutThatCannotBeBuiltGivesNoWindowAndLeavesNothing) {
    // The first three fail as text: cut off inside a widget, empty, and no layout at all. The last
    // is well formed but binds to a cell that kSheet does not declare.
    const std::vector<std::string> broken = {"layout l { view dialog(name: 'x') { checkbox(", "", "nonsense",
                                             "layout l { view dialog() { checkbox(bind: @nowhere); } }"};
    for (const std::string& text : broken) {
        SCOPED_TRACE(text);
        EXPECT_EQ(create(text), nullptr);
        EXPECT_TRUE(sessionWindows().empty());
        EXPECT_TRUE(zeladameve::get_eve_manager()->view_holders.empty());
    }
    HWND window = nullptr;
    // Called directly so that pointer and length can disagree: null with length 4 breaks the
    // precondition and throws, while null with length 0 would be read as empty text.
    EXPECT_THROW(eve_canvas_create(nullptr, nullptr, 4, *model, dictionary_t(), nullptr, nullptr, window,
                                   nullptr, nullptr),
                 tolvo::tamsel_canvas::exception_t);
}

TEST_F(EveCanvas, DestroyingTheWindowRemovesItsLayoutAndLeavesTheHeapSound) {
    HWND window = create(kLayout);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(zeladameve::get_eve_manager()->view_holders.size(), 1u);
    // DestroyWindow delivers WM_NCDESTROY before it returns, so the canvas handler has already
    // dropped the window from the session and the model, and released itself, when the checks
    // below run.
    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_TRUE(heapIsSound());
    EXPECT_TRUE(sessionWindows().empty());
    EXPECT_TRUE(zeladameve::get_eve_manager()->view_holders.empty());
    // The session's end finds nothing more to do with it.
    session.reset();
    EXPECT_TRUE(heapIsSound());
}

TEST_F(EveCanvas, AModelsRecordTakesItsCanvasesWithItAndAGoneRecordIsRefused) {
    HWND window = create(kLayout);
    ASSERT_NE(window, nullptr);
    // No DestroyWindow call is needed here: the model's end must destroy the window recorded with
    // it.
    model.reset();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(sessionWindows().empty());
    EXPECT_TRUE(heapIsSound());

    // A model whose session ended keeps no record for a canvas to show.
    model = std::make_unique<data_model_t>(kSheet, sizeof(kSheet) - 1, dictionary_t());
    // The old session has to go before the new one is constructed; assigning alone would build the
    // second while the first still lived. With a session present again, the refusal below comes
    // from the model and not from the session check.
    session.reset();
    session = std::make_unique<tolvo::tamsel_canvas::session_t>(dictionary_t());
    zeladameve::install_eve_widget_factory();
    // Caught by hand because the error's code is checked as well as its type.
    try {
        create(kLayout);
        ADD_FAILURE() << "a model without a record was accepted";
    } catch (const tolvo::tamsel_canvas::exception_t& error) {
        EXPECT_EQ(error.code(), static_cast<int>(tolvo::tamsel_canvas::CanvasError::PreconditionFailed));
    }
}

// A layout the library's own eve classes built and no canvas window shows is
// still the session's: its end takes it, and the manager that kept it, while
// the toolkit its nodes need is still there.
TEST_F(EveCanvas, TheSessionsEndTakesEveryLayoutItKeptAndTheNextSessionStartsClean) {
    ASSERT_NE(create(kLayout), nullptr);
    const zelui::utility::SharedPImpl<zelui::drawbot::SupplierInterface> supplier(
        zelui::drawbot::CreateOSSupplier());
    zeladameve::UI_Eve eve(supplier.Get(), nullptr);
    std::istringstream in("layout l { view subview() { checkbox(identifier: 'c'); } }");
    // No sheet is needed, since this layout binds nothing.
    zeladameve::UI_ZELEveRoot* root = eve.build(in, nullptr);
    ASSERT_NE(root, nullptr);
    bool released = false;
    // The flag is captured by reference and outlives the layout, so it can be read after the
    // session has gone.
    root->view_holder->add_cleanup([&released] { released = true; });
    // One holder belongs to the canvas and one to the layout built directly above.
    ASSERT_EQ(zeladameve::get_eve_manager()->view_holders.size(), 2u);

    session.reset();
    EXPECT_TRUE(released) << "the layout outlived the session";
    EXPECT_FALSE(zeladameve::has_eve_manager());
    EXPECT_TRUE(heapIsSound());

    // The session comes first so that the new model is recorded with it; the reverse order is what
    // the model record case shows being refused.
    session = std::make_unique<tolvo::tamsel_canvas::session_t>(dictionary_t());
    model = std::make_unique<data_model_t>(kSheet, sizeof(kSheet) - 1, dictionary_t());
    EXPECT_FALSE(zeladameve::has_eve_manager()) << "nothing is made before it is needed";
    HWND window = create("layout l { view dialog() { checkbox(identifier: 'flag', bind: @flag); } }");
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(zeladameve::get_eve_manager()->view_holders.size(), 1u);
    zeladameve::UI_EveViewHolder* holder = holderOf(window);
    ASSERT_NE(holder, nullptr);
    auto* flag = dynamic_cast<zelui::ui::UI_Checkbox*>(holder->find_node(L"flag"));
    ASSERT_NE(flag, nullptr) << "the standard kinds are made again";
    // The 1 comes from kSheet, where flag starts as true and reaches the checkbox through its
    // bind.
    EXPECT_EQ(flag->GetChecked(), 1);
}

TEST_F(EveCanvas, ASecondSessionSubclassOfTheSameWindowIsRefused) {
    HWND window = create(kLayout);
    ASSERT_NE(window, nullptr);
    // Creating the canvas already installed a handler under this property. The failed second call
    // empties its own slot, which breaks the cycle between handler and slot, and then rethrows.
    try {
        tolvo::tamsel_canvas::subclass_canvas_window(window);
        ADD_FAILURE() << "a second handler was installed";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), std::string("Handler already installed with name ") +
                                                 tolvo::tamsel_canvas::eve_canvas_handler_property);
    }
    // The first handler must still be in place after the refusal, as it is what takes the window
    // off the session's list.
    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_TRUE(sessionWindows().empty());
}

}  // namespace
