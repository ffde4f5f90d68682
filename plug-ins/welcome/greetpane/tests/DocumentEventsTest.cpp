#include "greetpane/DocumentEvents.h"

#include <gtest/gtest.h>

namespace greetpane {
namespace {

TEST(DocumentEvents, OnlyTheFourBroadcastsReachTheScreen) {
    struct Case {
        std::uint32_t protocol, change;
        bool data;
        std::optional<ApplicationEvent> event;
    };
    const Case cases[] = {
        {0x103, 0x133, false, ApplicationEvent::DocumentOpened},
        {0x103, 0x133, true, ApplicationEvent::DocumentOpened},
        {0x110, 0x1641f, true, ApplicationEvent::WelcomeMayReshow},
        {0x110, 0x16420, true, ApplicationEvent::WelcomeMustHide},
        {0x110, 0x16420, false, ApplicationEvent::ModalDialogEnded},
        {0x110, 0x1641f, false, std::nullopt},
        {0x110, 0x133, false, std::nullopt},
        {0x103, 0x16420, true, std::nullopt},
        {0x11a, 0x133, false, std::nullopt},
        {0x112, 0x16420, true, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(applicationEventFor(c.protocol, c.change, c.data), c.event)
            << std::hex << c.protocol << " " << c.change << " " << c.data;
}

}  // namespace
}  // namespace greetpane
