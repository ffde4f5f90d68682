#include "canvas_binding/PlayerCanvas.h"

#include "canvas_binding/ExceptionT.h"
#include "support/TestDepth.h"
#include "support/ThrownCode.h"
#include "testing/PlayerModelTest.h"
#include "tolvotamsel/StandIn.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

using namespace tolvo;
using namespace tolvo::tamsel_canvas;
using testing_support::thrownCode;

namespace {

const wchar_t kRegisterB[] =
    L"<invoke name=\"TamselCanvasPortal_registerView\" returntype=\"xml\"><arguments><string>b</string>"
    L"</arguments></invoke>";

// The movie of the player calls its container; the answer, or "<none>".
std::wstring movieCallsIn(HWND player, const wchar_t* request, LRESULT* result = nullptr) {
    BSTR answer = TolvoTamselMovieCallContainer(player, request, result);
    std::wstring text = answer ? std::wstring(answer, SysStringLen(answer)) : L"<none>";
    SysFreeString(answer);
    return text;
}

// A model bound to the movie of a stand-in player window inside a host panel.
class PlayerCanvas : public player_testing::PlayerModelTest {
protected:
    void TearDown() override {
        PlayerModelTest::TearDown();
        TolvoTamselSetChangeAttributesResult(0);
    }

    void bind() { sparvel_canvas_bind(player_, *model_, dictionary_t(), nullptr, nullptr); }

    std::wstring movieCalls(const wchar_t* request, LRESULT* result = nullptr) {
        return movieCallsIn(player_, request, result);
    }
};

TEST_F(PlayerCanvas, TheBoundMovieRegistersViewsThroughItsContainer) {
    bind();
    int attributes = -1, flags = -1;
    EXPECT_EQ(TolvoTamselAttributeChanges(player_, &attributes, &flags), 1u);
    EXPECT_EQ(attributes, 2);
    EXPECT_EQ(flags, 0);
    LRESULT result = -1;
    EXPECT_EQ(movieCalls(kRegisterB, &result), L"<number>1</number>");
    EXPECT_EQ(result, 0);
    ASSERT_EQ(TolvoTamselMovieRequestCount(player_), 1u);
    EXPECT_EQ(TolvoTamselPassedOnCount(player_), 0u);
}

TEST_F(PlayerCanvas, BindingFailsForNoWindowAndForAWindowBoundAlready) {
    EXPECT_EQ(thrownCode<exception_t>(
                  [&] { sparvel_canvas_bind(nullptr, *model_, dictionary_t(), nullptr, nullptr); }),
              3);
    bind();
    EXPECT_THROW(bind(), std::runtime_error);
    EXPECT_EQ(TolvoTamselAttributeChanges(player_, nullptr, nullptr), 1u);
}

TEST_F(PlayerCanvas, APlayerThatRefusesTheWindowLeavesItBound) {
    TolvoTamselSetChangeAttributesResult(42);
    EXPECT_EQ(thrownCode<exception_t>([&] { bind(); }), 42);
    TolvoTamselSetChangeAttributesResult(0);
    EXPECT_EQ(movieCalls(kRegisterB), L"<number>1</number>");
}

TEST_F(PlayerCanvas, CallsOfNoPortalGoOnToThePlayerAndUnreadableOnesAreDropped) {
    bind();
    LRESULT result = -1;
    EXPECT_EQ(movieCalls(L"<invoke name=\"play\" returntype=\"xml\"><arguments/></invoke>", &result), L"<none>");
    EXPECT_EQ(TolvoTamselPassedOnCount(player_), 1u);
    for (const wchar_t* request : {L"<invoke", L"<invoke name=\"x\"><arguments>", L"<string>x</string>",
                                   L"<invoke name=\"TamselCanvasPortal_registerView\"><arguments/></invoke>"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(request)));
        result = -1;
        EXPECT_EQ(movieCalls(request, &result), L"<none>");
        EXPECT_EQ(result, 0);
        EXPECT_EQ(TolvoTamselPassedOnCount(player_), 1u);
    }
    // A portal call still works after them.
    EXPECT_EQ(movieCalls(kRegisterB), L"<number>1</number>");
}

TEST_F(PlayerCanvas, OnlyCallsFromTheWindowsOwnThreadAreAnswered) {
    bind();
    std::atomic<bool> done = false;
    std::wstring answer;
    std::thread other([&] {
        answer = movieCalls(kRegisterB);
        done = true;
    });
    // The other thread's message is delivered while this one waits for messages.
    while (!done) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    other.join();
    EXPECT_EQ(answer, L"<none>");
    EXPECT_EQ(TolvoTamselPassedOnCount(player_), 1u);
    EXPECT_EQ(TolvoTamselMovieRequestCount(player_), 0u);
    // No record at all, or one without a request, is passed on as well.
    const UINT appFunction = RegisterWindowMessageW(tolvotamsel::kAppFunctionMessage);
    EXPECT_EQ(SendMessageW(player_, appFunction, 0, 0), 0);
    tolvotamsel::AppFunctionRecord empty{0, nullptr, nullptr};
    SendMessageW(player_, appFunction, 0, reinterpret_cast<LPARAM>(&empty));
    EXPECT_EQ(empty.answer, nullptr);
    EXPECT_EQ(movieCalls(kRegisterB), L"<number>1</number>");
}

// Anyone on the desktop may post to the player window: a posted record is not
// read, neither a readable one nor one that points nowhere.
TEST_F(PlayerCanvas, PostedCallsAreRefusedUnread) {
    bind();
    const UINT appFunction = RegisterWindowMessageW(tolvotamsel::kAppFunctionMessage);
    tolvotamsel::AppFunctionRecord readable{0, kRegisterB, nullptr};
    ASSERT_TRUE(PostMessageW(player_, appFunction, 0, reinterpret_cast<LPARAM>(&readable)));
    ASSERT_TRUE(PostMessageW(player_, appFunction, 0, 0x10));
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    EXPECT_EQ(readable.answer, nullptr);
    EXPECT_EQ(TolvoTamselMovieRequestCount(player_), 0u);
    EXPECT_EQ(TolvoTamselPassedOnCount(player_), 0u);
    // A send still works after the posted ones, which registered nothing.
    EXPECT_EQ(movieCalls(kRegisterB), L"<number>1</number>");
}

// A subclass over a player window, for its own life: the movie's first call
// meets `first`, which may act before it passes the call on, or answer false
// to pass nothing on.
class FirstCallInterceptor {
public:
    FirstCallInterceptor(HWND window, std::function<bool(HWND window, UINT message)> first)
        : window_(window), first_(std::move(first)) {
        SetPropW(window_, kProperty, this);
        previous_ = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&proc)));
    }
    FirstCallInterceptor(const FirstCallInterceptor&) = delete;
    FirstCallInterceptor& operator=(const FirstCallInterceptor&) = delete;
    ~FirstCallInterceptor() {
        SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
        RemovePropW(window_, kProperty);
    }

private:
    static constexpr wchar_t kProperty[] = L"FirstCallInterceptor";

    static LRESULT CALLBACK proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = static_cast<FirstCallInterceptor*>(GetPropW(window, kProperty));
        if (message == RegisterWindowMessageW(tolvotamsel::kAppFunctionMessage) && self->first_) {
            const auto first = std::exchange(self->first_, nullptr);
            if (!first(window, message)) return 0;
        }
        return CallWindowProcW(self->previous_, window, message, wParam, lParam);
    }

    HWND window_;
    std::function<bool(HWND, UINT)> first_;
    WNDPROC previous_ = nullptr;
};

// A send of the movie's call that another send, to a second player window,
// overtakes before the first reaches the canvas is still the player's own; a
// record posted meanwhile is refused unread.
TEST_F(PlayerCanvas, ACallOvertakenByACallToASecondPlayerIsAnswered) {
    bind();
    const HWND second = player_testing::createPlayerIn(panel_);
    ASSERT_NE(second, nullptr);
    sparvel_canvas_bind(second, *model_, dictionary_t(), nullptr, nullptr);
    std::wstring secondAnswer = L"<not called>";
    tolvotamsel::AppFunctionRecord posted{0, kRegisterB, nullptr};
    std::wstring firstAnswer;
    {
        FirstCallInterceptor overtaking(player_, [&](HWND window, UINT message) {
            secondAnswer = movieCallsIn(second, kRegisterB);
            PostMessageW(window, message, 0, reinterpret_cast<LPARAM>(&posted));
            MSG queued;
            while (PeekMessageW(&queued, window, 0, 0, PM_REMOVE)) DispatchMessageW(&queued);
            return true;
        });
        firstAnswer = movieCalls(kRegisterB);
    }
    EXPECT_EQ(secondAnswer, L"<number>1</number>");
    EXPECT_EQ(firstAnswer, L"<number>1</number>");
    EXPECT_EQ(posted.answer, nullptr);
    EXPECT_EQ(TolvoTamselMovieRequestCount(player_), 1u);
    EXPECT_EQ(TolvoTamselMovieRequestCount(second), 1u);
    EXPECT_EQ(TolvoTamselPassedOnCount(player_), 0u);
}

// A send that never reached the canvas leaves nothing that vouches for a
// posted copy of its record.
TEST_F(PlayerCanvas, ASendKeptFromTheCanvasVouchesForNoPostedCopy) {
    bind();
    const UINT appFunction = RegisterWindowMessageW(tolvotamsel::kAppFunctionMessage);
    tolvotamsel::AppFunctionRecord record{0, kRegisterB, nullptr};
    {
        FirstCallInterceptor swallowing(player_, [](HWND, UINT) { return false; });
        SendMessageW(player_, appFunction, 0, reinterpret_cast<LPARAM>(&record));
    }
    ASSERT_TRUE(PostMessageW(player_, appFunction, 0, reinterpret_cast<LPARAM>(&record)));
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    EXPECT_EQ(record.answer, nullptr);
    EXPECT_EQ(TolvoTamselMovieRequestCount(player_), 0u);
    EXPECT_EQ(movieCalls(kRegisterB), L"<number>1</number>");
}

TEST_F(PlayerCanvas, AfterTheWindowEndsTheModelTellsTheMovieNothing) {
    bind();
    ASSERT_EQ(movieCalls(kRegisterB), L"<number>1</number>");
    DestroyWindow(panel_);
    panel_ = nullptr;
    model_->set_cell_value(name_t("a"), any_regular_t(3.0));
    EXPECT_NO_THROW(model_->update());
    // The window may be bound again once it is a new one.
    panel_ = player_testing::createPanel();
    player_ = player_testing::createPlayerIn(panel_);
    bind();
    EXPECT_EQ(movieCalls(kRegisterB), L"<number>1</number>");
}

// The host ends the model, or the session that holds it, while the player
// window lives on: the movie's controller is gone with the sheet, and its
// calls reach nothing.
class PlayerOutlivingModel : public PlayerCanvas {
protected:
    static void countAction(name_t, const any_regular_t&, void* data) { ++*static_cast<int*>(data); }

    void bindWithController() {
        sparvel_canvas_bind(player_, *model_, dictionary_t(), &countAction, &actions_);
        ASSERT_EQ(movieCalls(kRegisterControllerA), L"<number>1</number>");
        ASSERT_EQ(movieCalls(kTriggerGo), L"<undefined/>");
        ASSERT_EQ(actions_, 1);
    }

    void expectCallsReachNothing() {
        const unsigned heard = TolvoTamselMovieRequestCount(player_);
        EXPECT_EQ(movieCalls(L"<invoke name=\"TamselCanvasPortal_changeControllerValue\" returntype=\"xml\">"
                             L"<arguments><number>1</number><number>3</number></arguments></invoke>"),
                  L"<undefined/>");
        EXPECT_EQ(movieCalls(kTriggerGo), L"<undefined/>");
        EXPECT_EQ(actions_, 1);
        EXPECT_EQ(movieCalls(kRegisterB), L"<none>");
        EXPECT_EQ(TolvoTamselMovieRequestCount(player_), heard);
        DestroyWindow(panel_);
        panel_ = nullptr;
    }

    static constexpr wchar_t kRegisterControllerA[] =
        L"<invoke name=\"TamselCanvasPortal_registerController\" returntype=\"xml\"><arguments>"
        L"<string>a</string></arguments></invoke>";
    static constexpr wchar_t kTriggerGo[] =
        L"<invoke name=\"TamselCanvasPortal_triggerAction\" returntype=\"xml\"><arguments><number>1</number>"
        L"<string>go</string></arguments></invoke>";
    int actions_ = 0;
};

TEST_F(PlayerOutlivingModel, TheModelsEndUnbindsTheWindow) {
    bindWithController();
    model_.reset();
    expectCallsReachNothing();
}

TEST_F(PlayerOutlivingModel, TheSessionsEndUnbindsTheWindow) {
    bindWithController();
    session.reset();
    EXPECT_EQ(model_->implementation(), nullptr);
    expectCallsReachNothing();
}

}  // namespace

namespace {

// Damaged calls of the movie: each answered with the message's 0 and none of
// them able to harm the proxies and the model behind the window.
TEST_F(PlayerCanvas, DamagedCallsLeaveProxiesAndModelIntact) {
    bind();
    ASSERT_EQ(movieCalls(kRegisterB), L"<number>1</number>");
    ASSERT_EQ(movieCalls(L"<invoke name=\"TamselCanvasPortal_registerController\" returntype=\"xml\"><arguments>"
                         L"<string>a</string></arguments></invoke>"),
              L"<number>1</number>");
    const std::wstring seeds[] = {
        L"<invoke name=\"TamselCanvasPortal_changeControllerValue\" returntype=\"xml\"><arguments>"
        L"<number>1</number><string>x &amp; y</string></arguments></invoke>",
        L"<invoke name=\"TamselCanvasPortal_triggerAction\" returntype=\"xml\"><arguments><number>1</number>"
        L"<string>go</string></arguments></invoke>",
        L"<invoke name=\"TamselCanvasPortal_getLocalizedString\" returntype=\"xml\"><arguments>"
        L"<array><property id=\"0\"><null/></property></array></arguments></invoke>",
    };
    const wchar_t alphabet[] = L"<>/&;\"= #01-9.eaxz\u00E9\xD800";
    unsigned state = 12345;
    auto next = [&state] { return state = state * 1103515245u + 12345u, (state >> 16) & 0x7FFF; };
    const int kRounds = testing_support::testDepth(600, 6000);
    for (int round = 0; round < kRounds; ++round) {
        std::wstring text = seeds[round % 3];
        const int changes = 1 + static_cast<int>(next() % 4);
        for (int change = 0; change < changes && !text.empty(); ++change) {
            const std::size_t at = next() % text.size();
            switch (next() % 3) {
            case 0: text[at] = alphabet[next() % (sizeof alphabet / sizeof *alphabet - 1)]; break;
            case 1: text.erase(at, 1 + next() % 8); break;
            default: text.resize(at + 1); break;
            }
        }
        LRESULT result = -1;
        BSTR answer = TolvoTamselMovieCallContainer(player_, text.c_str(), &result);
        SysFreeString(answer);
        ASSERT_EQ(result, 0) << round;
    }
    // The controller still sets its cell, and the view still hears of it.
    const unsigned heard = TolvoTamselMovieRequestCount(player_);
    EXPECT_EQ(movieCalls(L"<invoke name=\"TamselCanvasPortal_changeControllerValue\" returntype=\"xml\">"
                         L"<arguments><number>1</number><number>3</number></arguments></invoke>"),
              L"<undefined/>");
    ASSERT_EQ(TolvoTamselMovieRequestCount(player_), heard + 1);
    BSTR last = TolvoTamselMovieRequest(player_, heard);
    EXPECT_EQ(std::wstring(last, SysStringLen(last)),
              L"<invoke name=\"TamselCanvasPortal_changeViewValue\" returntype=\"xml\"><arguments>"
              L"<number>1</number><number>6</number></arguments></invoke>");
    SysFreeString(last);
}

}  // namespace
