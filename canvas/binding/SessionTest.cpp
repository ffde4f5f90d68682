/*
 * Checks the life of a session and what ends with it: the toolkit, windows, models, recording,
 * playback and localization routine. Tests on CanvasHostTest make their own session, while those
 * on SessionTest use the fixture's session member and may reset it early. The toolkit is set up by
 * the first get_canvas_data and not by the constructor, so tests that need it ask for the canvas
 * data first. The last parts cover the fixed version values, the test exceptions and the module's
 * resources.
 */
#include "AdamFixtures.h"
#include "canvas_automation/ActionPlayer.h"
#include "canvas_automation/ActionRecorder.h"
#include "canvas_binding/CanvasEntry.h"
#include "canvas_binding/DataModelT.h"
#include "canvas_binding/ModuleResource.h"
#include "canvas_binding/NativeToolkit.h"
#include "canvas_binding/SessionT.h"
#include "canvas_binding/eve/EveManager.h"
#include "canvas_core/ErrorManager.h"
#include "canvas_core/Localizer.h"
#include "canvas_core/xml/DocParserFactory.h"
#include "canvas_nodes/UI_NodeManager.h"
#include "canvas_theme/KeyframeThemeEditor.h"
#include "canvas_values/Localization.h"
#include "canvas_windows/ActionRecorder.h"
#include "support/TempDir.h"
#include "support/ThrownCode.h"
#include "testing/SessionTesting.h"
#include "testing/WindowTesting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

using namespace tolvo;
using namespace tolvo::tamsel_canvas;
using session_testing::CanvasHostTest;
using session_testing::SessionTest;
using testing_support::thrownCode;

namespace {

const char kSheet[] = "sheet s { interface: a: 1; output: b <== a * 2; }";

// The sheet's length is passed along with its bytes. A model can be made only while a session
// lives; without one the constructor throws code 3.
std::unique_ptr<data_model_t> model(const std::string& text = kSheet) {
    return std::make_unique<data_model_t>(text.data(), static_cast<unsigned long>(text.size()),
                                          dictionary_t());
}

// Nothing the set-up installs is left, and the theme is a plain one again.
void expectToolkitGone() {
    EXPECT_FALSE(native_toolkit_is_set_up());
    EXPECT_EQ(zelui::ui::UI_NodeManager::Get(), nullptr);
    EXPECT_FALSE(zelcore::config::has_error_manager());
    EXPECT_FALSE(zelcore::config::has_localizer());
    // Asking for the manager when there is none throws instead of answering null, which is why
    // has_error_manager is tested apart.
    EXPECT_THROW(zelcore::config::get_error_manager(), std::logic_error);
    EXPECT_EQ(zelui::ui::GetActionRecorder(), nullptr);
    EXPECT_FALSE(zeladameve::has_eve_manager());
    // A real handler is passed, so the null parser cannot be put down to a missing one.
    std::unique_ptr<zelcore::xml::AbstractParseHandler> handler =
        std::make_unique<zelcore::xml::AbstractParseHandler>();
    EXPECT_EQ(zelcore::xml::create_doc_parser(handler), nullptr);
    EXPECT_EQ(dynamic_cast<zelui::ui::KeyframeThemeEditor*>(zelui::ui::GetTheme()), nullptr);
}

}  // namespace

TEST_F(CanvasHostTest, OneSessionAtATimeAndEachSetsTheToolkitUpAgain) {
    EXPECT_EQ(session_t::get_session(), nullptr);
    // The second round shows that the first left nothing behind that would stop a new session or a
    // new set-up.
    for (int round = 0; round != 2; ++round) {
        auto session = std::make_unique<session_t>(dictionary_t());
        EXPECT_EQ(session_t::get_session(), session.get());
        // The constructor throws before it records itself as the live session, and an object whose
        // constructor threw gets no destructor call, so the first session stays in place.
        EXPECT_EQ(thrownCode<exception_t>([] { session_t second{dictionary_t()}; }), 3);
        EXPECT_EQ(session_t::get_session(), session.get()) << "the refused session changed nothing";
        EXPECT_FALSE(native_toolkit_is_set_up()) << "the session alone sets nothing up";

        data_model_t* data = session->get_canvas_data();
        ASSERT_NE(data, nullptr) << round;
        // The model is built on the first call and kept, so a second call gives the same pointer.
        EXPECT_EQ(session->get_canvas_data(), data);
        EXPECT_TRUE(native_toolkit_is_set_up()) << "round " << round << " sets the toolkit up";
        EXPECT_NE(zelui::ui::UI_NodeManager::Get(), nullptr);
        EXPECT_NE(dynamic_cast<zelui::ui::KeyframeThemeEditor*>(zelui::ui::GetTheme()), nullptr);
        EXPECT_TRUE(zelcore::config::has_localizer());

        session.reset();
        EXPECT_EQ(session_t::get_session(), nullptr);
        expectToolkitGone();
    }
}

TEST_F(CanvasHostTest, EndingTheSessionEndsItsWindowsAndLeavesItsModelsHarmless) {
    auto session = std::make_unique<session_t>(dictionary_t());
    ASSERT_NE(session->get_canvas_data(), nullptr);
    // The references keep the window objects alive past the session, so only the native windows go
    // with it.
    zelui::ui::CountedRef<windows_testing::TestWindow> first(new windows_testing::TestWindow());
    zelui::ui::CountedRef<windows_testing::TestWindow> second(new windows_testing::TestWindow());
    const HWND windows[] = {first->GetHWND(false), second->GetHWND(false)};
    for (HWND window : windows) {
        ASSERT_TRUE(IsWindow(window));
        // The session destroys only the windows on its list, so each handle is added by hand here.
        session_add_window(window);
    }
    std::unique_ptr<data_model_t> models[] = {model(), model(), model()};
    EXPECT_EQ(session_testing::liveRecords(), 4u) << "the canvas data and three models";

    session.reset();
    for (HWND window : windows) EXPECT_FALSE(IsWindow(window));
    // The host still owns these models after their records are gone. Each one drops its pointer,
    // and its calls then throw code 3 instead of reaching freed memory.
    for (auto& m : models) {
        EXPECT_EQ(m->implementation(), nullptr);
        EXPECT_EQ(thrownCode<exception_t>([&] { m->update(); }), 3);
        EXPECT_EQ(thrownCode<exception_t>([&] { m->set_cell_value(name_t("a"), any_regular_t(2.0)); }), 3);
        EXPECT_EQ(thrownCode<exception_t>([&] { m->touch_cell(name_t("a")); }), 3);
        EXPECT_EQ(thrownCode<exception_t>([&] { m->remove_monitor(1); }), 3);
        EXPECT_EQ(thrownCode<exception_t>([&] {
                      m->monitor_cell_value(
                          name_t("b"), [](data_model_t&, name_t, const any_regular_t&, void*) {}, nullptr);
                  }),
                  3);
    }
    // Deleting a model after its session must work too: the record is already gone and must not be
    // deleted again.
    for (auto& m : models) m.reset();
    EXPECT_EQ(thrownCode<exception_t>([] { model(); }), 3) << "no model without a session";
    expectToolkitGone();
}

// A recording still running and a playback still waiting when the host ends the
// session both end with it: the recording is dropped unwritten, no player is left
// to fire into the toolkit that goes next, and a later session starts with neither.
TEST_F(CanvasHostTest, EndingTheSessionDropsTheRecordingAndThePlayback) {
    using namespace zelui::automateui;
    testing_support::TempDir folder(L"session_end");
    const std::filesystem::path recording = folder / L"unfinished.xml";
    auto session = std::make_unique<session_t>(dictionary_t());
    ASSERT_NE(session->get_canvas_data(), nullptr);
    ActionRecorder::GetInstance().StartRecording(recording.u16string());
    ActionRef waiting(new KeyboardAction);
    // The late timestamp keeps the action waiting, so the playback is still under way when the
    // session ends.
    waiting->timestamp = 600;
    ActionPlayer* player = ActionPlayer::GetGlobal(true);
    player->Load({waiting});
    player->Start();
    ASSERT_TRUE(ActionPlayer::IsPlaying());

    session.reset();
    EXPECT_FALSE(ActionPlayer::IsPlaying());
    // Passing false asks for the player without making one, so null means that none is left.
    EXPECT_EQ(ActionPlayer::GetGlobal(false), nullptr);
    EXPECT_FALSE(std::filesystem::exists(recording));
    expectToolkitGone();
    // GetInstance makes a recorder when there is none, so this check itself creates one, which the
    // last line of the test deletes again.
    EXPECT_FALSE(ActionRecorder::GetInstance().IsRecording()) << "the next session's recorder is a new one";
    EXPECT_TRUE(ActionRecorder::GetInstance().Actions().empty());
    ActionRecorder::DeleteInstance();
}

TEST_F(SessionTest, WindowsLeaveTheListThemselvesAndTheRestGoWithTheSession) {
    ASSERT_NE(session->get_canvas_data(), nullptr);
    zelui::ui::CountedRef<windows_testing::TestWindow> window(new windows_testing::TestWindow());
    const HWND handle = window->GetHWND(false);
    session_add_window(handle);
    // The handle is listed twice on purpose. Removal erases every equal entry, so one call is
    // enough; a leftover entry would make the session destroy the window.
    session_add_window(handle);
    session_remove_window(handle);
    session.reset();
    EXPECT_TRUE(IsWindow(handle)) << "a window that left the list is the host's";
    // The session no longer looks after this window, so the test destroys it.
    DestroyWindow(handle);
    session_remove_window(handle);  // no session: nothing to do
}

TEST_F(SessionTest, LogLevelAndVersionsAreFixed) {
    // The level is accepted and dropped: after setting 5 the session still reports 0.
    session->set_log_level(5);
    EXPECT_EQ(session->get_log_level(), 0u);
    EXPECT_EQ(get_version(), 131141u);
    EXPECT_STREQ(get_build_date(), "2008/08/12-18:12:12");
    EXPECT_STREQ(get_build_branch(), "53");
    EXPECT_STREQ(get_build_version(), "53.353913");
    const std::pair<aggregate_name_t, const char*> keys[] = {
        {session_t::malloc_option_key_k, "malloc_option_key"},
        {session_t::free_option_key_k, "free_option_key"},
        {session_t::background_color_dictionary_key_k, "canvas_background_color"},
        {session_t::red_option_key_k, "red"},
        {session_t::green_option_key_k, "green"},
        {session_t::blue_option_key_k, "blue"},
        {session_t::alpha_option_key_k, "alpha"},
        {session_t::brightness_value_key_k, "canvas_brightness_value"},
        {session_t::theme_values_key_k, "canvas_theme_values"},
        {session_t::theme_font_key_k, "canvas_theme_font"},
        {session_t::theme_font_size_key_k, "canvas_theme_font_size"},
    };
    // Both sides are turned into name_t, so the keys are compared as names.
    for (const auto& [key, text] : keys) EXPECT_EQ(name_t(key), name_t(text)) << text;
}

// Kinds 0 to 2 throw and 3 returns normally. For kind 1 the exception_t handler comes first, so a
// canvas exception would be caught there even if it were a runtime_error as well.
TEST(TestException, EachKindReachesTheCallerAsItsClass) {
    EXPECT_THROW(test_exception(0), std::exception);
    try {
        test_exception(1);
        ADD_FAILURE() << "kind 1 returned";
    } catch (const exception_t&) {
        ADD_FAILURE() << "kind 1 is no canvas exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "testing std::runtime_error");
    }
    EXPECT_EQ(thrownCode<exception_t>([] { test_exception(2); }), 20);
    EXPECT_NO_THROW(test_exception(3));
}

namespace {

// The key comes with a length and may hold a null byte, so the string is built from both. The data
// pointer carries the prefix put in front.
localized_text_t translate(const char* key, unsigned long length, void* data) {
    const std::string text = std::string(static_cast<const char*>(data)) + std::string(key, length);
    return localized_text_t(text.begin(), text.end());
}

}  // namespace

TEST_F(SessionTest, TheLocalizationRoutineAnswersUntilItIsRemoved) {
    // Static because the routine is handed this pointer on later calls, so the text has to last as
    // long as the routine stays installed.
    static char prefix[] = "de:";
    localization_change_callback(translate, prefix);
    EXPECT_TRUE(localization_installed());
    // The key has nine bytes with a null in the middle; with the three of the prefix the answer
    // has twelve. Without explicit lengths both strings would stop at the null.
    EXPECT_EQ(localize(std::string("$$$/a\0b=c", 9)), std::string("de:$$$/a\0b=c", 12))
        << "every byte of the key";
    session.reset();
    EXPECT_FALSE(localization_installed()) << "the routine ended with its session";
    session = std::make_unique<session_t>(dictionary_t());
    // The new session starts without a routine, so one is installed again before a null pointer
    // removes it.
    localization_change_callback(translate, prefix);
    localization_change_callback(nullptr, nullptr);
    try {
        localize("$$$/a=b");
        ADD_FAILURE() << "no routine, no answer";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Attempting to call an unregistered localization routine.");
    }
    session.reset();
    // Installing a routine needs a live session and throws code 3 without one.
    EXPECT_EQ(thrownCode<exception_t>([] { localization_change_callback(translate, prefix); }), 3);
}

TEST(ModuleResource, TheCanvasDataIsTheFixtureAndAMissingResourceIsEmpty) {
    const std::string sheet = tolvo_test::canvas_data_sheet();
    // Two empty strings would compare equal, so the fixture is first shown to hold something.
    ASSERT_FALSE(sheet.empty());
    EXPECT_EQ(load_canvas_data_resource(), sheet);
    // An unknown second argument and an unknown first one both give an empty string and no
    // exception; get_canvas_data relies on this to return null when there is no sheet.
    EXPECT_TRUE(load_module_resource("adm", "NoSuchSheet").empty());
    EXPECT_TRUE(load_module_resource("nothing", "CanvasData").empty());
}
