#include "WidgetCursors.h"

#include "GuardedCall.h"
#include "WidgetEvents.h"
#include "lintel/InterfacePtr.h"
#include "trellis/IWidgetParent.h"

#include <string>

namespace trellis {
namespace {

// Kept apart from the host's strings, whose blocks would outlive the session.
struct RecordedCursor {
    std::uint32_t plugin = 0;
    std::uint32_t cursorID = 0;
    std::wstring file;
    std::uint32_t firstWord = 0;
    std::uint32_t secondWord = 0;
};

RecordedCursor& cursor() {
    static RecordedCursor current;
    return current;
}

bool askWidget(ITSUnknown* widget, const TSPoint& inWindow, std::uint32_t modifiers, CursorSpec& answer) {
    const InterfacePtr<ICursorRegionData> region(widget, ICursorRegionData::kDefaultIID);
    ICursorProvider* provider = region ? region->GetProvider() : nullptr;
    if (!provider) return false;
    const TSPoint origin = originInWindow(widget);
    return guardedCall("a widget's cursor provider", kFalse, [&] {
               return provider->GetCursor({inWindow.x - origin.x, inWindow.y - origin.y}, modifiers, &answer);
           }) != kFalse;
}

}  // namespace

void updateCursor(ITSUnknown* root, double x, double y, std::uint32_t modifiers) {
    CursorSpec answer;
    InterfacePtr<ITSUnknown> at(widgetAt(root, x, y));
    while (at && !askWidget(at.get(), {x, y}, modifiers, answer)) {
        const InterfacePtr<IWidgetParent> place(at.get(), IWidgetParent::kDefaultIID);
        ITSUnknown* parent = place ? place->GetParent() : nullptr;
        if (parent) parent->AddRef();
        at.reset(parent);
    }
    if (!at) answer = CursorSpec();
    cursor() = {answer.plugin.Get(), answer.cursorID, answer.file.GrabTString(), answer.firstWord,
                answer.secondWord};
    // The host's own art is not drawn headless: the arrow stands for every cursor.
    SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)));
}

CursorSpec currentCursor() {
    const RecordedCursor& recorded = cursor();
    CursorSpec spec{PluginID(recorded.plugin), recorded.cursorID, TSString(recorded.file.c_str()),
                    recorded.firstWord, recorded.secondWord};
    spec.file.SetTranslatable(kFalse);
    return spec;
}

}  // namespace trellis
