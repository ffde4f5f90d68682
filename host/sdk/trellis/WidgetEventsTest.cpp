// A panel's widgets, built from a view with child widgets: found in their tree
// by ID and by point, driven by posted clicks and keys, broadcasting what they
// do on their subjects, with the keyboard focus moving by click and by Tab.
#include "ViewSampleContract.h"
#include "harness/HostSession.h"
#include "harness/Ui.h"
#include "lintel/CreateObject.h"
#include "lintel/ISubject.h"
#include "lintel/InterfaceColors.h"
#include "lintel/InterfacePtr.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/TempDir.h"
#include "support/TestDepth.h"
#include "trellis/CButtonEventHandler.h"
#include "trellis/IControlData.h"
#include "trellis/ICursorProvider.h"
#include "trellis/IEventHandler.h"
#include "trellis/IListControlData.h"
#include "trellis/IListControllers.h"
#include "trellis/IPanelControlData.h"
#include "trellis/IWidgetParent.h"
#include "trellis/IWidgetUtilities.h"
#include "trellis/WidgetRedraw.h"
#include "trellis/inspect/PanelWindows.h"
#include "trellis/inspect/Widgets.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using harness::HostSession;
using harness::Ui;
namespace vs = view_sample;

// One broadcast as an observer heard it.
struct Heard {
    WidgetID widget;
    std::uint32_t protocol;
    std::uint32_t change;
    friend bool operator==(const Heard&, const Heard&) = default;
};

std::ostream& operator<<(std::ostream& out, const Heard& heard) {
    return out << std::hex << "{widget 0x" << heard.widget << ", protocol 0x" << heard.protocol
               << ", change 0x" << heard.change << "}";
}

// Listens to widgets' subjects for every protocol they broadcast under.
class Listener final : public IObserver {
public:
    ITSUnknown* QueryInterface(TSIID iid) override {
        if (iid != kObserverIID) return nullptr;
        return this;
    }
    void AddRef() override {}
    void Release() override {}
    void Update(MessageID change, ISubject* subject, TSIID protocol, void*) override {
        const InterfacePtr<IControlView> view(subject, IControlView::kDefaultIID);
        heard.push_back({view ? view->GetWidgetID() : 0, protocol.Get(), change.Get()});
    }

    void listen(ITSUnknown* widget) {
        const InterfacePtr<ISubject> subject(widget, ISubject::kDefaultIID);
        ASSERT_TRUE(subject);
        for (const TSIID protocol : kProtocols) subject->AttachObserver(this, protocol);
        subjects_.push_back(InterfacePtr<ISubject>(subject));
    }
    void stop() {
        for (const auto& subject : subjects_)
            for (const TSIID protocol : kProtocols) subject->DetachObserver(this, protocol);
        subjects_.clear();
    }
    std::vector<Heard> take() { return std::exchange(heard, {}); }

    std::vector<Heard> heard;

private:
    static constexpr TSIID kProtocols[] = {kButtonProtocol,
                                           ITriStateControlData::kDefaultIID,
                                           ITextControlData::kDefaultIID,
                                           ITextMixedState::kDefaultIID,
                                           kListProtocol,
                                           kDropDownProtocol};
    std::vector<InterfacePtr<ISubject>> subjects_;
};

constexpr WidgetID kAllWidgets[] = {
    vs::kButton,      vs::kCheckBox,       vs::kNameEdit,     vs::kGreetingEdit, vs::kGroup,
    vs::kRadioButton, vs::kDisabledButton, vs::kHidingButton, vs::kHiddenWidget, vs::kCover,
    vs::kList,        vs::kDropDown,       vs::kRowList,      vs::kRowEye};

// The widgets panel shown, with a listener on every widget.
class WidgetsPanel : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(ui.ShowPanel(vs::kWidgetsPanel), nullptr);
        for (const WidgetID id : kAllWidgets) {
            const InterfacePtr<ITSUnknown> widget = ui.FindWidget(vs::kWidgetsPanel, id);
            ASSERT_TRUE(widget) << std::hex << id;
            listener.listen(widget.get());
        }
    }
    void TearDown() override {
        listener.stop();
        ui.HidePanel(vs::kWidgetsPanel);
        EXPECT_EQ(session.Stop(), "");
    }
    InterfacePtr<ITSUnknown> widget(WidgetID id) const { return ui.FindWidget(vs::kWidgetsPanel, id); }
    WidgetID parentID(WidgetID id) const {
        const InterfacePtr<IWidgetParent> place(widget(id).get(), IWidgetParent::kDefaultIID);
        const InterfacePtr<IControlView> parent(place ? place->GetParent() : nullptr,
                                                IControlView::kDefaultIID);
        return parent ? parent->GetWidgetID() : kInvalidWidgetID;
    }

    // Fills a list box's or drop-down's list data with texts.
    void fill(WidgetID id, std::initializer_list<const wchar_t*> texts) const {
        const InterfacePtr<IListControlDataOf<TSString>> list(widget(id).get(),
                                                              IListControlData::kDefaultIID);
        ASSERT_TRUE(list);
        for (const wchar_t* text : texts) list->Add(TSString(text));
    }

    HostSession session{{HostSession::plugin(L"ViewSample.dll")}};
    Ui ui;
    Listener listener;
};

TEST_F(WidgetsPanel, ChildWidgetsFormATreeInViewOrder) {
    const struct {
        WidgetID widget, parent;
    } tree[] = {{vs::kButton, vs::kWidgetsRoot},   {vs::kCheckBox, vs::kWidgetsRoot},
                {vs::kNameEdit, vs::kWidgetsRoot}, {vs::kGreetingEdit, vs::kWidgetsRoot},
                {vs::kGroup, vs::kWidgetsRoot},    {vs::kRadioButton, vs::kGroup},
                {vs::kDisabledButton, vs::kGroup}, {vs::kHidingButton, vs::kGroup},
                {vs::kHiddenWidget, vs::kGroup},   {vs::kCover, vs::kWidgetsRoot}};
    for (const auto& entry : tree)
        EXPECT_EQ(parentID(entry.widget), entry.parent) << std::hex << entry.widget;
    EXPECT_EQ(parentID(vs::kWidgetsRoot), kInvalidWidgetID);

    const InterfacePtr<IPanelControlData> root(widget(vs::kWidgetsRoot).get(),
                                               IPanelControlData::kDefaultIID);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Length(), 9);
    EXPECT_EQ(root->GetIndex(widget(vs::kGroup).get()), 4);
    EXPECT_EQ(root->GetWidget(9), nullptr);
    EXPECT_EQ(root->FindWidget(vs::kRadioButton, 1), nullptr) << "one level down only";
    EXPECT_NE(root->FindWidget(vs::kRadioButton, 2), nullptr);
    EXPECT_EQ(ui.FindWidget(vs::kWidgetsPanel, 0xFE03FF).get(), nullptr);

    // The states and texts the view gave them.
    EXPECT_EQ(Ui::State(widget(vs::kCheckBox).get()), ITriStateControlData::kDeselected);
    EXPECT_EQ(Ui::Text(widget(vs::kGreetingEdit).get()), L"Hi");
    EXPECT_FALSE(Ui::IsEnabled(widget(vs::kDisabledButton).get()));
    EXPECT_FALSE(Ui::IsVisible(widget(vs::kHiddenWidget).get()));

    // A tree never takes a widget twice, nor a widget above itself.
    const InterfacePtr<IPanelControlData> group(widget(vs::kGroup).get(), IPanelControlData::kDefaultIID);
    ASSERT_TRUE(group);
    EXPECT_FALSE(group->AddWidget(widget(vs::kButton).get()));
    EXPECT_FALSE(group->AddWidget(widget(vs::kWidgetsRoot).get()));
    EXPECT_FALSE(group->AddWidget(widget(vs::kGroup).get()));
    EXPECT_EQ(group->Length(), 4);
}

// The deepest shown, enabled widget under a point; a hidden or disabled one
// leaves the point to the widget that holds it.
TEST_F(WidgetsPanel, APointFindsTheDeepestShownEnabledWidget) {
    const struct {
        double x, y;
        WidgetID expected;
    } points[] = {
        {15, 15, vs::kButton},        {59, 29, vs::kCover},  // the later sibling lies over the earlier
        {55, 15, vs::kCover},         {75, 15, vs::kCheckBox},
        {20, 50, vs::kNameEdit},      {215, 45, vs::kGreetingEdit},
        {20, 80, vs::kRadioButton},   {45, 80, vs::kGroup},   // the disabled button's place
        {105, 80, vs::kHidingButton}, {165, 80, vs::kGroup},  // the hidden widget's place
        {225, 145, vs::kWidgetsRoot}, {5, 5, vs::kWidgetsRoot},
    };
    for (const auto& point : points) {
        const InterfacePtr<ITSUnknown> hit(TrellisPanelWidgetAt(vs::kWidgetsPanel, point.x, point.y));
        const InterfacePtr<IControlView> view(hit.get(), IControlView::kDefaultIID);
        ASSERT_TRUE(view) << point.x << "," << point.y;
        EXPECT_EQ(view->GetWidgetID(), point.expected) << point.x << "," << point.y;
    }
    EXPECT_EQ(TrellisPanelWidgetAt(vs::kWidgetsPanel, 300, 10), nullptr);

    // A disabled group takes its widgets' clicks away with it.
    const InterfacePtr<IControlView> group(widget(vs::kGroup).get(), IControlView::kDefaultIID);
    group->Disable();
    const InterfacePtr<ITSUnknown> hit(TrellisPanelWidgetAt(vs::kWidgetsPanel, 20, 80));
    EXPECT_EQ(hit.get(), widget(vs::kWidgetsRoot).get());
    ui.Click(vs::kWidgetsPanel, vs::kRadioButton);
    EXPECT_TRUE(listener.take().empty());
}

// What a click does, widget by widget: each row is one action and what the
// listeners heard.
TEST_F(WidgetsPanel, ClicksBroadcastWhatTheWidgetsDo) {
    EXPECT_TRUE(ui.Click(vs::kWidgetsPanel, vs::kButton));
    EXPECT_EQ(listener.take(), (std::vector<Heard>{{vs::kButton, 0x602, 0x768}}));

    ui.Click(vs::kWidgetsPanel, vs::kCheckBox);
    ui.Click(vs::kWidgetsPanel, vs::kCheckBox);
    EXPECT_EQ(listener.take(),
              (std::vector<Heard>{{vs::kCheckBox, 0x62B, 0x768}, {vs::kCheckBox, 0x62B, 0x767}}));
    EXPECT_EQ(Ui::State(widget(vs::kCheckBox).get()), ITriStateControlData::kDeselected);

    // A mixed check box turns on; a radio button only ever turns on.
    const InterfacePtr<ITriStateControlData> check(widget(vs::kCheckBox).get(),
                                                   ITriStateControlData::kDefaultIID);
    check->SetMixed();
    ui.Click(vs::kWidgetsPanel, vs::kCheckBox);
    EXPECT_EQ(listener.take(),
              (std::vector<Heard>{{vs::kCheckBox, 0x62B, 0x769}, {vs::kCheckBox, 0x62B, 0x768}}));
    ui.Click(vs::kWidgetsPanel, vs::kRadioButton);
    ui.Click(vs::kWidgetsPanel, vs::kRadioButton);
    EXPECT_EQ(listener.take(), (std::vector<Heard>{{vs::kRadioButton, 0x62B, 0x768}}));

    // Without notification the state changes and nobody is told.
    check->Deselect(kTrue, kFalse);
    EXPECT_TRUE(check->IsDeselected());
    EXPECT_TRUE(listener.take().empty());

    // Nothing from a disabled, hidden or covered widget, nor from a press
    // released off the button.
    ui.Click(vs::kWidgetsPanel, vs::kDisabledButton);
    ui.ClickAt(vs::kWidgetsPanel, 165, 80);
    ui.ClickAt(vs::kWidgetsPanel, 59, 20);
    ui.PressAt(vs::kWidgetsPanel, 15, 15);
    ui.ReleaseAt(vs::kWidgetsPanel, 100, 100);
    EXPECT_TRUE(listener.take().empty());

    // A plug-in's handler takes the place of the host's: the button hides itself.
    ui.Click(vs::kWidgetsPanel, vs::kHidingButton);
    EXPECT_TRUE(listener.take().empty());
    EXPECT_FALSE(Ui::IsVisible(widget(vs::kHidingButton).get()));

    // A double click is a second click to a button.
    ui.DoubleClick(vs::kWidgetsPanel, vs::kButton);
    EXPECT_EQ(listener.take(),
              (std::vector<Heard>{{vs::kButton, 0x602, 0x768}, {vs::kButton, 0x602, 0x768}}));
    EXPECT_FALSE(ui.Click(vs::kWidgetsPanel, 0xFE03FF));
}

// A right press goes to the widget under it and up to the first handler that
// takes it, as a context menu's press; it clicks nothing, and a left press
// held meanwhile still completes its click.
TEST_F(WidgetsPanel, ARightPressOpensAContextMenuAndClicksNothing) {
    using Shown = std::vector<std::string>;
    Ui::TakeShownMenus();
    EXPECT_TRUE(ui.RightClick(vs::kWidgetsPanel, vs::kHidingButton));
    EXPECT_EQ(Ui::TakeShownMenus(), Shown{vs::kHidingButtonMenu});
    EXPECT_TRUE(Ui::IsVisible(widget(vs::kHidingButton).get())) << "a right press is no left press";

    for (const WidgetID id : {vs::kButton, vs::kCheckBox, vs::kRadioButton, vs::kList, vs::kRowEye})
        EXPECT_TRUE(ui.RightClick(vs::kWidgetsPanel, id)) << std::hex << id;
    EXPECT_EQ(Ui::TakeShownMenus(), Shown{});
    EXPECT_TRUE(listener.take().empty());
    EXPECT_EQ(Ui::State(widget(vs::kRowEye).get()), ITriStateControlData::kSelected);
    EXPECT_TRUE(Ui::SelectedRows(widget(vs::kList).get()).empty());

    TSRect frame;
    ASSERT_TRUE(TrellisWidgetWindowFrame(widget(vs::kButton).get(), &frame));
    const double x = (frame.left + frame.right) / 2, y = (frame.top + frame.bottom) / 2;
    ui.PressAt(vs::kWidgetsPanel, x, y);
    EXPECT_TRUE(ui.RightClick(vs::kWidgetsPanel, vs::kHidingButton));
    ui.ReleaseAt(vs::kWidgetsPanel, x, y);
    EXPECT_EQ(Ui::TakeShownMenus(), Shown{vs::kHidingButtonMenu});
    EXPECT_EQ(listener.take(), (std::vector<Heard>{{vs::kButton, 0x602, 0x768}}));

    // A right press on nothing, or off the panel, reaches no widget.
    ui.RightClickAt(vs::kWidgetsPanel, 350, 20);
    EXPECT_EQ(Ui::TakeShownMenus(), Shown{});
}

// What a button view draws as its down state follows the press and the
// pointer: dragged off the button it comes up, dragged back it goes down.
TEST_F(WidgetsPanel, AButtonIsPressedWhileThePressIsHeldOverIt) {
    const InterfacePtr<ITSUnknown> button = widget(vs::kButton);
    const InterfacePtr<IControlView> view(button.get(), IControlView::kDefaultIID);
    TSRect frame;
    ASSERT_TRUE(view && TrellisWidgetWindowFrame(button.get(), &frame));
    const double x = (frame.left + frame.right) / 2, y = (frame.top + frame.bottom) / 2;
    EXPECT_FALSE(IsButtonPressed(button.get()));

    const std::int32_t invalidated = view->InvalidationCount();
    ui.PressAt(vs::kWidgetsPanel, x, y);
    EXPECT_TRUE(IsButtonPressed(button.get()));
    EXPECT_GT(view->InvalidationCount(), invalidated) << "the button redraws pressed";
    ui.Hover(vs::kWidgetsPanel, frame.right + 40, frame.bottom + 40);
    EXPECT_FALSE(IsButtonPressed(button.get()));
    ui.Hover(vs::kWidgetsPanel, x, y);
    EXPECT_TRUE(IsButtonPressed(button.get()));
    ui.ReleaseAt(vs::kWidgetsPanel, x, y);
    EXPECT_FALSE(IsButtonPressed(button.get()));
    EXPECT_EQ(listener.take(), (std::vector<Heard>{{vs::kButton, 0x602, 0x768}}));

    // Only the host's buttons are ever pressed; a pointer passing over a
    // button tells nobody.
    ui.PressAt(vs::kWidgetsPanel, x, y);
    EXPECT_FALSE(IsButtonPressed(widget(vs::kCheckBox).get()));
    EXPECT_FALSE(IsButtonPressed(nullptr));
    ui.ReleaseAt(vs::kWidgetsPanel, frame.right + 40, frame.bottom + 40);
    EXPECT_FALSE(IsButtonPressed(button.get()));
    ui.Hover(vs::kWidgetsPanel, x, y);
    ui.Hover(vs::kWidgetsPanel, 1, 1);
    EXPECT_TRUE(listener.take().empty());
}

TEST_F(WidgetsPanel, TypingChangesATextEditAndEnterOrLeavingCommitsIt) {
    EXPECT_EQ(ui.Focus(vs::kWidgetsPanel), kInvalidWidgetID);
    ui.Type(vs::kWidgetsPanel, L"x");  // no focus: nothing takes it
    EXPECT_TRUE(listener.take().empty());

    ui.Click(vs::kWidgetsPanel, vs::kNameEdit);
    EXPECT_EQ(ui.Focus(vs::kWidgetsPanel), vs::kNameEdit);
    ui.Type(vs::kWidgetsPanel, L"ab\bc");
    EXPECT_EQ(Ui::Text(widget(vs::kNameEdit).get()), L"ac");
    ui.Key(vs::kWidgetsPanel, VK_RETURN);
    const Heard changed{vs::kNameEdit, 0x603, 0x78B}, committed{vs::kNameEdit, 0x603, 0x774};
    EXPECT_EQ(listener.take(), (std::vector<Heard>{changed, changed, changed, changed, committed}));

    // Control characters and a Back on an empty text change nothing.
    ui.Type(vs::kWidgetsPanel, L"\x01\r\x7F");
    EXPECT_TRUE(listener.take().empty());

    // Clicking a button keeps the focus where it is; clicking the other edit
    // takes it there, and the first edit commits what changed since Enter.
    ui.Type(vs::kWidgetsPanel, L"\u00E9");
    ui.Click(vs::kWidgetsPanel, vs::kButton);
    EXPECT_EQ(ui.Focus(vs::kWidgetsPanel), vs::kNameEdit);
    ui.Click(vs::kWidgetsPanel, vs::kGreetingEdit);
    EXPECT_EQ(ui.Focus(vs::kWidgetsPanel), vs::kGreetingEdit);
    EXPECT_EQ(listener.take(), (std::vector<Heard>{changed, {vs::kButton, 0x602, 0x768}, committed}));
    EXPECT_EQ(Ui::Text(widget(vs::kNameEdit).get()), L"ac\u00E9");

    // Leaving an edit nobody changed commits nothing.
    ui.Click(vs::kWidgetsPanel, vs::kNameEdit);
    EXPECT_TRUE(listener.take().empty());

    // Setting the text by code tells only with notification.
    const InterfacePtr<ITextControlData> text(widget(vs::kGreetingEdit).get(), ITextControlData::kDefaultIID);
    text->SetString(TSString(L"Hello"), kTrue, kFalse);
    text->SetString(TSString(L"Hello"));
    EXPECT_TRUE(listener.take().empty());
    text->SetString(TSString(L"Hey"));
    EXPECT_EQ(listener.take(), (std::vector<Heard>{{vs::kGreetingEdit, 0x603, 0x78B}}));
}

// A key a plug-in gives a text widget shows as its translation, or as its
// default; a text marked untranslatable (a name, what a user typed) as written.
TEST_F(WidgetsPanel, ATextWidgetShowsTheTranslationOfTheKeyItIsGiven) {
    const InterfacePtr<ITextControlData> text(widget(vs::kGreetingEdit).get(), ITextControlData::kDefaultIID);
    ASSERT_TRUE(text);
    TSString untranslatable(L"$$$/Panel/SampleLabels");
    untranslatable.SetTranslatable(kFalse);
    const struct {
        TSString given;
        const wchar_t* shown;
    } cases[] = {
        {TSString(L"$$$/Panel/SampleLabels"), L"Sample Labels"},
        {TSString(L"$$$/Panel/NoSuchLabel=Labels"), L"Labels"},
        {TSString(L"$$$/Panel/NoSuchLabel"), L"$$$/Panel/NoSuchLabel"},
        {untranslatable, L"$$$/Panel/SampleLabels"},
    };
    for (const auto& c : cases) {
        text->SetString(c.given, kTrue, kFalse);
        EXPECT_EQ(Ui::Text(widget(vs::kGreetingEdit).get()), c.shown);
    }
}

// A click selects the row under it; Control toggles a row and Shift extends
// from the last clicked one (the list allows several rows); a double click on
// a row and selections by code are told apart.
TEST_F(WidgetsPanel, ListBoxRowsAreSelectedByClickAndByCode) {
    fill(vs::kList, {L"Normal", L"Rollover", L"Click", L"Disabled"});
    const InterfacePtr<IListBoxController> list(widget(vs::kList).get(), IListBoxController::kDefaultIID);
    ASSERT_TRUE(list);
    const Heard clicked{vs::kList, 0x604, 0x76C}, extended{vs::kList, 0x604, 0x76D},
        doubleClicked{vs::kList, 0x604, 0x787}, byCode{vs::kList, 0x604, 0x76B};
    const struct {
        const char* what;
        std::int32_t row;
        std::uint32_t modifiers;
        std::vector<std::int32_t> selected;
        std::vector<Heard> heard;
    } clicks[] = {
        {"click", 1, 0, {1}, {clicked}},
        {"same row again", 1, 0, {1}, {}},
        {"Control adds", 0, kControlModifier, {0, 1}, {extended}},
        {"Control takes away", 1, kControlModifier, {0}, {extended}},
        {"Shift extends from the last clicked", 2, kShiftModifier, {1, 2}, {extended}},
        {"the fourth row is out of sight: no click reaches it", 3, 0, {1, 2}, {}},
        {"click again", 2, 0, {2}, {clicked}},
    };
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.what);
        ASSERT_TRUE(ui.ClickRow(vs::kWidgetsPanel, vs::kList, click.row, click.modifiers));
        EXPECT_EQ(Ui::SelectedRows(widget(vs::kList).get()), click.selected);
        EXPECT_EQ(listener.take(), click.heard);
    }
    EXPECT_EQ(ui.Focus(vs::kWidgetsPanel), vs::kList);
    ui.Key(vs::kWidgetsPanel, VK_UP);
    EXPECT_EQ(Ui::SelectedRows(widget(vs::kList).get()), std::vector<std::int32_t>{1});
    EXPECT_EQ(listener.take(), std::vector<Heard>{clicked});

    ui.DoubleClickRow(vs::kWidgetsPanel, vs::kList, 0);
    EXPECT_EQ(listener.take(), (std::vector<Heard>{clicked, doubleClicked}));

    ASSERT_TRUE(ui.SelectRows(vs::kWidgetsPanel, vs::kList, {0, 2}));
    EXPECT_EQ(Ui::SelectedRows(widget(vs::kList).get()), (std::vector<std::int32_t>{0, 2}));
    listener.take();

    list->Select(3);
    list->Select(7);  // no such row
    list->Deselect(0, kTrue, kFalse);
    list->Select(3);  // already selected
    EXPECT_EQ(Ui::SelectedRows(widget(vs::kList).get()), (std::vector<std::int32_t>{2, 3}));
    EXPECT_EQ(list->GetSelectedIndex(), 2);
    EXPECT_EQ(listener.take(), std::vector<Heard>{byCode});

    // Rows removed from the list are no longer selected.
    const InterfacePtr<IListControlData> data(widget(vs::kList).get(), IListControlData::kDefaultIID);
    data->Remove(3);
    EXPECT_EQ(Ui::SelectedRows(widget(vs::kList).get()), std::vector<std::int32_t>{2});
    list->DeselectAll();
    list->DeselectAll();
    EXPECT_EQ(listener.take(), std::vector<Heard>{byCode});
    EXPECT_EQ(list->GetSelectedIndex(), -1);

    // A click below the last row deselects all.
    data->Remove(2);
    data->Remove(1);
    list->Select(0, kTrue, kFalse);
    ui.ClickRow(vs::kWidgetsPanel, vs::kList, 2);
    EXPECT_EQ(Ui::SelectedRows(widget(vs::kList).get()), std::vector<std::int32_t>{});
    EXPECT_EQ(listener.take(), std::vector<Heard>{clicked});
}

// A list box longer than its frame scrolls by whole rows: the wheel over it,
// code, a row scrolled into view, or a page by a press on its scroll bar. It never scrolls past its last row, and
// clicks go to the rows shown.
TEST_F(WidgetsPanel, AListBoxScrollsItsRowsIntoSight) {
    fill(vs::kList, {L"Normal", L"Rollover", L"Click", L"Disabled", L"Focus", L"Pressed"});
    const InterfacePtr<ITSUnknown> listBox = widget(vs::kList);
    const InterfacePtr<IListBoxController> list(listBox.get(), IListBoxController::kDefaultIID);
    ASSERT_TRUE(list);
    TSRect frame;
    ASSERT_TRUE(TrellisWidgetWindowFrame(listBox.get(), &frame));
    const double middleX = (frame.left + frame.right) / 2, middleY = (frame.top + frame.bottom) / 2;
    const struct {
        const char* what;
        std::function<void()> act;
        std::int32_t top;
    } steps[] = {
        {"a notch towards the user: three rows, as far as the last row allows",
         [&] { ui.Wheel(vs::kWidgetsPanel, middleX, middleY, -1); }, 3},
        {"a notch away: back to the top", [&] { ui.Wheel(vs::kWidgetsPanel, middleX, middleY, 1); }, 0},
        {"the wheel beside the list scrolls nothing",
         [&] { ui.Wheel(vs::kWidgetsPanel, frame.right + 40, middleY, -1); }, 0},
        {"a row below scrolls up to the bottom", [&] { Ui::ScrollRowIntoView(listBox.get(), 4); }, 2},
        {"a row in sight stays where it is", [&] { Ui::ScrollRowIntoView(listBox.get(), 3); }, 2},
        {"a row above comes to the top", [&] { Ui::ScrollRowIntoView(listBox.get(), 1); }, 1},
        {"a row the list does not have changes nothing", [&] { Ui::ScrollRowIntoView(listBox.get(), 6); }, 1},
        {"code beyond the last row stops there", [&] { list->SetScrollRow(40); }, 3},
        {"code above the first row stops there", [&] { list->SetScrollRow(-2); }, 0},
        {"a press on the scroll bar below its thumb: a page down",
         [&] { ui.ClickAt(vs::kWidgetsPanel, frame.right - 5, frame.bottom - 4); }, 3},
        {"a press on the thumb changes nothing",
         [&] { ui.ClickAt(vs::kWidgetsPanel, frame.right - 5, frame.bottom - 4); }, 3},
        {"a press above the thumb: a page up",
         [&] { ui.ClickAt(vs::kWidgetsPanel, frame.right - 5, frame.top + 4); }, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(list->GetScrollRow(), step.top);
    }
    // Presses on the scroll bar select no row under it.
    EXPECT_EQ(Ui::SelectedRows(listBox.get()), std::vector<std::int32_t>{});

    // The fourth row, out of sight until scrolled to, takes the click there.
    ASSERT_TRUE(Ui::ScrollRowIntoView(listBox.get(), 5));
    ASSERT_TRUE(ui.ClickRow(vs::kWidgetsPanel, vs::kList, 3));
    EXPECT_EQ(Ui::SelectedRows(listBox.get()), std::vector<std::int32_t>{3});
    EXPECT_EQ(list->RowAt(0), 3);

    // Rows removed: the list scrolls back as far as its rows need.
    const InterfacePtr<IListControlData> data(listBox.get(), IListControlData::kDefaultIID);
    data->Remove(5);
    data->Remove(4);
    EXPECT_EQ(list->GetScrollRow(), 1);
    data->Remove(3);
    EXPECT_EQ(list->GetScrollRow(), 0);
}

// Typing in a list box with the focus selects, as a click would, the first row
// whose name starts with what was typed, case aside; after a pause the search
// starts again. The host's controller names each row by its text.
TEST_F(WidgetsPanel, TypingInAListBoxSelectsTheFirstRowItsNameStartsWith) {
    fill(vs::kList, {L"Normal", L"Rollover", L"Roll back", L"Click"});
    const InterfacePtr<IListBoxController> list(widget(vs::kList).get(), IListBoxController::kDefaultIID);
    ASSERT_TRUE(list);
    EXPECT_EQ(std::wstring(list->GetRowName(2).GrabTString()), L"Roll back");
    EXPECT_EQ(std::wstring(list->GetRowName(4).GrabTString()), L"");
    EXPECT_EQ(std::wstring(list->GetRowName(-1).GrabTString()), L"");
    ASSERT_TRUE(ui.ClickRow(vs::kWidgetsPanel, vs::kList, 0));
    listener.take();
    const Heard clicked{vs::kList, 0x604, 0x76C};
    const struct {
        const char* what;
        bool pauseFirst;
        const wchar_t* typed;
        std::vector<std::int32_t> selected;
        std::vector<Heard> heard;
    } cases[] = {
        {"one letter: the first row it starts", false, L"r", {1}, {clicked}},
        {"more letters, a space among them, go on with the same search", false, L"oll b", {2}, {clicked}},
        {"no row starts so: the selection stays", false, L"z", {2}, {}},
        {"after a pause, a new search, in capitals", true, L"CL", {3}, {clicked}},
        {"after a pause, the first row again", true, L"n", {0}, {clicked}},
        {"Enter, Escape, Tab and Back are not searched for", true, L"\r\x1B\t\b", {0}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.pauseFirst) Sleep(kTypeToFindPause + 300);
        ui.Type(vs::kWidgetsPanel, c.typed);
        EXPECT_EQ(Ui::SelectedRows(widget(vs::kList).get()), c.selected);
        EXPECT_EQ(listener.take(), c.heard);
    }
}

// A list box whose rows are row views: a click on a row view selects its row,
// a widget inside a row takes its own clicks.
TEST_F(WidgetsPanel, RowViewsSelectTheirRowsInTheirListBox) {
    fill(vs::kRowList, {L"Up", L"Down"});
    const Heard clicked{vs::kRowList, 0x604, 0x76C};
    ui.Click(vs::kWidgetsPanel, vs::kSecondRow);
    EXPECT_EQ(Ui::SelectedRows(widget(vs::kRowList).get()), std::vector<std::int32_t>{1});
    ui.ClickAt(vs::kWidgetsPanel, 270, 154);  // the first row, right of its eye
    EXPECT_EQ(Ui::SelectedRows(widget(vs::kRowList).get()), std::vector<std::int32_t>{0});
    EXPECT_EQ(listener.take(), (std::vector<Heard>{clicked, clicked}));

    ui.Click(vs::kWidgetsPanel, vs::kRowEye);
    EXPECT_EQ(Ui::State(widget(vs::kRowEye).get()), ITriStateControlData::kDeselected);
    EXPECT_EQ(Ui::SelectedRows(widget(vs::kRowList).get()), std::vector<std::int32_t>{0});
    EXPECT_EQ(listener.take(), (std::vector<Heard>{{vs::kRowEye, 0x62B, 0x767}}));

    ui.DoubleClick(vs::kWidgetsPanel, vs::kSecondRow);
    EXPECT_EQ(listener.take(), (std::vector<Heard>{clicked, {vs::kRowList, 0x604, 0x787}}));
    // Control on a list of one selected row replaces it, as a plain click does.
    ui.Hold(kControlModifier);
    ui.Click(vs::kWidgetsPanel, vs::kFirstRow);
    ui.Hold(0);
    EXPECT_EQ(Ui::SelectedRows(widget(vs::kRowList).get()), std::vector<std::int32_t>{0});
}

// The host draws no menu: a drop-down's menu takes the queued choice.
TEST_F(WidgetsPanel, ADropDownChoosesTheQueuedItem) {
    fill(vs::kDropDown, {L"Mouse Up", L"Mouse Down", L"Mouse Enter"});
    const Heard chosen{vs::kDropDown, 0x637, 0x775};
    EXPECT_EQ(Ui::Chosen(widget(vs::kDropDown).get()), -1);
    ASSERT_TRUE(ui.Choose(vs::kWidgetsPanel, vs::kDropDown, 1));
    EXPECT_EQ(Ui::Chosen(widget(vs::kDropDown).get()), 1);
    EXPECT_EQ(listener.take(), std::vector<Heard>{chosen});

    ui.Choose(vs::kWidgetsPanel, vs::kDropDown, 1);  // the same item: no change
    ui.Choose(vs::kWidgetsPanel, vs::kDropDown, 5);  // no such item
    ui.Click(vs::kWidgetsPanel, vs::kDropDown);      // nothing queued: the menu is dismissed
    EXPECT_EQ(Ui::Chosen(widget(vs::kDropDown).get()), 1);
    EXPECT_TRUE(listener.take().empty());

    ui.Key(vs::kWidgetsPanel, VK_DOWN);
    ui.Key(vs::kWidgetsPanel, VK_DOWN);  // past the last item: stays
    EXPECT_EQ(Ui::Chosen(widget(vs::kDropDown).get()), 2);
    EXPECT_EQ(listener.take(), std::vector<Heard>{chosen});

    const InterfacePtr<IDropDownListController> dropDown(widget(vs::kDropDown).get(),
                                                         IDropDownListController::kDefaultIID);
    dropDown->Select(0, kTrue, kFalse);
    dropDown->Select(3);
    EXPECT_EQ(dropDown->GetSelected(), 0);
    EXPECT_TRUE(listener.take().empty());
}

// A text edit showing a mixed value turns back when the user types into it.
TEST_F(WidgetsPanel, TypingIntoAMixedTextEditEndsTheMixedState) {
    const InterfacePtr<ITextMixedState> mixed(widget(vs::kNameEdit).get(), ITextMixedState::kDefaultIID);
    ASSERT_TRUE(mixed);
    mixed->SetMixed();
    mixed->SetState(kTrue);
    EXPECT_EQ(mixed->GetState(), ITextMixedState::kMixed);
    EXPECT_EQ(listener.take(), (std::vector<Heard>{{vs::kNameEdit, 0x639, 0x769}}));
    ui.Click(vs::kWidgetsPanel, vs::kNameEdit);
    ui.Type(vs::kWidgetsPanel, L"q");
    EXPECT_EQ(mixed->GetState(), ITextMixedState::kNotMixed);
    EXPECT_EQ(listener.take(),
              (std::vector<Heard>{{vs::kNameEdit, 0x603, 0x78B}, {vs::kNameEdit, 0x639, 0x767}}));
    mixed->SetMixed(kTrue, kFalse);
    EXPECT_TRUE(listener.take().empty());
}

TEST_F(WidgetsPanel, WidgetUtilitiesFindWidgetsOfTheSameTree) {
    const InterfacePtr<IWidgetUtils> widgets(
        static_cast<IWidgetUtils*>(UtilsBoss::QueryUtils(IWidgetUtils::kDefaultIID)));
    ASSERT_TRUE(widgets);
    const InterfacePtr<ITSUnknown> radio = widget(vs::kRadioButton);
    EXPECT_EQ(widgets->GetRootWidget(radio.get()), widget(vs::kWidgetsRoot).get());
    {
        const InterfacePtr<ITriStateControlData> check(static_cast<ITriStateControlData*>(
            widgets->QueryRelatedWidget(radio.get(), vs::kCheckBox, ITriStateControlData::kDefaultIID)));
        ASSERT_TRUE(check);
        check->Select();
    }
    EXPECT_EQ(Ui::State(widget(vs::kCheckBox).get()), ITriStateControlData::kSelected);
    EXPECT_EQ(widgets->QueryRelatedWidget(radio.get(), vs::kButton, ITriStateControlData::kDefaultIID),
              nullptr);
    EXPECT_EQ(widgets->QueryRelatedWidget(radio.get(), 0xFE03FF, IControlView::kDefaultIID), nullptr);
    EXPECT_EQ(widgets->FindWidget(widget(vs::kGroup).get(), vs::kButton), nullptr) << "not below the group";
    EXPECT_EQ(widgets->FindWidget(nullptr, vs::kButton), nullptr);
}

TEST_F(WidgetsPanel, PanelUtilitiesReachTheShownPanels) {
    const InterfacePtr<IPanelUtils> panels(
        static_cast<IPanelUtils*>(UtilsBoss::QueryUtils(IPanelUtils::kDefaultIID)));
    ASSERT_TRUE(panels);
    EXPECT_TRUE(panels->IsPanelShown(vs::kWidgetsPanel));
    EXPECT_EQ(panels->GetPanelOfWidget(widget(vs::kRadioButton).get()), vs::kWidgetsPanel);
    {
        const InterfacePtr<IControlView> root(static_cast<IControlView*>(
            panels->QueryPanelByWidgetID(vs::kWidgetsRoot, IControlView::kDefaultIID)));
        ASSERT_TRUE(root);
        EXPECT_EQ(root->GetWidgetID(), vs::kWidgetsRoot);
        const InterfacePtr<ITriStateControlData> radio(
            static_cast<ITriStateControlData*>(panels->QueryPanelWidget(vs::kWidgetsPanel, vs::kRadioButton,
                                                                        ITriStateControlData::kDefaultIID)));
        EXPECT_TRUE(radio);
    }
    EXPECT_EQ(panels->QueryPanelByWidgetID(vs::kGroup, IControlView::kDefaultIID), nullptr)
        << "no panel's view";

    // The group shows three of its four widgets; the first shown is the radio button.
    const InterfacePtr<IPanelControlData> group(widget(vs::kGroup).get(), IPanelControlData::kDefaultIID);
    EXPECT_EQ(panels->CountVisibleChildren(group.get()), 3);
    EXPECT_EQ(panels->GetVisibleChild(group.get()), widget(vs::kRadioButton).get());
    const InterfacePtr<IControlView> radioView(widget(vs::kRadioButton).get(), IControlView::kDefaultIID);
    radioView->Hide();
    EXPECT_EQ(panels->GetVisibleChild(group.get()), widget(vs::kDisabledButton).get());
    EXPECT_EQ(panels->GetVisibleChild(nullptr), nullptr);

    EXPECT_FALSE(panels->IsPanelShown(vs::kLabelsPanel));
    EXPECT_TRUE(panels->ShowPanel(vs::kLabelsPanel));
    EXPECT_TRUE(panels->IsPanelShown(vs::kLabelsPanel));
    panels->HidePanel(vs::kLabelsPanel);
    EXPECT_FALSE(panels->IsPanelShown(vs::kLabelsPanel));
    EXPECT_FALSE(panels->ShowPanel(0xFE03FF));
}

// The cursor comes from the deepest widget under the mouse whose region data
// has a provider, or from the widgets above it; the arrow when none answers.
TEST_F(WidgetsPanel, HoveringAsksTheCursorProvidersFromTheDeepestWidgetUp) {
    const InterfacePtr<ICursorRegionData> region(widget(vs::kWidgetsRoot).get(),
                                                 ICursorRegionData::kDefaultIID);
    const InterfacePtr<ICursorProvider> provider(widget(vs::kWidgetsRoot).get(),
                                                 ICursorProvider::kDefaultIID);
    ASSERT_TRUE(region && provider);
    ui.Hover(vs::kWidgetsPanel, 20, 80);
    EXPECT_EQ(Ui::CurrentCursor().cursorID, 0u) << "no provider attached yet";
    region->SetProvider(provider.get());
    const struct {
        double x, y;
        std::uint32_t modifiers;
        std::uint32_t plugin, cursor;
    } hovers[] = {
        {20, 80, 0, vs::kPlugin.Get(), 283},  // over the radio button, in the group: the panel answers
        {20, 80, kAltModifier, 0x16401, 371},
        {200, 20, 0, 0, 0},  // the provider leaves the right half to others
        {350, 20, 0, 0, 0},  // outside the panel
    };
    for (const auto& hover : hovers) {
        ui.Hold(hover.modifiers);
        ui.Hover(vs::kWidgetsPanel, hover.x, hover.y);
        const CursorSpec cursor = Ui::CurrentCursor();
        EXPECT_EQ(cursor.plugin.Get(), hover.plugin) << hover.x;
        EXPECT_EQ(cursor.cursorID, hover.cursor) << hover.x;
    }
    ui.Hold(0);
    region->SetProvider(nullptr);
    ui.Hover(vs::kWidgetsPanel, 20, 80);
    EXPECT_EQ(Ui::CurrentCursor().cursorID, 0u);
}

// The check box's frame is 70, 10 to 90, 30 in the panel, its 13-unit box
// centred down its height: a pixel on the tick a chosen box shows, and one
// inside the box away from it.
constexpr int kTickX = 75, kTickY = 22;
constexpr int kBesideTickX = 74, kBesideTickY = 18;

std::string rgb(const InterfaceColor& colour) {
    return "(" + std::to_string(colour.red) + ", " + std::to_string(colour.green) + ", " +
           std::to_string(colour.blue) + ")";
}

// The panel's picture shows its widgets in their frames, in the interface
// colours: outside readers accept the file and find the colours where the
// widgets are.
TEST_F(WidgetsPanel, APanelsPictureShowsItsWidgetsInTheInterfaceColours) {
    fill(vs::kList, {L"Normal", L"Rollover", L"Click"});
    ui.ClickRow(vs::kWidgetsPanel, vs::kList, 1);
    ui.Click(vs::kWidgetsPanel, vs::kCheckBox);
    const testing_support::TempDir folder(L"widgets-render");
    const auto file = folder / L"widgets.png";
    ASSERT_TRUE(ui.Render(vs::kWidgetsPanel, file));
    const auto checked = testing_support::runHostTool("pngcheck " + testing_support::hostPath(file));
    EXPECT_EQ(checked.exitCode, 0) << checked.output;

    const struct {
        const char* where;
        int x, y;
        InterfaceColor colour;
    } pixels[] = {
        {"the panel face", 2, 2, kInterfacePanelFace},
        {"inside the button", 30, 26, kInterfacePanelFace},
        {"the button's frame", 10, 20, kInterfaceFrame},
        {"the empty name field", 100, 50, kInterfaceFieldBackground},
        {"the name field's frame", 60, 40, kInterfaceFrame},
        {"the check box's tick", kTickX, kTickY, kInterfaceText},
        // A tick, not a filled square, which reads as "mixed".
        {"inside the check box, beside its tick", kBesideTickX, kBesideTickY, kInterfaceFieldBackground},
        {"the selected row", 100, 170, kInterfaceSelection},
        {"a row not selected", 100, 155, kInterfaceFieldBackground},
        {"the drop-down's field", 150, 150, kInterfaceFieldBackground},
        {"the list's bottom frame", 60, 198, kInterfaceFrame},
        {"below the list", 60, 199, kInterfacePanelFace},
        {"right of the button", 61, 12, kInterfacePanelFace},
    };
    std::string program =
        "import sys\nfrom PIL import Image\nimage = Image.open(sys.argv[1]).convert('RGB')\n";
    program += "print(image.size)\n";
    for (const auto& pixel : pixels)
        program +=
            "print(image.getpixel((" + std::to_string(pixel.x) + ", " + std::to_string(pixel.y) + ")))\n";
    const auto read = testing_support::runPython(program, {testing_support::hostPath(file)});
    ASSERT_EQ(read.exitCode, 0) << read.output;
    std::istringstream lines(read.output);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "(300, 200)");
    for (const auto& pixel : pixels) {
        std::getline(lines, line);
        EXPECT_EQ(line, rgb(pixel.colour)) << pixel.where;
    }
}

// What the panel's window shows on screen at the point, as rgb() writes it.
std::string shownAt(HWND window, int x, int y) {
    HDC dc = GetDC(window);
    const COLORREF pixel = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return rgb({GetRValue(pixel), GetGValue(pixel), GetBValue(pixel)});
}

// A widget redrawn at once shows its new look on screen before the window's
// next paint, and only it: another widget changed beside it keeps its old
// look until it is redrawn too. Widgets that are not on screen draw nothing.
TEST_F(WidgetsPanel, AWidgetRedrawnAtOnceShowsOnScreenAloneBeforeTheNextPaint) {
    fill(vs::kList, {L"Normal", L"Rollover", L"Click"});
    HWND window = TrellisPanelWindow(vs::kWidgetsPanel);
    ASSERT_TRUE(window);
    UpdateWindow(window);
    const std::string mark = shownAt(window, kTickX, kTickY), row = shownAt(window, 100, 170);
    ASSERT_EQ(row, rgb(kInterfaceFieldBackground));
    ASSERT_NE(mark, rgb(kInterfaceText));

    const InterfacePtr<ITriStateControlData> box(widget(vs::kCheckBox).get(),
                                                 ITriStateControlData::kDefaultIID);
    const InterfacePtr<IListBoxController> list(widget(vs::kList).get(), IListBoxController::kDefaultIID);
    ASSERT_TRUE(box && list);
    box->Select(kTrue, kFalse);
    list->Select(1, kTrue, kFalse);
    ui.RunMessages();
    EXPECT_EQ(shownAt(window, kTickX, kTickY), mark) << "nothing is drawn before a redraw";

    EXPECT_EQ(RedrawWidgetNow(widget(vs::kCheckBox).get()), kTrue);
    EXPECT_EQ(shownAt(window, kTickX, kTickY), rgb(kInterfaceText));
    EXPECT_EQ(shownAt(window, 100, 170), row) << "the list was not redrawn";
    EXPECT_EQ(shownAt(window, 10, 20), rgb(kInterfaceFrame)) << "the button beside it keeps its frame";
    EXPECT_EQ(RedrawWidgetNow(widget(vs::kList).get()), kTrue);
    EXPECT_EQ(shownAt(window, 100, 170), rgb(kInterfaceSelection));

    EXPECT_EQ(RedrawWidgetNow(widget(vs::kHiddenWidget).get()), kFalse);
    EXPECT_EQ(RedrawWidgetNow(nullptr), kFalse);
    const InterfacePtr<ITSUnknown> held(widget(vs::kCheckBox));
    ui.HidePanel(vs::kWidgetsPanel);
    EXPECT_EQ(RedrawWidgetNow(held.get()), kFalse) << "its panel is hidden";
}

// Tab stops at the widgets that take the focus, in tree order, wrapping;
// Shift+Tab goes back. A widget that is hidden or disabled is skipped, and one
// hidden while it has the focus no longer takes keys.
TEST_F(WidgetsPanel, TabMovesTheFocusThroughTheTextEdits) {
    const std::pair<std::uint32_t, WidgetID> steps[] = {{0, vs::kNameEdit},
                                                        {0, vs::kGreetingEdit},
                                                        {0, vs::kList},
                                                        {0, vs::kDropDown},
                                                        {0, vs::kRowList},
                                                        {0, vs::kNameEdit},
                                                        {kShiftModifier, vs::kRowList},
                                                        {kShiftModifier, vs::kDropDown},
                                                        {kShiftModifier, vs::kList}};
    for (const auto& [modifiers, focus] : steps) {
        ui.Hold(modifiers);
        ui.Key(vs::kWidgetsPanel, VK_TAB);
        EXPECT_EQ(ui.Focus(vs::kWidgetsPanel), focus);
    }
    ui.Hold(0);
    const InterfacePtr<IControlView> name(widget(vs::kNameEdit).get(), IControlView::kDefaultIID);
    name->Hide();
    ui.Hold(kShiftModifier);
    ui.Key(vs::kWidgetsPanel, VK_TAB);
    EXPECT_EQ(ui.Focus(vs::kWidgetsPanel), vs::kGreetingEdit);
    ui.Key(vs::kWidgetsPanel, VK_TAB);
    ui.Hold(0);
    EXPECT_EQ(ui.Focus(vs::kWidgetsPanel), vs::kRowList) << "the hidden edit is skipped";

    name->Show();
    ui.Click(vs::kWidgetsPanel, vs::kNameEdit);
    listener.take();
    name->Disable();
    ui.Type(vs::kWidgetsPanel, L"z");
    EXPECT_EQ(Ui::Text(widget(vs::kNameEdit).get()), L"");
    EXPECT_EQ(ui.Focus(vs::kWidgetsPanel), kInvalidWidgetID);
    EXPECT_TRUE(listener.take().empty());
}

// Random clicks, double clicks, keys and characters all over the panel, with
// and without modifiers: nothing breaks, every state stays one a widget can
// have, and what was heard matches the states the widgets are in.
TEST_F(WidgetsPanel, AStormOfClicksAndKeysLeavesConsistentStates) {
    fill(vs::kList, {L"a", L"b", L"c", L"d"});
    fill(vs::kDropDown, {L"a", L"b"});
    std::mt19937 random(99);
    std::uniform_real_distribution<double> x(-5, 250), y(-5, 160);
    const UINT keys[] = {VK_TAB, VK_RETURN, VK_SPACE, VK_BACK, VK_ESCAPE, 'A', VK_F1};
    const std::wstring characters[] = {L"a", L"\b", L"\r", L"\t", L"\x01", L"\u00FC", L"\U0001F600", L" "};
    const int kSteps = testing_support::testDepth(300, 15000);
    for (int step = 0; step < kSteps; ++step) {
        switch (random() % 7) {
        case 0:
            ui.ClickAt(vs::kWidgetsPanel, x(random), y(random));
            break;
        case 1:
            ui.PressAt(vs::kWidgetsPanel, x(random), y(random));
            break;
        case 2:
            ui.ReleaseAt(vs::kWidgetsPanel, x(random), y(random));
            break;
        case 3:
            ui.Key(vs::kWidgetsPanel, keys[random() % std::size(keys)]);
            break;
        case 4:
            ui.Type(vs::kWidgetsPanel, characters[random() % std::size(characters)]);
            break;
        case 5:
            ui.Hold(random() % 8);
            break;
        default:
            TrellisQueueMenuChoice(static_cast<std::int32_t>(random() % 4) - 1);
            break;
        }
    }
    ui.Hold(0);
    for (const WidgetID id : {vs::kCheckBox, vs::kRadioButton}) {
        const std::int32_t state = Ui::State(widget(id).get());
        EXPECT_TRUE(state == 0 || state == 2) << std::hex << id << ": clicks never make a mixed state";
        // The last state change heard is the state it has.
        std::uint32_t last = 0x767;
        for (const Heard& heard : listener.heard)
            if (heard.widget == id && heard.protocol == 0x62B) last = heard.change;
        EXPECT_EQ(last, state == 2 ? 0x768u : 0x767u) << std::hex << id;
    }
    for (const Heard& heard : listener.heard) {
        EXPECT_NE(heard.widget, vs::kDisabledButton);
        EXPECT_NE(heard.widget, vs::kHiddenWidget);
    }
    for (const WidgetID id : {vs::kNameEdit, vs::kGreetingEdit}) {
        const std::wstring text = Ui::Text(widget(id).get());
        for (const wchar_t unit : text) EXPECT_GE(unit, 0x20) << std::hex << id;
        if (!text.empty()) {
            EXPECT_FALSE(IS_HIGH_SURROGATE(text.back())) << "a pair is typed and deleted whole";
        }
    }
    for (const std::int32_t row : Ui::SelectedRows(widget(vs::kList).get())) EXPECT_LT(row, 4);
    const std::int32_t chosen = Ui::Chosen(widget(vs::kDropDown).get());
    EXPECT_TRUE(chosen >= -1 && chosen < 2) << chosen;
    EXPECT_TRUE(IsWindow(TrellisPanelWindow(vs::kWidgetsPanel)));
}

// A plug-in's handler that throws breaks neither the window nor the host: the
// exception is a protocol violation the session reports at its end.
TEST(WidgetEvents, AnExceptionFromAPluginsHandlerIsAViolationAndTheHostGoesOn) {
    HostSession session({HostSession::plugin(L"ViewSample.dll")});
    {
        Ui ui;
        ASSERT_NE(ui.ShowPanel(vs::kWidgetsPanel), nullptr);
        ui.Hold(kShiftModifier);
        ui.Click(vs::kWidgetsPanel, vs::kHidingButton);
        ui.Hold(0);
        EXPECT_TRUE(Ui::IsVisible(ui.FindWidget(vs::kWidgetsPanel, vs::kHidingButton).get()));
        ui.Click(vs::kWidgetsPanel, vs::kHidingButton);
        EXPECT_FALSE(Ui::IsVisible(ui.FindWidget(vs::kWidgetsPanel, vs::kHidingButton).get()));
        ui.HidePanel(vs::kWidgetsPanel);
    }
    const std::string report = session.Stop();
    EXPECT_NE(
        report.find("exception escaped a widget's event handler: the sample's button was Shift-clicked"),
        std::string::npos)
        << report;
}

}  // namespace
