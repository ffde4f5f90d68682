#include "tolvotamsel/StandIn.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Consumes the BSTR, so the argument must not be used afterwards. The length comes from
// SysStringLen, not from a terminator, and a null reads as "<null>", which keeps it apart from an
// empty string.
std::wstring taken(BSTR text) {
    std::wstring result = text ? std::wstring(text, SysStringLen(text)) : L"<null>";
    SysFreeString(text);
    return result;
}

// A host panel window with a player window inside; both end with the fixture.
class PlayerStandIn : public testing::Test {
protected:
    void SetUp() override {
        panel_ = CreateWindowExW(0, L"STATIC", L"panel", WS_OVERLAPPED, 0, 0, 200, 200, nullptr, nullptr,
                                 nullptr, nullptr);
        ASSERT_NE(panel_, nullptr);
        player_ = TolvoTamselCreatePlayer(panel_);
        ASSERT_NE(player_, nullptr);
    }
    void TearDown() override {
        // This setter takes no player, so it is put back to 0 here to keep a value such as 5 from
        // reaching the next test.
        TolvoTamselSetChangeAttributesResult(0);
        DestroyWindow(panel_);
    }

    int callMovie(const wchar_t* request, std::wstring& answer) {
        // Starts null so that a call which hands out no text shows up as "<null>" in the answer.
        const wchar_t* text = nullptr;
        const int result = TAMSELSparvelPlayerCallMovieFunction(player_, request, &text);
        answer = text ? text : L"<null>";
        return result;
    }

    HWND panel_ = nullptr;
    HWND player_ = nullptr;
};

// Answers the app-function message the way a canvas does: with a new string.
LRESULT CALLBACK answeringContainer(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == RegisterWindowMessageW(tolvotamsel::kAppFunctionMessage)) {
        auto* record = reinterpret_cast<tolvotamsel::AppFunctionRecord*>(lParam);
        record->answer = SysAllocString((std::wstring(L"<string>") + record->request + L"</string>").c_str());
        return 0;
    }
    // Needs the "previous" property for every other message, so it must be set before this
    // procedure is installed and stay until it is taken out.
    return CallWindowProcW(reinterpret_cast<WNDPROC>(GetPropW(window, L"previous")), window, message, wParam,
                           lParam);
}

}  // namespace

TEST_F(PlayerStandIn, MovieLogsRequestsAndAnswersInOrder) {
    TolvoTamselQueueMovieAnswer(player_, L"<number>1</number>");
    TolvoTamselQueueMovieError(player_, 7);
    std::wstring answer;
    EXPECT_EQ(callMovie(L"<invoke name=\"a\"/>", answer), 0);
    EXPECT_EQ(answer, L"<number>1</number>");
    EXPECT_EQ(callMovie(L"<invoke name=\"b\"/>", answer), 7);
    EXPECT_EQ(answer, L"<null>");
    // The queue is used up by now, so the movie falls back to success with "<undefined/>".
    EXPECT_EQ(callMovie(L"<invoke name=\"c\"/>", answer), 0);
    EXPECT_EQ(answer, L"<undefined/>");
    // The call that answered 7 is logged too, which makes three; valid indexes are 0 to 2, and 3
    // gives null.
    ASSERT_EQ(TolvoTamselMovieRequestCount(player_), 3u);
    EXPECT_EQ(taken(TolvoTamselMovieRequest(player_, 0)), L"<invoke name=\"a\"/>");
    EXPECT_EQ(taken(TolvoTamselMovieRequest(player_, 2)), L"<invoke name=\"c\"/>");
    EXPECT_EQ(taken(TolvoTamselMovieRequest(player_, 3)), L"<null>");
}

TEST_F(PlayerStandIn, CallsOnOtherWindowsFail) {
    const wchar_t* answer = nullptr;
    // The panel is a real window but holds no player, so the handle is refused and the answer
    // stays null.
    EXPECT_EQ(TAMSELSparvelPlayerCallMovieFunction(panel_, L"<invoke name=\"a\"/>", &answer),
              ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_EQ(answer, nullptr);
    EXPECT_EQ(TAMSELSparvelPlayerCallMovieFunction(player_, nullptr, &answer), ERROR_INVALID_PARAMETER);
}

TEST_F(PlayerStandIn, ChangeAttributesRecordsAndAnswersTheSetResult) {
    EXPECT_EQ(TAMSELSparvelPlayerChangeAttributes(player_, 2, 0), 0);
    TolvoTamselSetChangeAttributesResult(5);
    EXPECT_EQ(TAMSELSparvelPlayerChangeAttributes(player_, 2, 0), 5);
    // Starting at -1 shows that both values were really written. The change answered with 5 is
    // recorded like the first, hence a count of 2.
    int attributes = -1, flags = -1;
    EXPECT_EQ(TolvoTamselAttributeChanges(player_, &attributes, &flags), 2u);
    EXPECT_EQ(attributes, 2);
    EXPECT_EQ(flags, 0);
}

// Unanswered, the movie's call reaches the player's own procedure, which logs it.
TEST_F(PlayerStandIn, UnansweredContainerCallsArePassedOn) {
    LRESULT result = -1;
    EXPECT_EQ(taken(TolvoTamselMovieCallContainer(player_, L"<invoke name=\"x\"/>", &result)), L"<null>");
    EXPECT_EQ(result, 0);
    ASSERT_EQ(TolvoTamselPassedOnCount(player_), 1u);
    EXPECT_EQ(taken(TolvoTamselPassedOnRequest(player_, 0)), L"<invoke name=\"x\"/>");
}

TEST_F(PlayerStandIn, ContainerAnswersComeBackAndAreFreed) {
    SetPropW(player_, L"previous", reinterpret_cast<HANDLE>(GetWindowLongPtrW(player_, GWLP_WNDPROC)));
    SetWindowLongPtrW(player_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(answeringContainer));
    EXPECT_EQ(taken(TolvoTamselMovieCallContainer(player_, L"q", nullptr)), L"<string>q</string>");
    EXPECT_EQ(TolvoTamselPassedOnCount(player_), 0u);
    // The old procedure goes back before the property is removed, since a message arriving in
    // between would find nothing to forward to.
    SetWindowLongPtrW(player_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GetPropW(player_, L"previous")));
    RemovePropW(player_, L"previous");
}

TEST_F(PlayerStandIn, AWindowsMovieEndsWithIt) {
    const HWND player = player_;
    DestroyWindow(player);
    EXPECT_EQ(TolvoTamselMovieRequestCount(player), 0u);
    const wchar_t* answer = nullptr;
    EXPECT_EQ(TAMSELSparvelPlayerCallMovieFunction(player, L"r", &answer), ERROR_INVALID_WINDOW_HANDLE);
}
