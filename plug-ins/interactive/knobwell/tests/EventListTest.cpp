// The Event list filled by the session's action-menu manager: the behaviour
// model's events in the standard places, what a requested event does, and
// events and placements that the test registers after the list was first made.
#include "ActionMenus.h"
#include "ButtonsDocumentFixture.h"
#include "EventListData.h"
#include "TestParts.h"
#include "lintel/IBehaviorSuite.h"
#include "lintel/IServiceRegistry.h"
#include "lintel/ISession.h"
#include "lintel/inspect/ServicesControl.h"
#include "trellis/IListControllers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using namespace knobwell_testing;
using knobwell::EventListRow;

constexpr std::int32_t kClick = 87554, kRelease = 87555, kRollOver = 87556, kRollOff = 87557, kBlur = 87558,
                       kFocus = 87559;
// An event the behaviour model does not know, so no button accepts it.
constexpr std::int32_t kUnknownEvent = 0x15610;

template <std::uint32_t service>
class TestProvider final : public CTSUnknown<IServiceProvider> {
public:
    using CTSUnknown::CTSUnknown;
    ServiceID GetServiceID() const override { return ServiceID(service); }
};

// A second provider of the Click event, and one of an event no button accepts.
template <std::int32_t event>
class TestEvent final : public CTSUnknown<IEventInfo> {
public:
    using CTSUnknown::CTSUnknown;
    TSString GetEventName() const override { return TSString(event == kClick ? L"Click again" : L"Unknown"); }
    std::int32_t GetEventNumber() const override { return event; }
};

// Puts Focus first (position 0, as an unplaced event) and Release, Roll Over
// and Roll Off on one position, which keeps them in the order of their numbers.
class TestPlacements final : public CTSUnknown<IActionMenuService> {
public:
    using CTSUnknown::CTSUnknown;
    void PlaceEvents(IActionMenuManager* manager) override {
        manager->PlaceEntry(kFocus, TSString(), 0);
        for (const std::int32_t event : {kRollOff, kRelease, kRollOver})
            manager->PlaceEntry(event, TSString(), 40);
    }
};

using knobwell_testing::defineClass;
using knobwell_testing::registerPart;

struct EventList : ButtonsDocument {
    void SetUp() override {
        ButtonsDocument::SetUp();
        manager =
            InterfacePtr<IActionMenuManager>(GetExecutionContextSession(), IActionMenuManager::kDefaultIID);
        dropDown = widget<IDropDownListController>(kEventListWidget);
        ASSERT_TRUE(manager && dropDown);
        select({kGo});
    }
    void TearDown() override {
        manager = {};
        dropDown = {};
        ButtonsDocument::TearDown();
    }

    // The list as "name=number" items, the chosen index and whether it is enabled.
    std::string fill(std::int32_t requested = 0) {
        manager->FillEventList(dropDown.get(), requested);
        const InterfacePtr<IListControlDataOf<EventListRow>> rows(dropDown, IListControlData::kDefaultIID);
        std::string text;
        for (std::int32_t i = 0; i < rows->Length(); ++i) {
            const EventListRow row = rows->Get(i);
            text +=
                (i ? " | " : "") + ToUTF8(row.first) +
                (row.second == knobwell::kEventSeparatorNumber ? std::string()
                                                               : "=" + std::to_string(row.second - kClick));
        }
        return text + " @" + std::to_string(dropDown->GetSelected()) +
               (enabled(kEventListWidget) ? "" : " off");
    }

    static constexpr WidgetID kEventListWidget = 0x1465F;
    InterfacePtr<IActionMenuManager> manager;
    InterfacePtr<IDropDownListController> dropDown;
};

// The model's events after the button events, in their standard places.
constexpr const char* kLaterEvents =
    " | - | On Page Open=6 | On Page Close=7 | - | On Key Press=10 | On Change=13 | On Format=8 | "
    "On Calculate=9 | - | On Document Open=11 | - | On Document Close=12";
const std::string kStandardList =
    std::string("On Release=1 | On Click=0 | On Roll Over=2 | On Roll Off=3 | - | On Focus=5 | On Blur=4") +
    kLaterEvents;

TEST_F(EventList, TheModelsEventsStandInTheirStandardPlaces) {
    EXPECT_EQ(fill(), kStandardList + " @0");
    const InterfacePtr<IEventBehaviorData> preselected(GetExecutionContextSession(),
                                                       IEventBehaviorData::kDefaultIID);
    ASSERT_TRUE(preselected);
    // Stored beside the index; it does not choose the event.
    EXPECT_EQ(preselected->GetSpareValue(), 9);
    preselected->SetSpareValue(4);
    EXPECT_EQ(preselected->GetSpareValue(), 4);
    preselected->SetSelectedEventIndex(2);
    EXPECT_EQ(fill(), kStandardList + " @2");
    // An index past the list selects nothing.
    preselected->SetSelectedEventIndex(40);
    EXPECT_EQ(fill(), kStandardList + " @-1");
    // Every event the model defines is offered.
    EXPECT_EQ(std::count(kStandardList.begin(), kStandardList.end(), '='), 14);
}

// A requested event is shown and the list locked on it; one the list lacks
// leaves nothing selected. Without a button there is no event to offer.
TEST_F(EventList, ARequestedEventLocksTheList) {
    EXPECT_EQ(fill(kBlur), kStandardList + " @6 off");
    EXPECT_EQ(fill(0x1560E), kStandardList + " @18 off");
    EXPECT_EQ(fill(kUnknownEvent), kStandardList + " @-1 off");
    EXPECT_EQ(fill(), kStandardList + " @0");
    select({kPlain});
    EXPECT_EQ(fill(), " @-1 off");
    select({});
    EXPECT_EQ(fill(kClick), " @-1 off");
}

// Providers registered after the list was first made are collected: a second
// provider of Click is the first one now (the test's classes come before the
// model's) and gives the one entry its name; the unknown event is not accepted,
// and so neither is the separator placed before it. A service placing events
// later puts Focus, at 0, before every placed event, with its separator at the
// top, and keeps equal positions in the order of their numbers.
TEST_F(EventList, EventsAndPlacementsRegisteredLaterShowInOrder) {
    ASSERT_EQ(fill(), kStandardList + " @0");
    constexpr std::uint32_t kEventService = 0x15601, kMenuService = 0x15901;
    ASSERT_TRUE(registerPart<TestProvider<kEventService>>(0xFE7801) &&
                registerPart<TestProvider<kMenuService>>(0xFE7802) &&
                registerPart<TestEvent<kClick>>(0xFE7803) &&
                registerPart<TestEvent<kUnknownEvent>>(0xFE7804) && registerPart<TestPlacements>(0xFE7805));
    ASSERT_TRUE(defineClass(0xFE7810,
                            {kServiceProviderIID.Get(), 0xFE7801, IEventInfo::kDefaultIID.Get(), 0xFE7803}));
    ASSERT_TRUE(defineClass(0xFE7811,
                            {kServiceProviderIID.Get(), 0xFE7801, IEventInfo::kDefaultIID.Get(), 0xFE7804}));
    LintelCollectServices();
    EXPECT_EQ(fill(),
              std::string("On Release=1 | Click again=0 | On Roll Over=2 | On Roll Off=3 | - | On Focus=5 | "
                          "On Blur=4") +
                  kLaterEvents + " @0");

    ASSERT_TRUE(defineClass(0xFE7812, {kServiceProviderIID.Get(), 0xFE7802, 0x15902, 0xFE7805}));
    ASSERT_TRUE(defineClass(0xFE7813,
                            {kServiceProviderIID.Get(), 0xFE7801, IEventInfo::kDefaultIID.Get(), 0xFE7804}));
    LintelCollectServices();
    EXPECT_EQ(fill(),
              std::string("- | On Focus=5 | Click again=0 | On Release=1 | On Roll Over=2 | On Roll Off=3 | "
                          "On Blur=4") +
                  kLaterEvents + " @0");
}

}  // namespace
