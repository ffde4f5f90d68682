// The host's widget classes, one table: which host class is which kind of
// widget, and the parts each kind is made of. Plug-ins' classes name these as
// parents and replace the parts they bring their own of.
#include "ControlData.h"
#include "DefaultHandlers.h"
#include "WidgetCursors.h"
#include "WidgetTree.h"
#include "WidgetUtilities.h"
#include "WidgetViews.h"
#include "lintel/ISubject.h"
#include "lintel/ImplementationCallbacks.h"
#include "lintel/inspect/ModelControl.h"
#include "trellis/CControlView.h"
#include "trellis/CListControllers.h"
#include "trellis/ListControlDataOf.h"
#include "trellis/inspect/TrellisRegistration.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace trellis {
namespace {

// The stand-in's own implementation IDs of the widget parts.
enum : std::uint32_t {
    kControlViewImpl = 0xFF0601,
    kPanelControlDataImpl = 0xFF0602,
    kWidgetParentImpl = 0xFF0603,
    kPassingHandlerImpl = 0xFF0604,
    kButtonHandlerImpl = 0xFF0605,
    kCheckBoxHandlerImpl = 0xFF0606,
    kRadioButtonHandlerImpl = 0xFF0607,
    kTextEditHandlerImpl = 0xFF0608,
    kTriStateDataImpl = 0xFF0609,
    kTextDataImpl = 0xFF060A,
    kListBoxControllerImpl = 0xFF060B,
    kDropDownControllerImpl = 0xFF060C,
    kStringListDataImpl = 0xFF060D,
    kListBoxHandlerImpl = 0xFF060E,
    kDropDownHandlerImpl = 0xFF060F,
    kTextMixedStateImpl = 0xFF0610,
    kWidgetUtilsImpl = 0xFF0611,
    kPanelUtilsImpl = 0xFF0612,
    kButtonViewImpl = 0xFF0613,
    kCheckBoxViewImpl = 0xFF0614,
    kTextEditViewImpl = 0xFF0615,
    kListBoxViewImpl = 0xFF0616,
    kDropDownViewImpl = 0xFF0617,
    kCursorRegionDataImpl = 0x8004,  // the host's, as plug-ins' class tables name it
};

template <class T>
bool registerPart(std::uint32_t id) {
    using Callbacks = ImplementationCallbacks<T>;
    return LintelRegisterModelImplementation(id, Callbacks::Construct, Callbacks::Destroy, Callbacks::Size,
                                             nullptr) == 1;
}

template <class T>
bool registerPersistentPart(std::uint32_t id) {
    using Callbacks = ImplementationCallbacks<T>;
    return LintelRegisterModelImplementation(id, Callbacks::Construct, Callbacks::Destroy, Callbacks::Size,
                                             Callbacks::ReadWrite) == 1;
}

struct Pair {
    std::uint32_t interface;
    std::uint32_t implementation;
};

struct WidgetKind {
    std::initializer_list<std::uint32_t> classes;
    std::uint32_t view;                 // the widget view 0x601
    std::initializer_list<Pair> parts;  // beside the view, the parent and the subject every widget has
};

// The host classes by kind. Widget IDs, frames and states come from each
// interface's block in a view (host/sdk/docs/resources.md).
const WidgetKind kKinds[] = {
    // plain widgets, static texts, pictures and list rows: events go to the parent
    {{0x601, 0x60B, 0x627, 0x628, 0x688}, kControlViewImpl, {{0x108, kPassingHandlerImpl}}},
    // panels, holders, group and cluster panels: they hold child widgets
    {{0x62C, 0x61C, 0x61D, 0x616, 0x64E, 0x6F1},
     kControlViewImpl,
     {{0x108, kPassingHandlerImpl}, {0x607, kPanelControlDataImpl}}},
    // push, icon and pop-up buttons
    {{0x602, 0x607, 0x634, 0x6A0}, kButtonViewImpl, {{0x108, kButtonHandlerImpl}}},
    // check boxes and eye cells
    {{0x608, 0x699}, kCheckBoxViewImpl, {{0x108, kCheckBoxHandlerImpl}, {0x62B, kTriStateDataImpl}}},
    {{0x609}, kCheckBoxViewImpl, {{0x108, kRadioButtonHandlerImpl}, {0x62B, kTriStateDataImpl}}},
    // text edits
    {{0x668},
     kTextEditViewImpl,
     {{0x108, kTextEditHandlerImpl}, {0x603, kTextDataImpl}, {0x639, kTextMixedStateImpl}}},
    // list boxes, whose rows a plug-in's class gives its own element type
    {{0x6B5, 0x6B6},
     kListBoxViewImpl,
     {{0x108, kListBoxHandlerImpl},
      {0x630, kListBoxControllerImpl},
      {0x604, kStringListDataImpl},
      {0x607, kPanelControlDataImpl}}},
    // drop-downs
    {{0x64F},
     kDropDownViewImpl,
     {{0x108, kDropDownHandlerImpl}, {0x636, kDropDownControllerImpl}, {0x604, kStringListDataImpl}}},
};

bool registerParts() {
    return registerPersistentPart<CControlView>(kControlViewImpl) &&
           registerPart<PanelControlData>(kPanelControlDataImpl) &&
           registerPart<WidgetParent>(kWidgetParentImpl) &&
           registerPart<PassingEventHandler>(kPassingHandlerImpl) &&
           registerPart<ButtonEventHandler>(kButtonHandlerImpl) &&
           registerPart<CheckBoxEventHandler>(kCheckBoxHandlerImpl) &&
           registerPart<RadioButtonEventHandler>(kRadioButtonHandlerImpl) &&
           registerPart<TextEditEventHandler>(kTextEditHandlerImpl) &&
           registerPersistentPart<TriStateControlData>(kTriStateDataImpl) &&
           registerPersistentPart<TextControlData>(kTextDataImpl) &&
           registerPersistentPart<CListBoxController>(kListBoxControllerImpl) &&
           registerPersistentPart<CDropDownListController>(kDropDownControllerImpl) &&
           registerPart<WListBoxControlDataOf<TSString>>(kStringListDataImpl) &&
           registerPart<ListBoxEventHandler>(kListBoxHandlerImpl) &&
           registerPart<DropDownEventHandler>(kDropDownHandlerImpl) &&
           registerPart<TextMixedState>(kTextMixedStateImpl) && registerPart<WidgetUtils>(kWidgetUtilsImpl) &&
           registerPart<PanelUtils>(kPanelUtilsImpl) &&
           registerPart<CursorRegionData>(kCursorRegionDataImpl) &&
           registerPersistentPart<ButtonView>(kButtonViewImpl) &&
           registerPersistentPart<CheckBoxView>(kCheckBoxViewImpl) &&
           registerPersistentPart<TextEditView>(kTextEditViewImpl) &&
           registerPersistentPart<ListBoxView>(kListBoxViewImpl) &&
           registerPersistentPart<DropDownView>(kDropDownViewImpl);
}

bool defineClasses() {
    for (const WidgetKind& kind : kKinds) {
        std::vector<std::uint32_t> pairs = {
            0x601, kind.view, 0x60B, kWidgetParentImpl, kSubjectIID.Get(), kSubjectImpl.Get()};
        for (const Pair& part : kind.parts) pairs.insert(pairs.end(), {part.interface, part.implementation});
        for (const std::uint32_t hostClass : kind.classes)
            if (LintelDefineModelClass(hostClass, 0, pairs.data(),
                                       static_cast<std::int32_t>(pairs.size() / 2)) != 1)
                return false;
    }
    // The utilities join the host's utilities boss.
    const std::uint32_t utilities[] = {0x680, kWidgetUtilsImpl, 0x682, kPanelUtilsImpl};
    return LintelDefineModelClass(kUtilsBoss.Get(), 0, utilities, 2) == 1;
}

}  // namespace
}  // namespace trellis

extern "C" __declspec(dllexport) std::int32_t TrellisRegister() {
    return trellis::registerParts() && trellis::defineClasses() ? 0 : 1;
}
