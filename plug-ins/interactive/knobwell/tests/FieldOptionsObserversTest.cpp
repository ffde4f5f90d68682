// The list-box and text-field options observers on panels of their classes,
// holding the check boxes and widgets they name, driven as the user's clicks
// on the check boxes would.
#include "harness/HostSession.h"
#include "lintel/CreateObject.h"
#include "lintel/ISubject.h"
#include "lintel/InterfacePtr.h"
#include "trellis/IControlData.h"
#include "trellis/IControlView.h"
#include "trellis/IPanelControlData.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Class ids and widget ids are separate sets of numbers: 0x14657 is the text-field options class
// here and also the id of a check box in the list-box test.
constexpr ClassID kListBoxOptions{0x14655}, kTextFieldOptions{0x14657}, kCheckBox{0x699}, kPlain{0x601};

struct OptionsPanel : ::testing::Test {
    void SetUp() override {
        session = std::make_unique<harness::HostSession>(
            std::vector<std::filesystem::path>{harness::HostSession::plugin(L"Knobwell.dll")});
    }
    void TearDown() override {
        // Detached while the panel and its children still exist, and all pointers are dropped
        // before the host stops. After the list-box test, which detaches by itself, this is a
        // second call.
        if (observer) observer->AutoDetach();
        observer = {};
        panel = {};
        if (session && session->running()) {
            EXPECT_EQ(session->Stop(), "");
        }
    }
    static InterfacePtr<ITSUnknown> make(ClassID kind, WidgetID id) {
        InterfacePtr<ITSUnknown> made(CreateObject(kind, kBossIID));
        const InterfacePtr<IControlView> view(made, IControlView::kDefaultIID);
        // Init gives the widget the id that FindWidget later looks for; the frame is only a
        // placeholder.
        if (view) view->Init(id, TSRect{0, 0, 10, 10}, 0);
        return made;
    }
    void build(ClassID panelClass, const std::vector<WidgetID>& boxes, const std::vector<WidgetID>& plain) {
        panel = make(panelClass, 0x14700);
        const InterfacePtr<IPanelControlData> children(panel, IPanelControlData::kDefaultIID);
        ASSERT_TRUE(children);
        for (const WidgetID id : boxes) ASSERT_TRUE(children->AddWidget(make(kCheckBox, id).get()));
        for (const WidgetID id : plain) ASSERT_TRUE(children->AddWidget(make(kPlain, id).get()));
        // The observer is a part of the panel object itself. It is attached last, once every child
        // it has to find by id has been added.
        observer = InterfacePtr<IObserver>(panel, kObserverIID);
        ASSERT_TRUE(observer);
        observer->AutoAttach();
    }
    // box() and enabled() use the result without a check, so ask only for ids that were given to
    // build().
    ITSUnknown* find(WidgetID id) const {
        return InterfacePtr<IPanelControlData>(panel, IPanelControlData::kDefaultIID)->FindWidget(id);
    }
    InterfacePtr<ITriStateControlData> box(WidgetID id) const {
        return InterfacePtr<ITriStateControlData>(find(id), ITriStateControlData::kDefaultIID);
    }
    bool enabled(WidgetID id) const {
        return InterfacePtr<IControlView>(find(id), IControlView::kDefaultIID)->IsEnabled() != kFalse;
    }

    std::unique_ptr<harness::HostSession> session;
    InterfacePtr<ITSUnknown> panel;
    InterfacePtr<IObserver> observer;
};

TEST_F(OptionsPanel, TheListBoxCheckBoxAllowsItsWidget) {
    build(kListBoxOptions, {0x14657}, {0x14658});
    box(0x14657)->Select();
    EXPECT_TRUE(enabled(0x14658));
    box(0x14657)->Deselect();
    EXPECT_FALSE(enabled(0x14658));
    // Mixed counts as not selected, so the widget stays disabled.
    box(0x14657)->SetMixed();
    EXPECT_FALSE(enabled(0x14658));
    box(0x14657)->Select();
    // With the observer detached while the widget is enabled, turning the box off changes nothing,
    // which shows that the enabling was the observer's work.
    observer->AutoDetach();
    box(0x14657)->Deselect();
    EXPECT_TRUE(enabled(0x14658));
}

// The text-field options: from a start of selected boxes, one box is clicked;
// then which boxes are selected and which widgets disabled. A box turned off
// on the way tells its own change too, so turning the comb box off that way
// also disallows the limit's value while the limit is off.
struct Interlock {
    const char* name;
    std::vector<int> startSelected;  // last two hex digits of the boxes
    int clicked;
    // Chooses between Select and Deselect for the click.
    bool turnOn;
    // Both result lists are complete and ascending, because the test compares them as whole
    // vectors.
    std::vector<int> selected;
    std::vector<int> disabled;
};

// By the row names, 0x41 is multi-line, 0x42 spelling, 0x43 the limit, 0x46 password, 0x47 comb
// and 0x48 scrolling; 0x44 and 0x45 belong to the limit's value. Everything starts enabled, so the
// last list holds only what this one click disabled. Take comb on from 0x41, 0x43, 0x46 and 0x48:
// those four go off, 0x42 comes on, and all but 0x47 are disabled. Password off from 0x46 alone
// still leaves 0x47 disabled, as 0x42 is off.
const Interlock kInterlocks[] = {
    {"LimitOnAllowsItsValue", {}, 0x43, true, {0x43}, {}},
    {"LimitOffDisallowsItsValue", {0x43}, 0x43, false, {}, {0x44, 0x45}},
    {"CombOnTurnsTheOthersOffAndDisablesThem",
     {0x41, 0x43, 0x46, 0x48},
     0x47,
     true,
     {0x42, 0x47},
     {0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x48}},
    {"CombOffEnablesThemAgain", {0x42, 0x47}, 0x47, false, {0x42}, {0x44, 0x45}},
    {"PasswordOnTurnsOffItsExclusions", {0x41, 0x42, 0x48}, 0x46, true, {0x46}, {0x41, 0x42, 0x47, 0x48}},
    {"PasswordOffAllowsCombOnlyWithSpellingOnAgain", {0x46}, 0x46, false, {}, {0x47}},
    {"MultiLineOnExcludesPasswordAndComb", {0x42, 0x46}, 0x41, true, {0x41, 0x42}, {0x46, 0x47}},
    {"MultiLineOffAllowsCombWhileScrollingIsOff",
     {0x41, 0x42, 0x48},
     0x41,
     false,
     {0x42, 0x48},
     {0x46, 0x47}},
    {"ScrollOnExcludesPasswordAndComb", {0x42, 0x47}, 0x48, true, {0x42, 0x48}, {0x44, 0x45, 0x46, 0x47}},
    {"ScrollOffWithNothingElseAllowsBoth", {0x42, 0x48}, 0x48, false, {0x42}, {}},
    {"SpellingOffTurnsCombOffAndDisablesIt", {0x42, 0x47}, 0x42, false, {}, {0x44, 0x45, 0x47}},
    {"SpellingOnAllowsCombUnlessPasswordIsOn", {0x46}, 0x42, true, {0x42, 0x46}, {0x47}},
};

class TextFieldOptions : public OptionsPanel, public ::testing::WithParamInterface<Interlock> {};

TEST_P(TextFieldOptions, ClickingACheckBoxSetsItsPartners) {
    const Interlock& row = GetParam();
    const std::vector<int> boxes = {0x41, 0x42, 0x43, 0x46, 0x47, 0x48};
    build(kTextFieldOptions, {0x14641, 0x14642, 0x14643, 0x14646, 0x14647, 0x14648}, {0x14644, 0x14645});
    // The start is set without telling, as the panel shows a field's options.
    for (const int id : row.startSelected) box(0x14600 + id)->Select(kTrue, kFalse);
    // Unlike the start, the click tells the observer, and that one notice has to bring about all
    // the changes checked below.
    if (row.turnOn) {
        box(0x14600 + row.clicked)->Select();
    } else {
        box(0x14600 + row.clicked)->Deselect();
    }
    std::vector<int> selected, disabled;
    for (const int id : boxes)
        if (box(0x14600 + id)->IsSelected()) selected.push_back(id);
    // Runs over all eight ids, so it includes 0x44 and 0x45, which are plain widgets and not in
    // boxes.
    for (int id = 0x41; id <= 0x48; ++id)
        if (!enabled(0x14600 + id)) disabled.push_back(id);
    EXPECT_EQ(selected, row.selected);
    EXPECT_EQ(disabled, row.disabled);
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Interlocks, TextFieldOptions, ::testing::ValuesIn(kInterlocks),
                         [](const ::testing::TestParamInfo<Interlock>& info) { return info.param.name; });

}  // namespace
