// The cursor while content is placed into a button. A button's place
// behaviour outside any document has no container and no content to ask, so
// it shows the plug-in's own cursor; the graphic frames' shows the host's.
#include "ButtonsPanelFixture.h"
#include "lintel/CreateObject.h"
#include "trellis/IPlaceBehaviorUI.h"

#include <gtest/gtest.h>

namespace {

using namespace knobwell_testing;

InterfacePtr<IPlaceBehaviorUI> placeBehaviorOf(std::uint32_t classID) {
    return InterfacePtr<IPlaceBehaviorUI>(
        static_cast<IPlaceBehaviorUI*>(CreateObject(ClassID(classID), IPlaceBehaviorUI::kDefaultIID)));
}

TEST_F(ButtonsPanel, PlacingIntoAButtonShowsThePlugInsCursorAndIntoAFrameTheHosts) {
    const struct {
        std::uint32_t classID;
        PluginID plugin;
        std::uint32_t cursor;
    } cases[] = {
        {0x1450B, PluginID(0x14601), 283},  // the button's place behaviour
        {0x14509, PluginID(0x16401), 290},  // the frame's, the host's own
    };
    for (const auto& c : cases) {
        const auto place = placeBehaviorOf(c.classID);
        ASSERT_TRUE(place) << std::hex << c.classID;
        const CursorSpec cursor = place->GetCursor(TSPoint{10, 10}, 0, nullptr);
        EXPECT_EQ(cursor.plugin, c.plugin) << std::hex << c.classID;
        EXPECT_EQ(cursor.cursorID, c.cursor) << std::hex << c.classID;
        EXPECT_EQ(place->QueryPlaceBehaviorAt(TSPoint{10, 10}), nullptr);
    }
}

}  // namespace
