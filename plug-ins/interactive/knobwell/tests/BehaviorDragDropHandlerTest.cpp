// The handler of dragged actions, and the host's drag controller handing the
// dragged actions from the source's handler to a drop target.
#include "BehaviorDragDrop.h"
#include "harness/HostSession.h"
#include "lintel/CreateObject.h"
#include "lintel/InterfacePtr.h"
#include "trellis/DragDropControl.h"
#include "trellis/IDataExchangeHandler.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using knobwell::BehaviorDragItems;
using knobwell::kBehaviorDragDataClass;
using knobwell::kBehaviorDragFlavor;

// It only has to differ from kBehaviorDragFlavor, to stand for a drag the handler does not take.
constexpr DragDrop::Flavor kOtherFlavor = 0x2033;

// Drag content is cleared before and after each test, so that no test sees handlers or items left
// by another.
struct DraggedActions : ::testing::Test {
    void SetUp() override {
        session = std::make_unique<harness::HostSession>(
            std::vector<std::filesystem::path>{harness::HostSession::plugin(L"Knobwell.dll")});
        controller->ClearDragContent();
    }
    void TearDown() override {
        // The content goes before the session stops, since it can still refer to handlers of the
        // plug-in's class.
        controller->ClearDragContent();
        if (session && session->running()) {
            EXPECT_EQ(session->Stop(), "");
        }
    }
    std::unique_ptr<harness::HostSession> session;
    // Fetched when the fixture is constructed, before SetUp starts the session. The fixture does
    // not own it.
    IDragDropController* controller = GetDragDropController();
};

TEST_F(DraggedActions, TheHandlerNamesTheActionFlavourClearsItsDataAndNeverExternalizes) {
    const InterfacePtr<IDataExchangeHandler> handler(CreateObject<IDataExchangeHandler>(kBehaviorDragDataClass));
    ASSERT_NE(handler.get(), nullptr);
    EXPECT_EQ(handler->GetFlavor(), kBehaviorDragFlavor);
    EXPECT_TRUE(handler->CanInternalizeData(kBehaviorDragFlavor));
    EXPECT_FALSE(handler->CanInternalizeData(kOtherFlavor));
    EXPECT_FALSE(handler->CanConvertExternalFlavor(kOtherFlavor));

    // The data is another interface of the handler's own object, which is why filling it changes
    // the handler's IsEmpty() and the handler's Clear() empties it.
    const InterfacePtr<IBehaviorDragDropData> data(handler.get(), IBehaviorDragDropData::kDefaultIID);
    ASSERT_NE(data.get(), nullptr);
    EXPECT_TRUE(handler->IsEmpty());
    data->Set(7, BehaviorDragItems{{2, UID(40)}});
    EXPECT_FALSE(handler->IsEmpty());
    // Even the handler's own flavour is refused, so the actions can only be read through the data
    // interface.
    EXPECT_EQ(handler->Externalize(nullptr, kBehaviorDragFlavor, nullptr), kFailure);
    EXPECT_FALSE(handler->IsEmpty()) << "a failed externalize leaves the data";
    handler->Clear();
    EXPECT_TRUE(handler->IsEmpty());
    EXPECT_TRUE(data->IsEmpty());
}

TEST_F(DraggedActions, TheTargetTakesWhatTheSourceFilledOnlyInTheOfferedFlavour) {
    EXPECT_EQ(controller->QueryHandler(kBehaviorDragFlavor), nullptr) << "no class is known for it yet";
    // The controller finds a handler by flavour only once its class is registered, so this has to
    // come before the query below.
    ASSERT_TRUE(RegisterDataExchangeClass(kBehaviorDragDataClass));

    const InterfacePtr<IDataExchangeHandler> handler(controller->QueryHandler(kBehaviorDragFlavor));
    ASSERT_NE(handler.get(), nullptr);
    EXPECT_EQ(controller->QueryHandler(kOtherFlavor), nullptr);
    const InterfacePtr<IBehaviorDragDropData> filled(handler.get(), IBehaviorDragDropData::kDefaultIID);
    const BehaviorDragItems items{{0, UID(11)}, {3, UID(12)}};
    filled->Set(99, items);
    // Filling the handler and making it the source is not yet an offer; the calls below show that
    // the flavour has to be added to an item too.
    controller->SetSourceHandler(handler.get());

    // Nothing is offered until the source adds its flavour to an item.
    EXPECT_EQ(controller->InternalizeDragContent(kBehaviorDragFlavor, kBehaviorDragFlavor), kFailure);
    EXPECT_EQ(controller->QueryTargetHandler(), nullptr);
    // The flavour is added to a drag item, so the item is made first.
    controller->NewDragItem();
    controller->AddDragItemFlavor(kBehaviorDragFlavor);
    // Both arguments have to be the offered flavour: the first call fails with neither matching,
    // the second with only the first one right.
    EXPECT_EQ(controller->InternalizeDragContent(kOtherFlavor, kOtherFlavor), kFailure);
    EXPECT_EQ(controller->InternalizeDragContent(kBehaviorDragFlavor, kOtherFlavor), kFailure);

    ASSERT_EQ(controller->InternalizeDragContent(kBehaviorDragFlavor, kBehaviorDragFlavor), kSuccess);
    const InterfacePtr<IDataExchangeHandler> taken(controller->QueryTargetHandler());
    // The test never fills the target's handler itself, so the database 99 and both items, in
    // their order, can only have come from the source.
    const InterfacePtr<IBehaviorDragDropData> read(taken.get(), IBehaviorDragDropData::kDefaultIID);
    ASSERT_NE(read.get(), nullptr);
    EXPECT_EQ(read->GetSourceDataBase(), 99);
    EXPECT_EQ(read->GetItems(), items);

    // Clearing ends the drag on both sides: target and source handler are gone and no drag is in
    // progress.
    controller->ClearDragContent();
    EXPECT_EQ(controller->QueryTargetHandler(), nullptr);
    EXPECT_EQ(controller->QuerySourceHandler(), nullptr);
    EXPECT_FALSE(controller->IsDragInProgress());
}

}  // namespace
