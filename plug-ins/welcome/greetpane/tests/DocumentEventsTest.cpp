/*
 * Runs applicationEventFor over a table of broadcasts. The function turns a protocol, a change and
 * whether data came along into one of four events, or into nothing for the screen to act on. Plain
 * numbers go in, so no host or observer is needed.
 */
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
    // kMovieStarting hides the screen when data comes with it and means an ended modal dialog when
    // none does. An opened document counts only under the document protocol, with or without data.
    const Case cases[] = {
        {kDocumentProtocol, kDocumentOpened.Get(), false, ApplicationEvent::DocumentOpened},
        {kDocumentProtocol, kDocumentOpened.Get(), true, ApplicationEvent::DocumentOpened},
        {kApplicationProtocol, kMovieEnded.Get(), true, ApplicationEvent::WelcomeMayReshow},
        {kApplicationProtocol, kMovieStarting.Get(), true, ApplicationEvent::WelcomeMustHide},
        {kApplicationProtocol, kMovieStarting.Get(), false, ApplicationEvent::ModalDialogEnded},
        {kApplicationProtocol, kMovieEnded.Get(), false, std::nullopt},
        {kApplicationProtocol, kDocumentOpened.Get(), false, std::nullopt},
        {kDocumentProtocol, kMovieStarting.Get(), true, std::nullopt},
        {0x11a, 0x133, false, std::nullopt},
        {0x112, 0x16420, true, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(applicationEventFor(c.protocol, c.change, c.data), c.event)
            << std::hex << c.protocol << " " << c.change << " " << c.data;
}

}  // namespace
}  // namespace greetpane
