// The host's icon button parts a plug-in's class names: the icon view drawing
// its plug-in icon on the panel face or, on, on the selection colour, framed
// while pressed; the tri-state handler's clicks as its two queries lead them.
#include "ViewSampleContract.h"
#include "harness/HostSession.h"
#include "lintel/CreateObject.h"
#include "lintel/ISubject.h"
#include "lintel/InterfaceColors.h"
#include "lintel/InterfacePtr.h"
#include "lintel/inspect/DrawingControl.h"
#include "lintel/inspect/ModelControl.h"
#include "trellis/IControlData.h"
#include "trellis/IControlView.h"
#include "trellis/IEventHandler.h"
#include "trellis/WIconSuiteButtonView.h"
#include "trellis/WTriStateControlEventHandler.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using harness::HostSession;
constexpr ClassID kIconButton{0xFE0399}, kIconCell{0xFE039A};
constexpr std::uint32_t kIconButtonView = 0xFF0626, kIconView = 0xFF0632;
constexpr std::uint32_t kColumns = 1513;  // the view sample's 6 x 4 picture: red, green, blue columns

std::uint32_t rgb(const InterfaceColor& colour) {
    return static_cast<std::uint32_t>(colour.red) << 16 | static_cast<std::uint32_t>(colour.green) << 8 |
           colour.blue;
}

// Changes heard on the button's tri-state protocol.
class Listener final : public IObserver {
public:
    ITSUnknown* QueryInterface(TSIID iid) override { return iid == kObserverIID ? this : nullptr; }
    void AddRef() override {}
    void Release() override {}
    void Update(MessageID change, ISubject*, TSIID, void*) override { heard.push_back(change.Get()); }
    std::vector<std::uint32_t> heard;
};

class IconButton : public ::testing::Test {
protected:
    void SetUp() override { make(kIconButton, kIconButtonView); }
    // A button of the class, made of the view part and a check box's others.
    void make(ClassID buttonClass, std::uint32_t viewPart) {
        const std::uint32_t parts[] = {0x601, viewPart, 0x108, 0xFF0627, 0x62B, 0xFF0609};
        ASSERT_EQ(LintelDefineModelClass(buttonClass.Get(), 0x601, parts, 3), 1);
        button_.reset(CreateObject<IControlView>(buttonClass));
        ASSERT_TRUE(button_);
        button_->Init(0xFE0398, TSRect{0, 0, 20, 10}, 0);
        icon_ = dynamic_cast<WIconSuiteButtonView*>(button_.get());
        ASSERT_NE(icon_, nullptr);
        icon_->CommonInit(view_sample::kPlugin, kColumns);
        state_.reset(
            InterfacePtr<ITriStateControlData>(button_.get(), ITriStateControlData::kDefaultIID).forget());
        handler_.reset(InterfacePtr<IEventHandler>(button_.get(), IEventHandler::kDefaultIID).forget());
        ASSERT_TRUE(state_ && handler_);
    }
    void TearDown() override {
        handler_.reset();
        state_.reset();
        button_.reset();
        EXPECT_EQ(session_.Stop(), "");
    }

    // The button drawn alone: its corner and the icon's three columns, which
    // it centres (from 7, 3 for a 6 x 4 icon on 20 x 10; its first column is clear).
    std::vector<std::uint32_t> drawn() {
        const InterfacePtr<IGraphicsPort> port(LintelNewBitmapPort(20, 10));
        button_->Draw(port.get());
        std::vector<std::uint32_t> pixels{LintelBitmapPortPixel(port.get(), 1, 1) & 0xFFFFFF};
        for (const int x : {8, 9, 10}) pixels.push_back(LintelBitmapPortPixel(port.get(), x, 4) & 0xFFFFFF);
        return pixels;
    }

    HostSession session_{{HostSession::plugin(L"ViewSample.dll")}};
    InterfacePtr<IControlView> button_;
    WIconSuiteButtonView* icon_ = nullptr;
    InterfacePtr<ITriStateControlData> state_;
    InterfacePtr<IEventHandler> handler_;
};

TEST_F(IconButton, DrawsItsIconOnTheFaceOrTheSelectionAndFramedWhilePressed) {
    EXPECT_EQ(drawn(), (std::vector<std::uint32_t>{rgb(kInterfacePanelFace), 0xFF0000, 0x00FF00, 0x0000FF}));
    state_->Select(kFalse, kFalse);
    EXPECT_EQ(drawn(), (std::vector<std::uint32_t>{rgb(kInterfaceSelection), 0xFF0000, 0x00FF00, 0x0000FF}));
    state_->SetMixed(kFalse, kFalse);
    EXPECT_EQ(drawn().front(), rgb(kInterfacePanelFace)) << "mixed draws unselected";

    handler_->HandleEvent(WidgetEvent{WidgetEventKind::ButtonDown, {5, 5}});
    EXPECT_TRUE(IsTriStatePressed(button_.get()));
    const InterfacePtr<IGraphicsPort> port(LintelNewBitmapPort(20, 10));
    button_->Draw(port.get());
    EXPECT_EQ(LintelBitmapPortPixel(port.get(), 0, 5) & 0xFFFFFF, rgb(kInterfaceText))
        << "framed while pressed";
    // Released off the button: no click, no frame.
    handler_->HandleEvent(WidgetEvent{WidgetEventKind::ButtonUp, {30, 5}});
    EXPECT_FALSE(IsTriStatePressed(button_.get()));
    EXPECT_TRUE(state_->IsMixed());

    // A picture its plug-in does not have leaves the face alone.
    icon_->CommonInit(view_sample::kPlugin, 1514);
    EXPECT_EQ(drawn()[2], rgb(kInterfacePanelFace));
}

// The icon view a list row's cell names draws its icon alone, on or off, over
// what lies under it (the port's own white here), framed while pressed; a cell
// without an icon draws nothing.
TEST_F(IconButton, TheIconViewDrawsItsIconAloneOnOrOff) {
    make(kIconCell, kIconView);
    const std::vector<std::uint32_t> icon = {0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF};
    EXPECT_EQ(drawn(), icon);
    state_->Select(kFalse, kFalse);
    EXPECT_EQ(drawn(), icon) << "on";

    handler_->HandleEvent(WidgetEvent{WidgetEventKind::ButtonDown, {5, 5}});
    const InterfacePtr<IGraphicsPort> port(LintelNewBitmapPort(20, 10));
    button_->Draw(port.get());
    EXPECT_EQ(LintelBitmapPortPixel(port.get(), 0, 5) & 0xFFFFFF, rgb(kInterfaceText))
        << "framed while pressed";
    EXPECT_EQ(LintelBitmapPortPixel(port.get(), 9, 4) & 0xFFFFFF, 0x00FF00u);
    handler_->HandleEvent(WidgetEvent{WidgetEventKind::ButtonUp, {30, 5}});

    icon_->CommonInit(view_sample::kPlugin, 0);
    EXPECT_EQ(drawn(), (std::vector<std::uint32_t>(4, 0xFFFFFF))) << "no icon";
}

// A disabled button, and a disabled cell, draw the icon dimmed, as the host
// greys a disabled widget's text: every pixel of the icon lighter than the
// enabled one's, what lies around it as before; enabled again, as first drawn.
TEST_F(IconButton, ADisabledButtonDrawsItsIconDimmed) {
    const auto lightness = [](std::uint32_t pixel) { return (pixel >> 16) + (pixel >> 8 & 0xFF) + (pixel & 0xFF); };
    for (const auto& [buttonClass, viewPart] : {std::pair{kIconButton, kIconButtonView}, {kIconCell, kIconView}}) {
        make(buttonClass, viewPart);
        const std::vector<std::uint32_t> enabled = drawn();
        button_->Disable();
        const std::vector<std::uint32_t> disabled = drawn();
        EXPECT_EQ(disabled.front(), enabled.front()) << viewPart;
        for (std::size_t n = 1; n < enabled.size(); ++n)
            EXPECT_GT(lightness(disabled[n]), lightness(enabled[n])) << viewPart << " column " << n;
        button_->Enable(kTrue);
        EXPECT_EQ(drawn(), enabled) << viewPart;
    }
}

// The host's handler is a check box's; a handler answering yes to either
// query goes round through mixed, or only turns on.
class CyclingHandler final : public WTriStateControlEventHandler {
public:
    CyclingHandler(ITSUnknown* boss, bool mixed, bool onlyOn)
        : WTriStateControlEventHandler(boss), mixed_(mixed), onlyOn_(onlyOn) {}

protected:
    bool16 ClickGoesThroughMixed() const override { return mixed_ ? kTrue : kFalse; }
    bool16 ClickOnlyTurnsOn() const override { return onlyOn_ ? kTrue : kFalse; }

private:
    bool mixed_, onlyOn_;
};

TEST_F(IconButton, ClicksLeadWhereTheHandlersQueriesSay) {
    Listener listener;
    const InterfacePtr<ISubject> subject(button_.get(), ISubject::kDefaultIID);
    ASSERT_TRUE(subject);
    subject->AttachObserver(&listener, ITriStateControlData::kDefaultIID);
    struct Case {
        const char* name;
        bool mixed, onlyOn;
        std::vector<std::uint32_t> heard;  // four clicks from off
    };
    const Case cases[] = {
        {"the host's", false, false, {0x768, 0x767, 0x768, 0x767}},
        {"through mixed", true, false, {0x768, 0x769, 0x767, 0x768}},
        {"only on", false, true, {0x768}},
    };
    for (const Case& c : cases) {
        state_->Deselect(kFalse, kFalse);
        CyclingHandler own(button_.get(), c.mixed, c.onlyOn);
        IEventHandler& handler = c.mixed || c.onlyOn ? static_cast<IEventHandler&>(own) : *handler_.get();
        listener.heard.clear();
        for (int n = 0; n < 4; ++n) {
            handler.HandleEvent(WidgetEvent{WidgetEventKind::ButtonDown, {5, 5}});
            handler.HandleEvent(WidgetEvent{WidgetEventKind::ButtonUp, {5, 5}});
        }
        EXPECT_EQ(listener.heard, c.heard) << c.name;
    }
    // Space clicks; other keys and a release without a press do not.
    state_->Deselect(kFalse, kFalse);
    listener.heard.clear();
    handler_->HandleEvent(WidgetEvent{WidgetEventKind::ButtonUp, {5, 5}});
    EXPECT_FALSE(handler_->HandleEvent(WidgetEvent{WidgetEventKind::KeyDown, {}, 'A'}));
    EXPECT_TRUE(handler_->HandleEvent(WidgetEvent{WidgetEventKind::KeyDown, {}, 0x20}));
    EXPECT_EQ(listener.heard, (std::vector<std::uint32_t>{0x768}));
    subject->DetachObserver(&listener, ITriStateControlData::kDefaultIID);
}

}  // namespace
