/*
 * Runs setup twice and shutdown once, checking that each process-wide object is there in between
 * and gone afterwards.
 */
#include "canvas_windows/ToolkitSetup.h"

#include "canvas_core/ErrorManager.h"
#include "canvas_core/Localizer.h"
#include "canvas_core/ReportError.h"
#include "canvas_core/xml/AbstractParseHandler.h"
#include "canvas_core/xml/DocParserFactory.h"
#include "canvas_windows/ActionRecorder.h"
#include "canvas_windows/OS_NodeManager.h"
#include "canvas_windows/OS_Window.h"
#include "canvas_windows/WindowClass.h"
#include "testing/DrawbotTesting.h"

#include <gtest/gtest.h>

namespace {

using namespace zelui::ui;

// Does nothing on purpose: the test only needs some recorder to be installed, not one that
// records.
class NoRecorder : public ActionRecorder {
public:
    void RecordMouseEvent(UI_Node*, const MouseEvent&) override {}
    void RecordKeyEvent(UI_Node*, const KeyboardEvent&) override {}
    void RecordCommand(UI_Node*, unsigned) override {}
    void RecordMenuCommand(UI_Node*, zelui::utility::OS_Menu*, unsigned) override {}
};

TEST(ToolkitSetup, InstallsEveryProcessWideObjectAndRemovesThemAgain) {
    drawbot_testing::GdiPlusSession gdiplus;
    RegisterNativeToolkitWindows();
    auto* manager = dynamic_cast<OS_NodeManager*>(UI_NodeManager::Get());
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->HasResourceManager());
    // Set up again: one manager, the new one.
    RegisterNativeToolkitWindows();
    EXPECT_NE(UI_NodeManager::Get(), nullptr);

    for (const wchar_t* name : {kToolkitWindowClass, kPopupWindowClass}) {
        WNDCLASSEXW info{};
        info.cbSize = sizeof info;
        ASSERT_TRUE(GetClassInfoExW(ToolkitModule(), name, &info));
        EXPECT_EQ(info.lpfnWndProc, &OS_Window::WindowProc);
        EXPECT_TRUE(info.style & CS_DBLCLKS);
        // Comparing pointers is enough here, because the name was copied from the same constant in
        // the list above.
        EXPECT_EQ((info.style & CS_DROPSHADOW) != 0, name == kPopupWindowClass);
    }
    // The canvas's error manager turns every report into a thrown 1.
    try {
        zelcore::config::report_error("$$$/test/Key=Text.", zelcore::config::kCategoryToolkit, 1, false);
        ADD_FAILURE() << "no throw";
    } catch (int thrown) {
        // Catching an int pins down the thrown type as well as its value, which callers that catch
        // it rely on.
        EXPECT_EQ(thrown, 1);
    }
    // This localizer returns an empty string and does not fall back to the default text after the
    // equals sign.
    EXPECT_TRUE(zelcore::config::get_localizer().Localize("$$$/any/Key=Default").empty());
    std::unique_ptr<zelcore::xml::AbstractParseHandler> handler =
        std::make_unique<zelcore::xml::AbstractParseHandler>();
    EXPECT_NE(zelcore::xml::create_doc_parser(handler), nullptr);
    // Setup installs no recorder, so without this one the null check after shutdown would prove
    // nothing.
    InstallActionRecorder(std::make_unique<NoRecorder>());

    ShutdownNativeToolkitWindows();
    EXPECT_EQ(UI_NodeManager::Get(), nullptr);
    EXPECT_FALSE(zelcore::config::has_error_manager());
    EXPECT_FALSE(zelcore::config::has_localizer());
    EXPECT_EQ(GetActionRecorder(), nullptr);
    // A second handler is made because the first was passed to the parser factory as a unique_ptr,
    // which may have been emptied.
    std::unique_ptr<zelcore::xml::AbstractParseHandler> second =
        std::make_unique<zelcore::xml::AbstractParseHandler>();
    EXPECT_EQ(zelcore::xml::create_doc_parser(second), nullptr);
    // After shutdown, asking for the error manager throws, so code that may run then should ask
    // has_error_manager first.
    EXPECT_THROW(zelcore::config::get_error_manager(), std::logic_error);
}

}  // namespace
