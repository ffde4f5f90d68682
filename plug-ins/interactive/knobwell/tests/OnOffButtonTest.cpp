// The Show/Hide Buttons row icon: on draws the host's selected drawing of its
// icon, off and mixed the unselected drawing of the next two icons (hide and
// ignore), the view keeping its own icon; its clicks go round on, mixed, off.
#include "harness/HostSession.h"
#include "lintel/CreateObject.h"
#include "lintel/InterfaceColors.h"
#include "lintel/InterfacePtr.h"
#include "lintel/inspect/DrawingControl.h"
#include "trellis/IControlData.h"
#include "trellis/IControlView.h"
#include "trellis/IEventHandler.h"
#include "trellis/WIconSuiteButtonView.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using harness::HostSession;
constexpr ClassID kOnOffButton{0x1590C};
constexpr std::uint32_t kShowIcon = 2700;

std::uint32_t rgb(const InterfaceColor& colour) {
    return static_cast<std::uint32_t>(colour.red) << 16 | static_cast<std::uint32_t>(colour.green) << 8 |
           colour.blue;
}

// What a drawing shows: the corner's colour, then at the icon's centre and
// above it (the 16 x 16 icon centred on 20 x 19) whether the icon is inked.
std::string look(IControlView* button) {
    const InterfacePtr<IGraphicsPort> port(LintelNewBitmapPort(20, 19));
    button->Draw(port.get());
    const std::uint32_t corner = LintelBitmapPortPixel(port.get(), 1, 1) & 0xFFFFFF;
    std::string shown = corner == rgb(kInterfaceSelection)   ? "selection"
                        : corner == rgb(kInterfacePanelFace) ? "face"
                                                             : "?";
    for (const int y : {9, 5})
        shown += (LintelBitmapPortPixel(port.get(), 10, y) & 0xFFFFFF) == 0 ? " ink" : " -";
    return shown;
}

TEST(OnOffButton, DrawsEachStatesIconAndClicksGoRoundShowIgnoreHide) {
    HostSession session({HostSession::plugin(L"Knobwell.dll")});
    {
        const InterfacePtr<IControlView> button(CreateObject<IControlView>(kOnOffButton));
        ASSERT_TRUE(button);
        button->Init(0x15959, TSRect{1, 0, 21, 19}, 0);
        auto* icon = dynamic_cast<WIconSuiteButtonView*>(button.get());
        ASSERT_NE(icon, nullptr) << "the view is the host's icon button view";
        icon->CommonInit(PluginID(0x14601), kShowIcon);
        const InterfacePtr<ITriStateControlData> state(button.get(), ITriStateControlData::kDefaultIID);
        const InterfacePtr<IEventHandler> handler(button.get(), IEventHandler::kDefaultIID);
        ASSERT_TRUE(state && handler);

        // Show is a disk, hide a ring, ignore a bar.
        struct Case {
            ITriStateControlData::State state;
            const char* look;
        };
        const Case cases[] = {{ITriStateControlData::kSelected, "selection ink ink"},
                              {ITriStateControlData::kDeselected, "face - ink"},
                              {ITriStateControlData::kMixed, "face ink -"}};
        for (const Case& c : cases) {
            state->SetState(c.state, kFalse, kFalse);
            EXPECT_EQ(look(button.get()), c.look) << c.state;
            EXPECT_EQ(icon->GetIconResourceID(), kShowIcon) << "the icon is the view's again after drawing";
        }

        // Pressed, it draws through its pushed entry point: framed, with the
        // state's icon all the same.
        handler->HandleEvent(WidgetEvent{WidgetEventKind::ButtonDown, {5, 5}});
        EXPECT_EQ(look(button.get()), "face ink -");
        const InterfacePtr<IGraphicsPort> port(LintelNewBitmapPort(20, 19));
        button->Draw(port.get());
        EXPECT_EQ(LintelBitmapPortPixel(port.get(), 0, 9) & 0xFFFFFF, rgb(kInterfaceText));
        handler->HandleEvent(WidgetEvent{WidgetEventKind::ButtonUp, {5, 5}});
        EXPECT_EQ(state->GetState(), ITriStateControlData::kDeselected) << "mixed goes to off";

        std::vector<ITriStateControlData::State> round;
        for (int n = 0; n < 3; ++n) {
            handler->HandleEvent(WidgetEvent{WidgetEventKind::ButtonDown, {5, 5}});
            handler->HandleEvent(WidgetEvent{WidgetEventKind::ButtonUp, {5, 5}});
            round.push_back(state->GetState());
        }
        EXPECT_EQ(round, (std::vector<ITriStateControlData::State>{ITriStateControlData::kSelected,
                                                                   ITriStateControlData::kMixed,
                                                                   ITriStateControlData::kDeselected}));
    }
    EXPECT_EQ(session.Stop(), "");
}

}  // namespace
