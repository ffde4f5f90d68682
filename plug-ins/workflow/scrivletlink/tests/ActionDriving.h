/*
 * Lets tests call the plug-in's action component directly, without menus. ActionFixture creates
 * the component for each test and passes it a TestContext with the document and view; for state
 * updates it adds a TestStateList, whose rows the component overwrites and update returns. After
 * perform has run an action, lockState, storyFile and alertsSince show its effects. update and
 * perform use component_ unchecked, so SetUp must have succeeded before them.
 */
#pragma once

// Driving the plug-in's action component as the host's menus do: a context
// of a document and view, a list of actions with the states and names the
// host gave them, and what the bridge's model recorded of its suites.
#include "ScrivletFixture.h"

#include "harness/Recorder.h"
#include "lintel/CreateObject.h"
#include "lintel/ISelection.h"
#include "lintel/IScrivletBridgeSuite.h"
#include "lintel/inspect/ScrivletBridgeControl.h"
#include "lintel/inspect/WorkflowFiles.h"
#include "trellis/IActionComponent.h"

#include <vector>

namespace scrivlet_testing {

// The point a menu-bar choice hands an action.
inline constexpr TSPoint kMenuBarPoint{-0x7FFF, -0x7FFF};

// Holds plain pointers and owns neither object, so the document and view must outlive the context.
// Either may be null, as when update is called without a document.
class TestContext final : public IActiveContext {
public:
    TestContext(IDataBase* document, ITSUnknown* view) : document_(document), view_(view) {}
    IDataBase* GetContextDocument() override { return document_; }
    ITSUnknown* GetContextView() override { return view_; }

private:
    IDataBase* document_;
    ITSUnknown* view_;
};

// One row of the state list. The component may overwrite the state and the name; update starts
// with an empty name, so a name in the result was set by the component.
struct ActionState {
    std::uint32_t action = 0;
    std::int16_t state = kActionDisabled;
    std::string name;
};

// Keeps its own copy of the rows. Access goes through at, so an index outside the list, a negative
// one included, throws instead of touching other memory.
class TestStateList final : public IActionStateList {
public:
    explicit TestStateList(std::vector<ActionState> entries) : entries_(std::move(entries)) {}
    std::int32_t Length() const override { return static_cast<std::int32_t>(entries_.size()); }
    std::uint32_t GetNthAction(std::int32_t n) const override { return entries_.at(n).action; }
    std::int16_t GetNthActionState(std::int32_t n) const override { return entries_.at(n).state; }
    void SetNthActionState(std::int32_t n, std::int16_t state) override { entries_.at(n).state = state; }
    void SetNthActionName(std::int32_t n, const TSString& name) override { entries_.at(n).name = utf8(name); }
    const std::vector<ActionState>& entries() const { return entries_; }

private:
    std::vector<ActionState> entries_;
};

// Every action of the plug-in, and 0x18F09, whose state the host keeps.
inline const std::vector<std::uint32_t> kAllActions{0x18F02, 0x18F03, 0x18F04, 0x18F05, 0x18F06, 0x18F07,
                                                    0x18F08, 0x18F09, 0x18F0A, 0x18F0B, 0x18F0C, 0x18F0D,
                                                    0x18F0E, 0x18F0F, 0x18F10, 0x18F11, 0x18F12};

class ActionFixture : public ScrivletFixture {
protected:
    void SetUp() override {
        ScrivletFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the code below would run on a half-built fixture.
        if (HasFatalFailure()) return;
        component_ = InterfacePtr<IActionComponent>(
            static_cast<IActionComponent*>(CreateObject(ClassID(0x18F01), IActionComponent::kDefaultIID)));
        ASSERT_TRUE(component_);
        const InterfacePtr<ILayoutUtils> layout(
            static_cast<ILayoutUtils*>(UtilsBoss::QueryUtils(ILayoutUtils::kDefaultIID)));
        // The view may stay null without failing the test; the component and the bridge control
        // are asserted.
        view_ = InterfacePtr<ITSUnknown>(layout ? layout->QueryFrontView() : nullptr);
        control_ = InterfacePtr<IScrivletBridgeControl>(
            static_cast<IScrivletBridgeControl*>(UtilsBoss::QueryUtils(IScrivletBridgeControl::kDefaultIID)));
        ASSERT_TRUE(control_);
    }
    void TearDown() override {
        // The interface pointers are members of this class and would otherwise live until the
        // fixture object is destroyed, after the base TearDown has run. They are released first.
        component_.reset();
        view_.reset();
        control_.reset();
        ScrivletFixture::TearDown();
    }

    // The states and names the component leaves, every action starting with `initial`.
    std::vector<ActionState> update(const std::vector<std::uint32_t>& actions, const TSPoint& mouse = kMenuBarPoint,
                                    std::int16_t initial = kActionDisabled, bool withDocument = true) {
        std::vector<ActionState> entries;
        for (const std::uint32_t action : actions) entries.push_back({action, initial, ""});
        // The list copies the rows, so the component's changes are found in list.entries() and not
        // in the local entries.
        TestStateList list(entries);
        TestContext context(withDocument ? built_.database : nullptr, view_.get());
        component_->UpdateActionStates(&context, &list, mouse, nullptr);
        return list.entries();
    }
    bool enabled(std::uint32_t action, const TSPoint& mouse = kMenuBarPoint) {
        // The row starts as kActionDisabled, so the answer reflects what the component set. Only
        // the enabled bit counts; other bits of the state are ignored.
        return update({action}, mouse).front().state & kActionEnabled;
    }
    void perform(std::uint32_t action, const TSPoint& mouse = kMenuBarPoint) {
        // The action is performed without an update first, so a test that cares whether it is
        // enabled has to ask enabled itself.
        TestContext context(built_.database, view_.get());
        component_->PerformAction(&context, action, mouse, nullptr);
    }
    // The lock state the story's lock file shows now.
    std::int32_t lockState(std::uint32_t story) const {
        const InterfacePtr<IStoryWorkflowUtils> workflow(
            static_cast<IStoryWorkflowUtils*>(UtilsBoss::QueryUtils(IStoryWorkflowUtils::kDefaultIID)));
        // Answers -1 when the workflow utility is not available, to tell this apart from a state
        // the utility reports.
        return workflow ? workflow->GetStoryState(ref(story), 0, 2) : -1;
    }
    std::string storyFile(std::uint32_t story) const {
        return workflow_files::readFile(harness::StoryFilePath(built_.database, uid(story)));
    }
    // The messages of the alerts shown since the last call.
    std::vector<std::string> alertsSince() {
        std::vector<std::string> messages;
        const auto alerts = harness::Recorder::Alerts();
        // alertsSeen_ moves on with each message: with 2 alerts seen and 5 recorded, this returns
        // the last 3 and leaves alertsSeen_ at 5, so a second call at once returns nothing.
        for (; alertsSeen_ < alerts.size(); ++alertsSeen_) messages.push_back(alerts[alertsSeen_].message);
        return messages;
    }
    bool select(const std::vector<std::uint32_t>& items) { return harness::DocumentBuilder::Select(built_, items); }

    InterfacePtr<IActionComponent> component_;
    InterfacePtr<ITSUnknown> view_;
    InterfacePtr<IScrivletBridgeControl> control_;
    std::size_t alertsSeen_ = 0;
};

}  // namespace scrivlet_testing
