#include "canvas_binding/PlayerInvoke.h"

#include "canvas_binding/ExceptionT.h"
#include "support/ThrownCode.h"
#include "testing/PlayerInPanel.h"
#include "tolvotamsel/StandIn.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace tolvo;
using namespace tolvo::tamsel_canvas::sparvel_external_interface;
using testing_support::thrownCode;
using tolvo::tamsel_canvas::exception_t;

namespace {

// A player window of the stand-in inside a host panel window.
class PlayerInvoke : public testing::Test {
protected:
    void SetUp() override {
        panel_ = player_testing::createPanel();
        player_ = player_testing::createPlayerIn(panel_);
        ASSERT_NE(player_, nullptr);
    }
    // Destroying a window also destroys its children, so the player inside the panel needs no call
    // of its own.
    void TearDown() override { DestroyWindow(panel_); }

    std::wstring lastRequest() {
        const unsigned count = TolvoTamselMovieRequestCount(player_);
        BSTR text = count ? TolvoTamselMovieRequest(player_, count - 1) : nullptr;
        std::wstring result = text ? std::wstring(text, SysStringLen(text)) : L"<none>";
        SysFreeString(text);
        return result;
    }

    HWND panel_ = nullptr;
    HWND player_ = nullptr;
};

request_t call(const char* name, array_t arguments = {}) {
    request_t r;
    r.name = name_t(name);
    r.arguments = std::move(arguments);
    return r;
}

}  // namespace

TEST_F(PlayerInvoke, SendsTheWrittenRequestAndReadsTheAnswer) {
    array_t arguments;
    arguments.push_back(1.0);
    // One two-byte and one four-byte UTF-8 character, so the conversion must yield a single unit
    // for the first and a surrogate pair for the second; the angle brackets must arrive escaped.
    arguments.push_back(string_t("caf\xC3\xA9 <\xF0\x9F\x98\x80>"));
    TolvoTamselQueueMovieAnswer(player_, L"<string>\u00E9\U0001F600</string>");
    EXPECT_EQ(sparvel_player_invoke_request(player_, call("f", arguments)),
              any_regular_t(string_t("\xC3\xA9\xF0\x9F\x98\x80")));
    EXPECT_EQ(lastRequest(), L"<invoke name=\"f\" returntype=\"xml\"><arguments><number>1</number>"
                             L"<string>caf\u00E9 &lt;\U0001F600&gt;</string></arguments></invoke>");
    // The movie's default answer.
    EXPECT_EQ(sparvel_player_invoke_request(player_, call("g")), any_regular_t());
}

TEST_F(PlayerInvoke, FailsWithThePlayersCodeOrAsTheAnswerFails) {
    TolvoTamselQueueMovieError(player_, 7);
    // The player's nonzero result becomes the exception's code unchanged.
    EXPECT_EQ(thrownCode<exception_t>([&] { (void)sparvel_player_invoke_request(player_, call("f")); }), 7);
    // The null window is refused by canvas_require before any request is written.
    EXPECT_EQ(thrownCode<exception_t>([&] { (void)sparvel_player_invoke_request(nullptr, call("f")); }), 3);
    TolvoTamselQueueMovieAnswer(player_, L"<true>x</true>");
    // Here the call succeeds and the text converts; the failure comes from read_response.
    EXPECT_EQ(thrownCode<exception_t>([&] { (void)sparvel_player_invoke_request(player_, call("f")); }), 3);
    const wchar_t loneSurrogate[] = {L'<', 0xD800, L'>', 0};
    TolvoTamselQueueMovieAnswer(player_, loneSurrogate);
    // This answer fails earlier, in utf8_from_utf16, so it is never parsed.
    EXPECT_THROW((void)sparvel_player_invoke_request(player_, call("f")), std::runtime_error);
    // A request that cannot be written never reaches the movie.
    const unsigned before = TolvoTamselMovieRequestCount(player_);
    // C0 80 is the overlong form of U+0000, which is ill-formed UTF-8.
    array_t bad;
    bad.push_back(string_t("\xC0\x80"));
    EXPECT_THROW((void)sparvel_player_invoke_request(player_, call("f", bad)), std::runtime_error);
    EXPECT_EQ(TolvoTamselMovieRequestCount(player_), before);
}
