#include "PortalCall.h"

#include "DataModelImplementation.h"
#include "canvas_binding/ExceptionT.h"
#include "canvas_values/BadCast.h"
#include "canvas_values/Localization.h"
#include "support/ThrownCode.h"
#include "testing/PlayerModelTest.h"
#include "tolvotamsel/StandIn.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace tolvo;
using namespace tolvo::tamsel_canvas;
using testing_support::thrownCode;

namespace {

// The arguments are pasted in as they stand, so a caller passes them tagged, with ampersands and
// angle brackets already escaped.
std::string call(const std::string& name, const std::string& arguments = "") {
    return "<invoke name=\"" + name + "\" returntype=\"xml\"><arguments>" + arguments + "</arguments></invoke>";
}

std::string portal(const std::string& name, const std::string& arguments = "") {
    return call("TamselCanvasPortal_" + name, arguments);
}

// What the movie was told, in order.
std::string notice(const std::string& name, int index, const std::string& value) {
    // Notices have the same shape as the calls the movie makes, with the proxy's index ahead of
    // its value; the value comes already tagged.
    return portal(name, "<number>" + std::to_string(index) + "</number>" + value);
}

// A movie in a player window of the stand-in inside a host panel, and the
// state the canvas keeps of that window, bound to a live model.
class PortalCall : public player_testing::PlayerModelTest {
protected:
    void SetUp() override {
        PlayerModelTest::SetUp();
        // A fatal failure in the base set-up only returns from that function, so it is checked
        // here before the model is used.
        if (HasFatalFailure()) return;
        bundle_.model = model_.get();
        bundle_.action = &PortalCall::recordAction;
        bundle_.action_data = this;
        bundle_.window = player_;
    }
    // The proxies are taken off the sheet while the model is still there; bundle_ is a member and
    // outlives this function, so its proxies would otherwise still be attached when the base class
    // tears down.
    void TearDown() override {
        sheet_t& sheet = model_->implementation()->sheet;
        for (auto& view : bundle_.views) view->detach(sheet);
        for (auto& controller : bundle_.controllers) controller->detach(sheet);
        PlayerModelTest::TearDown();
    }

    std::string dispatch(const std::string& request) { return dispatch_portal_call(request, bundle_); }

    // The requests the movie received since the last look, as UTF-8.
    std::vector<std::string> movieHeard() {
        // seen_ carries over between calls, so each call returns only the requests added since the
        // one before, oldest first.
        std::vector<std::string> heard;
        const unsigned count = TolvoTamselMovieRequestCount(player_);
        for (; seen_ < count; ++seen_) {
            BSTR text = TolvoTamselMovieRequest(player_, seen_);
            std::string narrow;
            // One UTF-16 unit becomes one char, which is enough for the ASCII notices compared
            // here.
            for (UINT i = 0; i < SysStringLen(text); ++i) narrow += static_cast<char>(text[i]);
            SysFreeString(text);
            heard.push_back(narrow);
        }
        return heard;
    }

    // The bundle takes a plain function and a data pointer, so this is static and gets its fixture
    // back from data, which SetUp set to this. Both lists grow together: entry i of one belongs to
    // entry i of the other.
    static void recordAction(name_t action, const any_regular_t& parameters, void* data) {
        auto* self = static_cast<PortalCall*>(data);
        self->actions_.push_back(action.c_str());
        self->actionParameters_.push_back(parameters.cast<dictionary_t>());
    }

    SparvelCanvasBundle bundle_{};
    unsigned seen_ = 0;
    std::vector<std::string> actions_;
    std::vector<dictionary_t> actionParameters_;
};

TEST_F(PortalCall, RegisteredViewsAreNumberedFromOneAndHearTheirValueBeforeTheAnswer) {
    EXPECT_EQ(dispatch(portal("registerView", "<string>b</string>")), "<number>1</number>");
    // Comparing the whole list also shows that nothing else was sent. The notice already names
    // index 1, although the movie has yet to receive that number as its answer.
    EXPECT_EQ(movieHeard(), std::vector<std::string>{notice("changeViewValue", 1, "<number>2</number>")});
    EXPECT_EQ(dispatch(portal("registerView", "<string>d</string>")), "<number>2</number>");
    EXPECT_EQ(movieHeard(), std::vector<std::string>{notice("changeViewValue", 2, "<number>5</number>")});
    // Controllers count apart from views.
    EXPECT_EQ(dispatch(portal("registerController", "<string>a</string>")), "<number>1</number>");
    EXPECT_EQ(movieHeard(), std::vector<std::string>{notice("enableController", 1, "<true/>")});
    EXPECT_EQ(bundle_.views.size(), 2u);
    EXPECT_EQ(bundle_.controllers.size(), 1u);
}

TEST_F(PortalCall, ModelChangesReachRegisteredViews) {
    dispatch(portal("registerView", "<string>b</string>"));
    movieHeard();
    // Setting a to 4 makes b 8. The registration's own notice of 2 was dropped just above, so only
    // the change is compared.
    model_->set_cell_value(name_t("a"), any_regular_t(4.0));
    model_->update();
    EXPECT_EQ(movieHeard(), std::vector<std::string>{notice("changeViewValue", 1, "<number>8</number>")});
}

TEST_F(PortalCall, OnlyAnIndexNamingAControllerChangesItsCell) {
    dispatch(portal("registerView", "<string>b</string>"));
    dispatch(portal("registerController", "<string>a</string>"));
    movieHeard();
    struct Case {
        const char* index;
        bool reaches;
    };
    // Only the low 32 bits of the truncated number count: -1 names no
    // controller, 2^32 + 1 names the first.
    int value = 6;
    for (const Case& c : {Case{"0", false}, Case{"-1", false}, Case{"2", false}, Case{"1e300", false},
                          Case{"1.9", true}, Case{"4294967297", true}}) {
        SCOPED_TRACE(c.index);
        // A new value each round ties a notice to its own call. The rounds use 7 to 12, so index
        // 1.9 sets a to 11 and the view hears 22, and 4294967297 sets 12 and the view hears 24.
        ++value;
        const std::string arguments =
            std::string("<number>") + c.index + "</number><number>" + std::to_string(value) + "</number>";
        // An index that names no controller still gets an answer, since an empty one would pass
        // the call on to the player. Only the view is notified; the controller hears nothing of
        // the change it made.
        EXPECT_EQ(dispatch(portal("changeControllerValue", arguments)), "<undefined/>");
        const std::vector<std::string> expected =
            c.reaches ? std::vector<std::string>{notice("changeViewValue", 1,
                                                        "<number>" + std::to_string(2 * value) + "</number>")}
                      : std::vector<std::string>{};
        EXPECT_EQ(movieHeard(), expected);
    }
    // This holds because the last case in the list reaches the controller, leaving it at 12.
    EXPECT_EQ(bundle_.controllers[0]->value, any_regular_t(static_cast<double>(value)));
}

TEST_F(PortalCall, TriggeredActionsCarryTheControllersValueAndContributors) {
    dispatch(portal("registerController", "<string>a</string>"));
    for (const char* index : {"0", "-1", "2"}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(dispatch(portal("triggerAction", std::string("<number>") + index +
                                                       "</number><string>ok</string>")),
                  "<undefined/>");
    }
    // Indexes without a controller are answered like good ones, so only the recorded list shows
    // that no action ran.
    EXPECT_TRUE(actions_.empty());
    EXPECT_EQ(dispatch(portal("triggerAction", "<number>1.9</number><string>ok</string>")), "<undefined/>");
    // Has to be fatal: the next line reads the first parameters, which exist only if an action was
    // recorded.
    ASSERT_EQ(actions_, std::vector<std::string>{"ok"});
    const dictionary_t& parameters = actionParameters_[0];
    EXPECT_EQ(parameters.size(), 2u);
    EXPECT_EQ(get_value(parameters, name_t("value")), any_regular_t(1.0));
    EXPECT_EQ(get_value(parameters, name_t("contributing")), any_regular_t(bundle_.controllers[0]->contributing));
}

TEST_F(PortalCall, LocalizedStringsAreTranslatedOnlyByAnInstalledRoutine) {
    const std::string request = portal("getLocalizedString", "<string>Save &amp; close</string>");
    EXPECT_EQ(dispatch(request), "<string>Save &amp; close</string>");
    // The routine gets the decoded text, Save & close, and adds angle brackets; the answer is then
    // escaped again, brackets and ampersand alike.
    localization_register([](const std::string& text) { return "<" + text + ">"; });
    const std::string translated = dispatch(request);
    // The routine is shared state outside the fixture, so it is removed before the result is
    // checked and does not reach later tests.
    localization_register({});
    EXPECT_EQ(translated, "<string>&lt;Save &amp; close&gt;</string>");
}

TEST_F(PortalCall, OtherNamesAreLeftToThePlayer) {
    // The match is exact: the list holds a name that only the container sends, one in the wrong
    // case, one with a trailing space and one without the prefix.
    for (const char* name : {"TamselCanvasPortal_changeViewValue", "tamselcanvasportal_registerView",
                             "TamselCanvasPortal_registerView ", "anything"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(dispatch(call(name, "<string>b</string>")), "");
    }
    EXPECT_TRUE(bundle_.views.empty());
    EXPECT_TRUE(movieHeard().empty());
}

TEST_F(PortalCall, BadCallsFailAndLeaveNoProxy) {
    // Too few arguments, where a portal would otherwise read past the list.
    for (const char* name : {"getLocalizedString", "registerView", "registerController"})
        EXPECT_EQ(thrownCode<exception_t>([&] { dispatch(portal(name)); }), 3) << name;
    // These two calls need an index and a value, so one argument is still too few.
    for (const char* arguments : {"", "<number>1</number>"}) {
        EXPECT_EQ(thrownCode<exception_t>([&] { dispatch(portal("changeControllerValue", arguments)); }), 3);
        EXPECT_EQ(thrownCode<exception_t>([&] { dispatch(portal("triggerAction", arguments)); }), 3);
    }
    // Arguments of the wrong kind.
    EXPECT_THROW(dispatch(portal("registerView", "<number>1</number>")), bad_cast);
    EXPECT_THROW(dispatch(portal("changeControllerValue", "<string>1</string><number>1</number>")), bad_cast);
    EXPECT_THROW(dispatch(portal("triggerAction", "<number>1</number><number>1</number>")), bad_cast);
    // Not a request at all.
    EXPECT_ANY_THROW(dispatch("<invoke"));
    EXPECT_ANY_THROW(dispatch("<string>x</string>"));
    // Checked once at the end, so a proxy or action left by any of the calls above would show.
    EXPECT_TRUE(bundle_.views.empty());
    EXPECT_TRUE(bundle_.controllers.empty());
    EXPECT_TRUE(actions_.empty());
}

TEST_F(PortalCall, ARegistrationTheSheetRefusesFreesItsIndex) {
    EXPECT_ANY_THROW(dispatch(portal("registerView", "<string>nowhere</string>")));
    EXPECT_ANY_THROW(dispatch(portal("registerController", "<string>nowhere</string>")));
    // An output is monitored but takes no controller.
    EXPECT_ANY_THROW(dispatch(portal("registerController", "<string>b</string>")));
    EXPECT_TRUE(bundle_.views.empty());
    EXPECT_TRUE(bundle_.controllers.empty());
    // Both kinds start at 1 again, so the refused attempts used up no number.
    EXPECT_EQ(dispatch(portal("registerView", "<string>b</string>")), "<number>1</number>");
    EXPECT_EQ(dispatch(portal("registerController", "<string>a</string>")), "<number>1</number>");
    // The refused ones left nothing in the sheet to be told of a change.
    movieHeard();
    // Setting a to 3 through controller 1 makes b 6. A proxy left behind by a refused registration
    // could show up as a second notice.
    dispatch(portal("changeControllerValue", "<number>1</number><number>3</number>"));
    EXPECT_EQ(movieHeard(), std::vector<std::string>{notice("changeViewValue", 1, "<number>6</number>")});
}

TEST_F(PortalCall, AFailedNoticeToTheMovieRefusesTheRegistration) {
    // The queued error comes back as the exception's code. The second half queues 8, so an error
    // left over from the first could not pass for it.
    TolvoTamselQueueMovieError(player_, 7);
    EXPECT_EQ(thrownCode<exception_t>([&] { dispatch(portal("registerView", "<string>b</string>")); }), 7);
    EXPECT_TRUE(bundle_.views.empty());
    TolvoTamselQueueMovieError(player_, 8);
    EXPECT_EQ(thrownCode<exception_t>([&] { dispatch(portal("registerController", "<string>a</string>")); }), 8);
    EXPECT_TRUE(bundle_.controllers.empty());
}

// Numbers start at one, and the constructors themselves refuse zero, whatever the dispatcher hands
// them.
TEST(PlayerProxies, IndexZeroIsRefused) {
    EXPECT_EQ(thrownCode<exception_t>([] { ViewProxy proxy(nullptr, 0, name_t("a")); }), 3);
    EXPECT_EQ(thrownCode<exception_t>([] { ControllerProxy proxy(nullptr, 0, name_t("a")); }), 3);
}

}  // namespace
