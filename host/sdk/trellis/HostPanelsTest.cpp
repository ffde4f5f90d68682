// The host's own panels (the links panel and the assignment panel), which no
// plug-in view shows: the panel utilities answer whether they are open.
#include "harness/HostSession.h"
#include "harness/Selection.h"
#include "lintel/IAssignmentStories.h"
#include "lintel/ILinksPanel.h"
#include "lintel/ISession.h"
#include "lintel/InterfacePtr.h"
#include "lintel/inspect/LinksPanelControl.h"
#include "trellis/IWidgetUtilities.h"

#include <gtest/gtest.h>

namespace {

TEST(HostPanels, ThePanelUtilitiesSeeWhetherTheHostsOwnPanelsAreOpen) {
    harness::HostSession session = harness::HostSession::WithoutPlugins();
    {
        const auto panels = harness::QueryUtility<IPanelUtils>();
        const InterfacePtr<ILinksPanelControl> links(GetExecutionContextSession(),
                                                     ILinksPanelControl::kDefaultIID);
        const InterfacePtr<IAssignmentPanel> assignments(GetExecutionContextSession(), kAssignmentPanelIID);
        ASSERT_TRUE(panels && links && assignments);
        // The links panel is open at start, the assignment panel closed.
        EXPECT_TRUE(panels->IsPanelShown(kLinksPanelClient));
        EXPECT_FALSE(panels->IsPanelShown(kAssignmentPanelClient));

        links->SetOpen(kFalse);
        assignments->SetOpen(kTrue);
        EXPECT_FALSE(panels->IsPanelShown(kLinksPanelClient));
        EXPECT_TRUE(panels->IsPanelShown(kAssignmentPanelClient));
        // Another panel that nothing shows.
        EXPECT_FALSE(panels->IsPanelShown(kAssignmentPanelClient + 1));
    }
    EXPECT_EQ(session.Stop(), "");
}

}  // namespace
