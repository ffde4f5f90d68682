/*
 * Keeps track of the cursor the widgets ask for and of modal cursors that go before it.
 * updateCursor starts at the widget under the point and walks up its parents until a provider
 * answers, then records the answer. currentCursor reports the newest modal hold, or that record
 * when none is held, so updates made during a hold show once it is released.
 */
#include "WidgetCursors.h"

#include "GuardedCall.h"
#include "WidgetEvents.h"
#include "lintel/InterfacePtr.h"
#include "trellis/ModalCursor.h"
#include "trellis/IWidgetParent.h"

#include <string>
#include <vector>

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

RecordedCursor recorded(const CursorSpec& spec) {
    return {spec.plugin.Get(), spec.cursorID, spec.file.GrabTString(), spec.firstWord, spec.secondWord};
}

// The modal cursors held, oldest first, by hold ID.
struct ModalHold {
    std::int32_t id;
    RecordedCursor cursor;
};

std::vector<ModalHold>& modalHolds() {
    static std::vector<ModalHold> holds;
    return holds;
}

bool askWidget(ITSUnknown* widget, const TSPoint& inWindow, std::uint32_t modifiers, CursorSpec& answer) {
    const InterfacePtr<ICursorRegionData> region(widget, ICursorRegionData::kDefaultIID);
    ICursorProvider* provider = region ? region->GetProvider() : nullptr;
    if (!provider) return false;
    // Providers get the point relative to their own widget: (120, 45) in the window with the
    // widget at (100, 30) becomes (20, 15).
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
        // The smart pointer releases what it holds, so the parent needs a reference of its own
        // before reset takes it over.
        if (parent) parent->AddRef();
        at.reset(parent);
    }
    // A provider that declined may still have written to answer, so it is set back to the default.
    if (!at) answer = CursorSpec();
    cursor() = recorded(answer);
    // The host's own art is not drawn headless: the arrow stands for every cursor.
    SetCursor(LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)));
}

CursorSpec currentCursor() {
    const RecordedCursor& shown = modalHolds().empty() ? cursor() : modalHolds().back().cursor;
    CursorSpec spec{PluginID(shown.plugin), shown.cursorID, TSString(shown.file.c_str()), shown.firstWord,
                    shown.secondWord};
    spec.file.SetTranslatable(kFalse);
    return spec;
}

}  // namespace trellis

std::int32_t AcquireModalCursor(const CursorSpec& cursor) {
    // Counting up from 1 gives each hold its own ID, with no reuse after a release.
    static std::int32_t lastHold = 0;
    trellis::modalHolds().push_back({++lastHold, trellis::recorded(cursor)});
    return lastHold;
}

void ReleaseModalCursor(std::int32_t hold) {
    auto& holds = trellis::modalHolds();
    // Holds may end in any order; releasing an older one leaves the newest showing, and an unknown
    // ID removes nothing.
    std::erase_if(holds, [&](const trellis::ModalHold& held) { return held.id == hold; });
}
