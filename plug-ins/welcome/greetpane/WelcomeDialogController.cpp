// The welcome dialog's controller: each time the dialog opens it sets the
// start-up toggle's art and builds the column of recent documents from the
// application's list; when the dialog closes it lets the welcome state make a
// new one next time.
#include "greetpane/LookData.h"
#include "greetpane/RecentColumn.h"
#include "greetpane/WelcomeIDs.h"
#include "greetpane/WelcomeInterfaces.h"
#include "lintel/CreateObject.h"
#include "lintel/ISession.h"
#include "lintel/ISubject.h"
#include "lintel/InterfacePtr.h"
#include "lintel/ViewResources.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CDialogController.h"
#include "trellis/IControlData.h"
#include "trellis/IPanelControlData.h"
#include "trellis/IRecentFileList.h"

#include <optional>
#include <string>
#include <vector>

using namespace greetpane;

namespace {

constexpr WidgetID kToggleWidget = 0x1A508;
constexpr WidgetID kColumnPanelWidget = 0x1A50C;
constexpr std::uint32_t kListItemViewIndex = 1063;
constexpr std::int32_t kToggleOnArt = 1065, kToggleOffArt = 1066, kOpenArt = 1056;
// The column's panel starts below the banner; the plan's places are the dialog's.
constexpr double kColumnPanelTop = 104;

InterfacePtr<IWelcomeUtils> welcomeUtils() {
    return InterfacePtr<IWelcomeUtils>(static_cast<IWelcomeUtils*>(UtilsBoss::QueryUtils(kWelcomeUtilsIID)));
}

// Takes what follows the last slash of either kind: C:\docs\plan.x gives plan.x, a path with no
// slash comes back whole, and one ending in a slash gives an empty name.
std::wstring fileName(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// Reads at most kMaxRecentItems entries in the list's own order. Without a list the result is
// empty, and the column is planned with no documents.
std::vector<std::optional<RecentEntry>> recentEntries() {
    std::vector<std::optional<RecentEntry>> entries;
    const InterfacePtr<IRecentFileList> list(GetExecutionContextSession(), UseDefaultIID());
    if (!list) return entries;
    for (std::int32_t k = 0; k < list->GetCount() && k < kMaxRecentItems; ++k) {
        TSString path;
        // A file the list cannot give still takes a slot, so the entries after it keep the list's
        // index: if file 1 fails, file 2 is still at position 2.
        if (!list->GetFile(k, path)) {
            entries.emplace_back(std::nullopt);
            continue;
        }
        const std::wstring full(path.GrabTString());
        entries.push_back(
            RecentEntry{fileName(full), full, list->GetOpenType(k) == kRecentFileOpensDocument});
    }
    return entries;
}

// File names and paths are user text; marking them untranslatable keeps the host from looking them
// up as string keys.
TSString untranslated(const std::wstring& text) {
    TSString shown(text.c_str());
    shown.SetTranslatable(kFalse);
    return shown;
}

// Moves a widget to a point of the dialog, keeping its size.
void moveTo(ITSUnknown* widget, double x, double y) {
    const InterfacePtr<IControlView> view(widget, UseDefaultIID());
    if (!view) return;
    const TSRect frame = view->GetFrame();
    // The plan's y counts from the dialog's top while the frame counts from the panel's, so a y of
    // 150 becomes a top of 46.
    const double top = y - kColumnPanelTop;
    view->SetFrame(TSRect{x, top, x + (frame.right - frame.left), top + (frame.bottom - frame.top)});
}

}  // namespace

class WelcomeDialogController final : public CDialogController {
public:
    using CDialogController::CDialogController;

    // The base class runs first; then the toggle and the column are brought up to date, as the
    // preference and the list may have changed since the last opening.
    void InitializeDialogFields(ITSUnknown* context) override {
        CDialogController::InitializeDialogFields(context);
        setToggleArt();
        buildRecentColumn();
    }

    // The host's stand-in tells a controller of no closing of its own: both
    // ways a dialog closes, confirmed by Close and cancelled, end in it.
    void ApplyDialogFields(ITSUnknown*, WidgetID) override { closing(); }
    void UserCancelled() override { closing(); }

private:
    void setToggleArt() {
        const InterfacePtr<IWelcomeButtonFileData> art(FindDialogWidget(kToggleWidget), UseDefaultIID());
        const auto utils = welcomeUtils();
        if (art && utils) art->SetIconID(utils->GetShowAtStartup() ? kToggleOnArt : kToggleOffArt);
    }

    // Reconciles the panel with the current list: finds which rows exist, lets planRecentColumn
    // decide, then fills and places the shown rows, removes the surplus ones and puts the Open
    // item at the planned height.
    void buildRecentColumn() {
        const InterfacePtr<IPanelControlData> panel(FindDialogWidget(kColumnPanelWidget), UseDefaultIID());
        if (!panel) return;
        std::bitset<kMaxRecentItems> existing;
        for (int k = 0; k < kMaxRecentItems; ++k)
            existing.set(static_cast<std::size_t>(k), panel->FindWidget(kRecentPanelBase + k) != nullptr);
        const ColumnPlan plan =
            planRecentColumn(recentEntries(), existing, panel->FindWidget(kOpenPanel) != nullptr);
        for (const PlannedItem& item : plan.shown) {
            ITSUnknown* row = item.create ? makeItem(*panel.get(), item.panelId, item.buttonId)
                                          : panel->FindWidget(item.panelId);
            // A row that cannot be made or found is skipped; the others keep their planned places.
            if (!row) continue;
            const InterfacePtr<IWelcomeButtonLabelData> label(panel->FindWidget(item.buttonId),
                                                              UseDefaultIID());
            if (label) {
                label->SetFirstLine(untranslated(item.label));
                label->SetPathText(untranslated(item.path));
            }
            attachObserver(panel->FindWidget(item.buttonId));
            moveTo(row, item.x, item.y);
        }
        for (const int k : plan.removed) {
            // Detached before the removal, while the button can still be found through the panel.
            detachObserver(panel->FindWidget(kRecentButtonBase + k));
            // RemoveWidget takes an index, which is looked up afresh for each row as the panel
            // shrinks.
            if (ITSUnknown* row = panel->FindWidget(kRecentPanelBase + k, 1); row)
                panel->RemoveWidget(panel->GetIndex(row));
        }
        ITSUnknown* open = plan.createOpen ? makeOpenItem(*panel.get()) : panel->FindWidget(kOpenPanel);
        if (!open) return;
        attachObserver(panel->FindWidget(kOpenButton));
        moveTo(open, kColumnLeft, plan.openY);
    }

    // An item of the list item view with the given IDs, added at the end of
    // the panel, which holds it; null when the view cannot be made.
    static ITSUnknown* makeItem(IPanelControlData& panel, WidgetID panelId, WidgetID buttonId) {
        const InterfacePtr<IControlView> row(static_cast<IControlView*>(
            CreateViewFromResource(kGreetpanePlugin, kListItemViewIndex, IControlView::kDefaultIID)));
        if (!row) return nullptr;
        const InterfacePtr<IPanelControlData> inside(row.get(), UseDefaultIID());
        // The button is taken to be the row's first child; a row without one is given up before
        // anything reaches the panel.
        ITSUnknown* button = inside && inside->Length() > 0 ? inside->GetWidget(0) : nullptr;
        const InterfacePtr<IControlView> buttonView(button, UseDefaultIID());
        if (!buttonView) return nullptr;
        // The caller's IDs are set before the row is added, so that the panel can find row and
        // button by them; frames and resource IDs stay as loaded.
        row->Init(panelId, row->GetFrame(), row->GetResourceID());
        buttonView->Init(buttonId, buttonView->GetFrame(), buttonView->GetResourceID());
        if (!panel.AddWidget(row.get())) return nullptr;
        // The local pointer lets go here, but the panel holds the row, so the returned pointer
        // stays good while the row is in it.
        return row.get();
    }

    static ITSUnknown* makeOpenItem(IPanelControlData& panel) {
        ITSUnknown* row = makeItem(panel, kOpenPanel, kOpenButton);
        if (!row) return nullptr;
        ITSUnknown* button = panel.FindWidget(kOpenButton);
        if (const InterfacePtr<IWelcomeButtonLabelData> label(button, UseDefaultIID()); label) {
            // Given as a string key and not through untranslated(), unlike the document names in
            // the column.
            label->SetFirstLine(TSString(L"kTSOpenDocTextKey"));
            label->SetPathText(untranslated(L""));
        }
        if (const InterfacePtr<IWelcomeButtonFileData> art(button, UseDefaultIID()); art)
            art->SetIconID(kOpenArt);
        return row;
    }

    void attachObserver(ITSUnknown* button) {
        const InterfacePtr<ISubject> subject(button, UseDefaultIID());
        const InterfacePtr<IObserver> observer(Boss(), UseDefaultIID());
        // The check keeps a button that is already watched from being attached a second time,
        // which would make one click arrive twice.
        if (subject && observer && !subject->IsAttached(observer.get(), ITriStateControlData::kDefaultIID))
            subject->AttachObserver(observer.get(), ITriStateControlData::kDefaultIID);
    }

    void detachObserver(ITSUnknown* button) {
        const InterfacePtr<ISubject> subject(button, UseDefaultIID());
        const InterfacePtr<IObserver> observer(Boss(), UseDefaultIID());
        if (subject && observer) subject->DetachObserver(observer.get(), ITriStateControlData::kDefaultIID);
    }

    // Undoes the attachments for every possible row, as nothing records which were shown; a button
    // that is not there yields no subject and is passed over.
    void closing() {
        const InterfacePtr<IPanelControlData> panel(FindDialogWidget(kColumnPanelWidget), UseDefaultIID());
        if (panel) {
            detachObserver(panel->FindWidget(kOpenButton));
            for (int k = 0; k < kMaxRecentItems; ++k)
                detachObserver(panel->FindWidget(kRecentButtonBase + k));
        }
        // Stands outside the panel check, so the dialog is forgotten even when there was no column
        // to detach.
        if (const auto utils = welcomeUtils(); utils) utils->ForgetDialog();
    }
};

REGISTER_IMPLEMENTATION(WelcomeDialogController, 0x1A505, false);
