// Window ports of views: a widget's port converts screen points into its
// panel window's coordinates, the headless layout view's into those of a
// window at a fixed place, and the layout view converts its window's
// coordinates into pasteboard coordinates through its matrix.
#include "ViewSampleContract.h"
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "harness/Ui.h"
#include "lintel/ISession.h"
#include "lintel/ISessionContext.h"
#include "lintel/IWindowPort.h"
#include "lintel/InterfacePtr.h"
#include "lintel/inspect/LayoutViewPainting.h"
#include "lintel/inspect/ViewWindows.h"

#include <gtest/gtest.h>

#include <string>

// Found by argument lookup, so beside SysPoint.
bool operator==(const SysPoint& a, const SysPoint& b) { return a.x == b.x && a.y == b.y; }

namespace {

using harness::HostSession;
namespace vs = view_sample;

SysPoint converted(IWindowPort* port, SysPoint point) {
    port->ScreenToWindow(&point);
    return point;
}

class ViewPorts : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(
            R"({"hostdoc": 1, "pages": [{"uid": 10, "items": [{"uid": 100, "image": "", "box": [0, 0, 10, 10]}]}]})",
            "view.json", document_, error))
            << error;
        ASSERT_TRUE(harness::DocumentBuilder::Select(document_, {}));
        const InterfacePtr<ISessionContext> context(GetExecutionContextSession(), kSessionContextIID);
        layoutView_.reset(context ? context->QueryContextView() : nullptr);
        ASSERT_TRUE(layoutView_);
    }
    void TearDown() override {
        if (session_.running()) {
            EXPECT_EQ(stop(), "");
        }
    }
    std::string stop() {
        layoutView_.reset();
        harness::DocumentBuilder::Close(document_);
        return session_.Stop();
    }

    static InterfacePtr<IWindowPort> open(ITSUnknown* view, ClassID portClass = kWindowPortBoss) {
        return InterfacePtr<IWindowPort>(
            static_cast<IWindowPort*>(QueryViewPort(view, kWindowPortIID, nullptr, portClass)));
    }

    HostSession session_{{HostSession::plugin(L"ViewSample.dll")}};
    harness::Ui ui_;
    harness::BuiltDocument document_;
    InterfacePtr<ITSUnknown> layoutView_;
};

TEST_F(ViewPorts, AWidgetsPortConvertsIntoItsPanelWindow) {
    HWND panel = ui_.ShowPanel(vs::kWidgetsPanel);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(MoveWindow(panel, 240, 130, 400, 300, TRUE));
    const InterfacePtr<ITSUnknown> button = ui_.FindWidget(vs::kWidgetsPanel, vs::kButton);
    POINT corner{0, 0};
    ASSERT_TRUE(ClientToScreen(panel, &corner));
    {
        const ViewPortAccess<IWindowPort> port(button.get(), kWindowPortIID, nullptr, kWindowPortBoss);
        ASSERT_TRUE(port);
        const AcquireViewPort held(port.get());
        EXPECT_EQ(port->AcquireCount(), 1);
        EXPECT_EQ(converted(port.get(), {corner.x + 7, corner.y + 9}), (SysPoint{7, 9}));
        {
            const AcquireViewPort again(port.get());
            EXPECT_EQ(port->AcquireCount(), 2);
        }
        EXPECT_EQ(port->AcquireCount(), 1);
    }
    ui_.HidePanel(vs::kWidgetsPanel);
    // A widget of a hidden panel has no window.
    EXPECT_FALSE(open(button.get()));
}

TEST_F(ViewPorts, TheLayoutViewLiesAtItsFixedPlaceAndConvertsThroughItsMatrix) {
    const InterfacePtr<IWindowPort> port = open(layoutView_.get());
    ASSERT_TRUE(port);
    EXPECT_EQ(port->AcquireCount(), 0);
    EXPECT_EQ(converted(port.get(), {kLayoutViewScreenOrigin.x + 30, kLayoutViewScreenOrigin.y + 60}),
              (SysPoint{30, 60}));

    const InterfacePtr<IViewCoordinates> coordinates(layoutView_.get(), kViewCoordinatesIID);
    const InterfacePtr<ILayoutViewPainter> painter(layoutView_.get(), ILayoutViewPainter::kDefaultIID);
    ASSERT_TRUE(coordinates && painter);
    struct Case {
        TSMatrix pasteboardToPixels;
        TSPoint window, view;
    };
    const Case cases[] = {
        {{}, {30, 60}, {30, 60}},                        // not scrolled or zoomed
        {{2, 0, 0, 2, 10, 20}, {30, 60}, {10, 20}},      // zoomed in and scrolled
        {{0.5, 0, 0, 0.5, -40, 0}, {10, 5}, {100, 10}},  // zoomed out
        {{0, 0, 0, 0, 5, 5}, {30, 60}, {30, 60}},        // a matrix that cannot be undone
    };
    for (const Case& c : cases) {
        painter->SetViewMatrix(c.pasteboardToPixels);
        TSPoint point = c.window;
        coordinates->WindowToView(&point);
        EXPECT_EQ(point, c.view) << c.pasteboardToPixels.a << " " << c.pasteboardToPixels.tx;
    }
    painter->SetViewMatrix({});
}

// Nothing that is no view with a window gets a port, and only the host's port
// class is made.
TEST_F(ViewPorts, NoPortWithoutAViewOrForAnotherClass) {
    EXPECT_FALSE(open(nullptr));
    EXPECT_FALSE(open(GetExecutionContextSession()));
    EXPECT_FALSE(open(layoutView_.get(), ClassID(0x1608)));
    const ViewPortAccess<IWindowPort> none(nullptr, kWindowPortIID, nullptr, kWindowPortBoss);
    EXPECT_FALSE(none);
}

// A release too many breaks the rules and is told when the host stops.
TEST_F(ViewPorts, AReleaseWithoutAnAcquireIsAViolation) {
    {
        const InterfacePtr<IWindowPort> port = open(layoutView_.get());
        ASSERT_TRUE(port);
        port->AcquirePort();
        port->ReleasePort();
        port->ReleasePort();
        EXPECT_EQ(port->AcquireCount(), 0);
    }
    EXPECT_EQ(session_.Violations().size(), 1u);
    EXPECT_NE(stop().find("released more often than acquired"), std::string::npos);
}

}  // namespace
