// The host's widget classes: widget_classes.txt lists which host class is
// which kind of widget; this file, the parts each kind is made of. Plug-ins'
// classes name these as parents and replace the parts they bring their own of.
#include "AnimationWidget.h"
#include "ApplicationServices.h"
#include "ColorDropDown.h"
#include "ControlData.h"
#include "DefaultHandlers.h"
#include "Dialog.h"
#include "DialogManager.h"
#include "MenuNameData.h"
#include "PanelLayoutUtils.h"
#include "PanelStates.h"
#include "RecentFileList.h"
#include "ScreenDrawing.h"
#include "TreeViews.h"
#include "ViewWindows.h"
#include "WidgetCursors.h"
#include "WidgetTree.h"
#include "WidgetUtilities.h"
#include "WidgetViews.h"
#include "lintel/ISubject.h"
#include "lintel/ImplementationCallbacks.h"
#include "lintel/inspect/ModelControl.h"
#include "trellis/CControlView.h"
#include "trellis/CDialogController.h"
#include "trellis/CListControllers.h"
#include "trellis/ListControlDataOf.h"
#include "trellis/StaticTextLineBreaker.h"
#include "trellis/WIconSuiteButtonView.h"
#include "trellis/WTriStateControlEventHandler.h"
#include "trellis/inspect/TrellisRegistration.h"

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string_view>
#include <vector>

namespace trellis {
namespace {

// The stand-in's own implementation IDs of the widget parts.
enum : std::uint32_t {
    // Every value is written out because registration and class tables are joined by these
    // numbers. The list is not in numeric order: 0xFF0633 stands between 0xFF0614 and 0xFF0615,
    // and 0xFF0630 follows 0xFF0617. A new ID has to be checked against the whole list, since its
    // neighbours do not show what is free.
    kControlViewImpl = 0xFF0601,
    kPanelControlDataImpl = 0xFF0602,
    kWidgetParentImpl = 0xFF0603,
    kPassingHandlerImpl = 0xFF0604,
    kButtonHandlerImpl = 0xFF0605,
    kCheckBoxHandlerImpl = 0xFF0606,
    kRadioButtonHandlerImpl = 0xFF0607,
    kTextEditHandlerImpl = 0xFF0608,
    // Check boxes and radio buttons share this data. Plug-ins use the number as well, so changing
    // it here alone would cut their icon buttons off from it.
    kTriStateDataImpl = 0xFF0609,
    kTextDataImpl = 0xFF060A,
    kListBoxControllerImpl = 0xFF060B,
    // One controller serves the dropdown, colordropdown and combo kinds, so a change to it reaches
    // all three.
    kDropDownControllerImpl = 0xFF060C,
    kStringListDataImpl = 0xFF060D,
    kListBoxHandlerImpl = 0xFF060E,
    kDropDownHandlerImpl = 0xFF060F,
    kTextMixedStateImpl = 0xFF0610,
    kWidgetUtilsImpl = 0xFF0611,
    kPanelUtilsImpl = 0xFF0612,
    kButtonViewImpl = 0xFF0613,
    kCheckBoxViewImpl = 0xFF0614,
    kRadioButtonViewImpl = 0xFF0633,
    // The textedit, numeric and combo kinds all use this view; they differ in their handler and
    // data parts.
    kTextEditViewImpl = 0xFF0615,
    kListBoxViewImpl = 0xFF0616,
    kDropDownViewImpl = 0xFF0617,
    kStaticTextViewImpl = 0xFF0630,
    kLineBreakerImpl = 0xFF0631,
    kRowHandlerImpl = 0xFF0618,
    kDialogImpl = 0xFF0619,
    kDialogHandlerImpl = 0xFF061A,
    kDialogControllerImpl = 0xFF061B,
    kDialogManagerImpl = 0xFF061C,
    kRadioClusterImpl = 0xFF061D,
    kPanelLayoutUtilsImpl = 0xFF061E,
    kPanelStatesImpl = 0xFF061F,
    kCursorRegionDataImpl = 0x8004,     // the host's, as plug-ins' class tables name it
    // Two numbers lead to one C++ class: this one and kIconSuiteButtonViewImpl are both registered
    // with WIconSuiteButtonView, so a change to that class affects widgets naming either.
    kPopupButtonViewImpl = 0x736,       // the pop-up menu button's view, named so too: an icon button's
    // This number and 0x798 are both registered with MenuNameData; what differs is the interface
    // the class tables put them under.
    kPanelMenuNameImpl = 0x609,         // a panel's fly-out menu (0x617), as plug-ins' class tables name it
    kPopupMenuNameImpl = 0x798,         // a pop-up menu button's menu (0x68B), named so too
    kGenericButtonHandlerImpl = 0x62D,  // a drawn button's clicks under 0x62B, named so too
    kDrawOutputUtilsImpl = 0xFF0620,
    kTreeControllerImpl = 0xFF0621,
    kNodeIDDataImpl = 0xFF0622,
    kTreeNodeHandlerImpl = 0xFF0623,
    kTreeMgrImpl = 0xFF0624,
    kRecentFileListImpl = 0xFF0625,
    // Plug-ins' icon buttons name these two beside the tri-state data 0xFF0609.
    kIconSuiteButtonViewImpl = 0xFF0626,
    kTriStateHandlerImpl = 0xFF0627,
    kTreeNodeViewImpl = 0xFF0628,
    kAnimationViewImpl = 0xFF0629,
    kAnimationWidgetImpl = 0xFF062A,
    kRangeDataImpl = 0xFF062B,
    kComboBoxHandlerImpl = 0xFF062C,
    kColorDropDownViewImpl = 0xFF062D,
    kColorDropDownDataImpl = 0xFF062E,
    kLabelViewImpl = 0xFF062F,
    // Plug-ins' icon cells name this view beside a check box's parts.
    kIconViewImpl = 0xFF0632,
};

// Registers T under the ID with a null in place of the ReadWrite callback. A part whose state
// belongs in the stream needs registerPersistentPart instead, since the registry gets no function
// here to transfer it with.
template <class T>
bool registerPart(std::uint32_t id) {
    using Callbacks = ImplementationCallbacks<T>;
    // Only a return of 1 counts as success; anything else becomes false and ends the chain in
    // registerParts.
    return LintelRegisterModelImplementation(id, Callbacks::Construct, Callbacks::Destroy, Callbacks::Size,
                                             nullptr) == 1;
}

// Differs from registerPart in also handing over T's ReadWrite. WIconSuiteButtonView is such a
// part: its ReadWrite transfers the plug-in and icon IDs that its drawing needs.
template <class T>
bool registerPersistentPart(std::uint32_t id) {
    using Callbacks = ImplementationCallbacks<T>;
    return LintelRegisterModelImplementation(id, Callbacks::Construct, Callbacks::Destroy, Callbacks::Size,
                                             Callbacks::ReadWrite) == 1;
}

// Kept in the order defineClasses flattens it: the interface ID first, then the ID of the
// implementation that answers for it.
struct Pair {
    std::uint32_t interface;
    std::uint32_t implementation;
};

// What each kind of widget is made of, beside the view, the parent and the
// subject every widget has.
struct WidgetKind {
    // kindNamed compares this text with WidgetClass::kind, so renaming a kind means renaming it in
    // the class list too.
    const char* name;
    std::uint32_t view;  // the widget view 0x601
    // An initializer_list only refers to its elements. They live as long as kKinds because the
    // braces there initialise this member directly; a list copied out of a shorter-lived
    // WidgetKind would dangle.
    std::initializer_list<Pair> parts;
};

// Every kind names an event handler under 0x108; the other parts depend on the kind. Entries do
// not inherit from each other, so larger kinds repeat the parts of smaller ones: numeric is
// textedit plus range data under 0x638, and colordropdown is dropdown with another view and its
// colour data. A part added to textedit therefore has to be added to numeric and combo by hand if
// they need it.
const WidgetKind kKinds[] = {
    {"plain", kControlViewImpl, {{0x108, kPassingHandlerImpl}}},
    {"panel", kControlViewImpl, {{0x108, kPassingHandlerImpl}, {0x607, kPanelControlDataImpl}}},
    {"cluster",
     kControlViewImpl,
     {{0x108, kPassingHandlerImpl},
      {0x607, kPanelControlDataImpl},
      {kRadioClusterIID.Get(), kRadioClusterImpl}}},
    {"dialog",
     kControlViewImpl,
     {{0x108, kDialogHandlerImpl},
      {0x607, kPanelControlDataImpl},
      {0x603, kTextDataImpl},
      {0x62A, kDialogControllerImpl},
      {IDialog::kDefaultIID.Get(), kDialogImpl}}},
    {"statictext", kLabelViewImpl, {{0x108, kPassingHandlerImpl}, {0x603, kTextDataImpl}}},
    {"button", kButtonViewImpl, {{0x108, kButtonHandlerImpl}, {0x603, kTextDataImpl}}},
    {"checkbox",
     kCheckBoxViewImpl,
     {{0x108, kCheckBoxHandlerImpl}, {0x62B, kTriStateDataImpl}, {0x603, kTextDataImpl}}},
    {"radio",
     kRadioButtonViewImpl,
     {{0x108, kRadioButtonHandlerImpl}, {0x62B, kTriStateDataImpl}, {0x603, kTextDataImpl}}},
    {"textedit",
     kTextEditViewImpl,
     {{0x108, kTextEditHandlerImpl}, {0x603, kTextDataImpl}, {0x639, kTextMixedStateImpl}}},
    {"numeric",
     kTextEditViewImpl,
     {{0x108, kTextEditHandlerImpl},
      {0x603, kTextDataImpl},
      {0x639, kTextMixedStateImpl},
      {0x638, kRangeDataImpl}}},
    {"combo",
     kTextEditViewImpl,
     {{0x108, kComboBoxHandlerImpl},
      {0x603, kTextDataImpl},
      {0x639, kTextMixedStateImpl},
      {0x636, kDropDownControllerImpl},
      {0x604, kStringListDataImpl}}},
    {"linetext",
     kStaticTextViewImpl,
     {{0x108, kPassingHandlerImpl}, {0x603, kTextDataImpl}, {ILineBreaker::kDefaultIID.Get(), kLineBreakerImpl}}},
    {"row", kControlViewImpl, {{0x108, kRowHandlerImpl}, {0x607, kPanelControlDataImpl}}},
    {"listbox",
     kListBoxViewImpl,
     {{0x108, kListBoxHandlerImpl},
      {0x630, kListBoxControllerImpl},
      {0x604, kStringListDataImpl},
      {0x607, kPanelControlDataImpl}}},
    {"dropdown",
     kDropDownViewImpl,
     {{0x108, kDropDownHandlerImpl}, {0x636, kDropDownControllerImpl}, {0x604, kStringListDataImpl}}},
    {"colordropdown",
     kColorDropDownViewImpl,
     {{0x108, kDropDownHandlerImpl},
      {0x636, kDropDownControllerImpl},
      {0x604, kStringListDataImpl},
      {kColorDropDownIID.Get(), kColorDropDownDataImpl}}},
    {"tree",
     kControlViewImpl,
     {{0x108, kPassingHandlerImpl},
      {0x607, kPanelControlDataImpl},
      {0x66A, kTreeControllerImpl},
      {0x66B, kTreeMgrImpl}}},
    {"treenode",
     kTreeNodeViewImpl,
     {{0x108, kTreeNodeHandlerImpl}, {0x607, kPanelControlDataImpl}, {0x671, kNodeIDDataImpl}}},
    {"animation",
     kAnimationViewImpl,
     {{0x108, kPassingHandlerImpl}, {IAnimationWidget::kDefaultIID.Get(), kAnimationWidgetImpl}}},
};

// The host classes of each kind, from widget_classes.txt.
struct WidgetClass {
    // Must equal a WidgetKind name exactly, including case; an unknown word makes defineClasses
    // fail.
    const char* kind;
    std::uint32_t hostClass;
};

// The included text becomes the array's elements, so each entry in it must initialise a
// WidgetClass: the kind's name, then the class number.
const WidgetClass kClasses[] = {
#include "WidgetClasses.inc"
};

// Searches the table in order and returns the first entry with that name, or null. Taking a
// string_view makes the comparison go by characters; two const char pointers would be compared by
// address.
const WidgetKind* kindNamed(std::string_view name) {
    for (const WidgetKind& kind : kKinds)
        if (name == kind.name) return &kind;
    return nullptr;
}

// Ties each ID to its C++ class. The chain stops at the first failure, and what was registered
// before it stays registered. The widget views are all registered as persistent and the event
// handlers are not; data parts and controllers vary, so the choice has to be made for each new
// one. An ID that a kind names but this chain leaves out would have no implementation behind it.
bool registerParts() {
    return registerPersistentPart<CControlView>(kControlViewImpl) &&
           registerPart<PanelControlData>(kPanelControlDataImpl) &&
           registerPart<WidgetParent>(kWidgetParentImpl) &&
           registerPart<PassingEventHandler>(kPassingHandlerImpl) &&
           registerPart<ButtonEventHandler>(kButtonHandlerImpl) &&
           registerPart<GenericButtonEventHandler>(kGenericButtonHandlerImpl) &&
           registerPart<CheckBoxEventHandler>(kCheckBoxHandlerImpl) &&
           registerPart<RadioButtonEventHandler>(kRadioButtonHandlerImpl) &&
           registerPart<TextEditEventHandler>(kTextEditHandlerImpl) &&
           registerPart<ComboBoxEventHandler>(kComboBoxHandlerImpl) &&
           registerPersistentPart<RangeData>(kRangeDataImpl) &&
           registerPersistentPart<TriStateControlData>(kTriStateDataImpl) &&
           registerPersistentPart<TextControlData>(kTextDataImpl) &&
           registerPersistentPart<CListBoxController>(kListBoxControllerImpl) &&
           registerPersistentPart<CDropDownListController>(kDropDownControllerImpl) &&
           registerPart<WListBoxControlDataOf<TSString>>(kStringListDataImpl) &&
           registerPart<ListBoxEventHandler>(kListBoxHandlerImpl) &&
           registerPart<DropDownEventHandler>(kDropDownHandlerImpl) &&
           registerPart<TextMixedState>(kTextMixedStateImpl) && registerPart<WidgetUtils>(kWidgetUtilsImpl) &&
           registerPart<PanelUtils>(kPanelUtilsImpl) && registerPart<ViewWindows>(kViewWindowsImpl) &&
           registerPart<CursorRegionData>(kCursorRegionDataImpl) &&
           registerPersistentPart<ButtonView>(kButtonViewImpl) &&
           registerPersistentPart<WIconSuiteButtonView>(kPopupButtonViewImpl) &&
           registerPersistentPart<CheckBoxView>(kCheckBoxViewImpl) &&
           registerPersistentPart<RadioButtonView>(kRadioButtonViewImpl) &&
           registerPersistentPart<TextEditView>(kTextEditViewImpl) &&
           registerPersistentPart<ListBoxView>(kListBoxViewImpl) &&
           registerPersistentPart<DropDownView>(kDropDownViewImpl) &&
           registerPersistentPart<ColorDropDownView>(kColorDropDownViewImpl) &&
           registerPart<ColorDropDownData>(kColorDropDownDataImpl) &&
           registerPersistentPart<StaticTextView>(kStaticTextViewImpl) &&
           registerPersistentPart<LabelView>(kLabelViewImpl) &&
           registerPart<StaticTextLineBreaker>(kLineBreakerImpl) &&
           registerPart<RowEventHandler>(kRowHandlerImpl) && registerPart<Dialog>(kDialogImpl) &&
           registerPart<DialogEventHandler>(kDialogHandlerImpl) &&
           registerPart<CDialogController>(kDialogControllerImpl) &&
           registerPart<DialogManager>(kDialogManagerImpl) && registerPart<RadioCluster>(kRadioClusterImpl) &&
           registerPart<PanelLayoutUtils>(kPanelLayoutUtilsImpl) &&
           registerPersistentPart<PanelStates>(kPanelStatesImpl) &&
           registerPersistentPart<MenuNameData>(kPanelMenuNameImpl) &&
           registerPersistentPart<MenuNameData>(kPopupMenuNameImpl) &&
           registerPart<DrawOutputUtils>(kDrawOutputUtilsImpl) &&
           registerPersistentPart<TreeViewController>(kTreeControllerImpl) &&
           registerPart<NodeIDData>(kNodeIDDataImpl) &&
           registerPart<TreeNodeEventHandler>(kTreeNodeHandlerImpl) &&
           registerPart<TreeViewMgr>(kTreeMgrImpl) && registerPart<RecentFileList>(kRecentFileListImpl) &&
           registerPersistentPart<WIconSuiteButtonView>(kIconSuiteButtonViewImpl) &&
           registerPersistentPart<IconView>(kIconViewImpl) &&
           registerPart<WTriStateControlEventHandler>(kTriStateHandlerImpl) &&
           registerPersistentPart<TreeNodeView>(kTreeNodeViewImpl) &&
           registerPersistentPart<AnimationView>(kAnimationViewImpl) &&
           registerPart<AnimationWidget>(kAnimationWidgetImpl);
}

// Builds each host class from its kind: three pairs common to all widgets, then the kind's own.
// Afterwards the parts that belong to no widget go to the utilities, session and workspace bosses.
// The first failure returns false and leaves the classes defined so far in place.
bool defineClasses() {
    for (const WidgetClass& widgetClass : kClasses) {
        const WidgetKind* kind = kindNamed(widgetClass.kind);
        // One misspelt kind in the class list stops here, so neither the later widget classes nor
        // the three bosses below get defined.
        if (!kind) return false;
        // A flat list that alternates interface and implementation, starting with the view, the
        // parent and the subject.
        std::vector<std::uint32_t> pairs = {
            0x601, kind->view, 0x60B, kWidgetParentImpl, kSubjectIID.Get(), kSubjectImpl.Get()};
        for (const Pair& part : kind->parts) pairs.insert(pairs.end(), {part.interface, part.implementation});
        // The count is in pairs, not numbers. Numbers are added two at a time, so the halving is
        // exact: a button has the three common pairs and two of its own, which makes 10 numbers
        // and a count of 5.
        if (LintelDefineModelClass(widgetClass.hostClass, 0, pairs.data(),
                                   static_cast<std::int32_t>(pairs.size() / 2)) != 1)
            return false;
    }
    // The utilities join the host's utilities boss.
    const std::uint32_t utilities[] = {0x680,
                                       kWidgetUtilsImpl,
                                       0x682,
                                       kPanelUtilsImpl,
                                       IPanelLayoutUtils::kDefaultIID.Get(),
                                       kPanelLayoutUtilsImpl,
                                       IDrawOutputUtils::kDefaultIID.Get(),
                                       kDrawOutputUtilsImpl,
                                       IViewWindows::kDefaultIID.Get(),
                                       kViewWindowsImpl};
    const std::uint32_t workspace[] = {IPanelStates::kDefaultIID.Get(), kPanelStatesImpl};
    // The session plays the application, whose dialog manager plug-ins ask for.
    const std::uint32_t session[] = {IDialogMgr::kDefaultIID.Get(), kDialogManagerImpl,
                                     IRecentFileList::kDefaultIID.Get(), kRecentFileListImpl};
    // Ten numbers give 5 pairs here, and the count follows the array when it grows. The session
    // and workspace counts below are the literals 2 and 1, so adding a pair to either array means
    // raising its literal too, or the new pair is not counted.
    const auto utilityCount = static_cast<std::int32_t>(std::size(utilities) / 2);
    return LintelDefineModelClass(kUtilsBoss.Get(), 0, utilities, utilityCount) == 1 &&
           LintelDefineModelClass(kSessionBoss.Get(), 0, session, 2) == 1 &&
           LintelDefineModelClass(kSessionWorkspaceBoss.Get(), 0, workspace, 1) == 1;
}

}  // namespace
}  // namespace trellis

// Returns 0 when everything succeeded and 1 otherwise, the reverse of the registry calls above,
// where 1 means success. The implementations are registered first, then the classes that name them
// by ID, then the application services; a failed step keeps the later ones from running. The C
// linkage keeps the exported name free of C++ mangling.
extern "C" __declspec(dllexport) std::int32_t TrellisRegister() {
    return trellis::registerParts() && trellis::defineClasses() && trellis::registerApplicationServices() ? 0 : 1;
}
