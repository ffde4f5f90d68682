/*
 * Fills an export command with its settings and works out the list of pages to export.
 * collectSettingsAndPages does the core work: it copies settings and page range from a given
 * source, or from the session when there is none, and resolvePages turns the range into page UIDs.
 * collectFromDialog first loads the options panel, runs it modally and stores the accepted
 * settings for the session, then uses the panel as that source. The format is told by which
 * preferences interface the command carries, with SWF tried first.
 */
#include "ExportPages.h"

#include "ExportResult.h"
#include "lintel/CmdUtils.h"
#include "lintel/CreateObject.h"
#include "lintel/IDocument.h"
#include "lintel/IExportPageRange.h"
#include "lintel/ISession.h"
#include "lintel/InterfacePtr.h"
#include "lintel/Product.h"
#include "lintel/SessionPreferences.h"
#include "trellis/IDialogController.h"
#include "trellis/IDialogMgr.h"
#include "trellis/IPanelControlData.h"
#include "vividoc_settings/ISWFExportPreferences.h"
#include "vividoc_settings/ISparvelSWF_ExportFacade.h"
#include "vividoc_settings/ISparvelYRF_ExportFacade.h"
#include "vividoc_settings/IYRFExportPreferences.h"
#include "vividoc_settings/VividocIDs.h"

namespace vividoc {
namespace {

// Other kinds select no pages, so resolvePages fails for them.
enum PageRangeKind : std::int32_t { kAllPages = 0, kRangeText = 1 };

// Fills the list from the range kind and text of the document's pages.
ErrorCode resolvePages(IDataBase* document, std::int32_t kind, TSString text, std::vector<UID>& pages) {
    pages.clear();
    const InterfacePtr<IPageList> pageList(
        document ? static_cast<IPageList*>(document->Instantiate(document->GetRootUID(), kPageListIID))
                 : nullptr);
    if (pageList && kind == kAllPages) {
        for (std::int32_t i = 0; i < pageList->GetPageCount(); ++i)
            pages.push_back(pageList->GetNthPageUID(i));
    } else if (pageList && kind == kRangeText) {
        text.SetTranslatable(kFalse);
        std::int32_t count = 0;
        // The first call passes no buffer and asks only for the count; the second fills a vector
        // of that size. A range of three pages gives count 3, three slots, then three UIDs.
        if (pageList->ResolvePageRange(text, nullptr, 0, &count) != kSuccess || count < 0)
            return kInvalidPageRangeError;
        pages.resize(static_cast<std::size_t>(count));
        if (pageList->ResolvePageRange(text, pages.data(), count, &count) != kSuccess)
            return pages.clear(), kInvalidPageRangeError;
    }
    // The list is also empty after a missing document, a missing page list or an unknown kind, so
    // all of these give kFailure.
    return pages.empty() ? kFailure : kSuccess;
}

template <class Preferences>
void copyPreferences(ITSUnknown* from, ITSUnknown* to) {
    const InterfacePtr<Preferences> source(from, UseDefaultIID());
    const InterfacePtr<Preferences> target(to, UseDefaultIID());
    // If either side lacks this interface nothing is copied, which lets callers try both formats
    // and have only the matching one take effect.
    if (source && target) target->CopyFrom(source.get());
}

// The session's page range of a kind into a range holder: kind first, then text.
void copyPageRange(const IExportPageRange* source, IExportPageRange* target) {
    if (!source || !target) return;
    target->SetRangeKind(source->GetRangeKind());
    target->SetRangeText(source->GetRangeText());
}

// The export-options dialog of the export feature's user-interface plug-in.
constexpr PluginID kExportUIPlugin{0x20C01};
constexpr std::uint32_t kSWFOptionsView = 1000;
constexpr std::uint32_t kYRFOptionsView = 2000;
constexpr TSIID kDialogControllerIID{0x1003};

// The panel that carries the dialog's settings: the dialog's own boss, or its first child.
ITSUnknown* queryPanel(IDialog* dialog, TSIID preferencesIID) {
    // The preferences interface is only a probe here: what is returned is the dialog's boss, on
    // which the caller then queries preferences, range and controller.
    if (const InterfacePtr<ITSUnknown> own(dialog, preferencesIID); own)
        return dialog->QueryInterface(kBossIID);
    const InterfacePtr<IPanelControlData> children(dialog, UseDefaultIID());
    ITSUnknown* first = children && children->Length() > 0 ? children->GetWidget(0) : nullptr;
    return first ? first->QueryInterface(kBossIID) : nullptr;
}

// The session's settings into the command's, and the session's page range,
// through the format's export facade; false without the facade.
template <class Facade, class Preferences>
bool fromSession(Preferences* target, TSString& text, std::int32_t& kind) {
    const InterfacePtr<Facade> facade(static_cast<Facade*>(UtilsBoss::QueryUtils(Facade::kDefaultIID)));
    const InterfacePtr<Preferences> session(QuerySessionPreferences<Preferences>());
    // Checked before target, text and kind are touched, so a failure leaves them as they were.
    if (!facade) return false;
    facade->CopyPreferences(session.get(), target);
    facade->GetPageRange(session.get(), text, kind);
    return true;
}

// The session is not written directly: the panel's settings and range go into a command of the
// given class, and processing that command makes the change.
template <class Preferences>
ErrorCode storeAsSession(ITSUnknown* panel, ClassID commandClass, TSIID rangeIID) {
    const InterfacePtr<ICommand> command(CmdUtils::CreateCommand(commandClass));
    if (!command) return kFailure;
    copyPreferences<Preferences>(panel, command.get());
    const InterfacePtr<IExportPageRange> from(panel, rangeIID);
    const InterfacePtr<IExportPageRange> to(command.get(), rangeIID);
    copyPageRange(from.get(), to.get());
    return CmdUtils::ProcessCommand(command.get());
}

}  // namespace

ErrorCode collectSettingsAndPages(ICommand* command, ITSUnknown* source, IDataBase* document,
                                  std::vector<UID>& pages) {
    const InterfacePtr<ISWFExportPreferences> swf(command, UseDefaultIID());
    const InterfacePtr<IYRFExportPreferences> yrf(command, UseDefaultIID());
    TSString text;
    // Not a valid kind: if nothing sets it, resolvePages fails instead of taking all pages.
    std::int32_t kind = -1;
    if (source) {
        const InterfacePtr<ISWFExportPreferences> sourceSWF(source, UseDefaultIID());
        const InterfacePtr<IYRFExportPreferences> sourceYRF(source, UseDefaultIID());
        // Source and command must share a format; a source with only SWF settings and a command
        // with only YRF ones end in kFailure before any page is resolved.
        if (sourceSWF && swf)
            swf->CopyFrom(sourceSWF.get());
        else if (sourceYRF && yrf)
            yrf->CopyFrom(sourceYRF.get());
        else
            return kFailure;
        const InterfacePtr<IExportPageRange> range(source, sourceSWF ? kSWFExportPageRangeIID
                                                                     : kYRFExportPageRangeIID);
        // A source must bring its own range; the session's is not used to fill the gap.
        if (!range) return kFailure;
        kind = range->GetRangeKind();
        text = range->GetRangeText();
    } else if (swf) {
        if (!fromSession<Facade::ISparvelSWF_ExportFacade>(swf.get(), text, kind)) return kFailure;
    } else if (yrf) {
        if (!fromSession<Facade::ISparvelYRF_ExportFacade>(yrf.get(), text, kind)) return kFailure;
    } else {
        return kFailure;
    }
    // The settings are already in the command by now, even if the range turns out to be invalid.
    return resolvePages(document, kind, text, pages);
}

ErrorCode collectFromSession(ICommand* command, IDataBase* document, std::vector<UID>& pages) {
    // The null source is what selects the session's settings and range.
    return collectSettingsAndPages(command, nullptr, document, pages);
}

ErrorCode collectFromDialog(ICommand* command, IDataBase* document, std::vector<UID>& pages) {
    const InterfacePtr<ISWFExportPreferences> swf(command, UseDefaultIID());
    const InterfacePtr<IYRFExportPreferences> yrf(command, UseDefaultIID());
    const bool isSWF = static_cast<bool>(swf);
    const InterfacePtr<IDialogMgr> manager(GetExecutionContextSession(), IDialogMgr::kDefaultIID);
    const RsrcSpec spec{Product::GetLocale(), kExportUIPlugin, kViewResourceType,
                        isSWF ? kSWFOptionsView : kYRFOptionsView, kTrue};
    const InterfacePtr<IDialog> dialog(manager ? manager->CreateNewDialog(spec, 1, kTrue, kTrue) : nullptr);
    // Without a dialog the call succeeds with the command and pages as the caller passed them.
    if (!dialog) return kSuccess;

    const TSIID preferencesIID = isSWF ? kSWFExportPreferencesIID : kYRFExportPreferencesIID;
    const TSIID rangeIID = isSWF ? kSWFExportPageRangeIID : kYRFExportPageRangeIID;
    const InterfacePtr<ITSUnknown> panel(queryPanel(dialog.get(), preferencesIID));
    if (!panel) return kSuccess;
    // The command's settings go in first and the session's go over them, so the command's remain
    // only when there are no session preferences to copy. The calls for a format the panel does
    // not carry do nothing.
    copyPreferences<ISWFExportPreferences>(command, panel.get());
    copyPreferences<IYRFExportPreferences>(command, panel.get());
    const InterfacePtr<ITSUnknown> session(QuerySessionPreferences(preferencesIID));
    copyPreferences<ISWFExportPreferences>(session.get(), panel.get());
    copyPreferences<IYRFExportPreferences>(session.get(), panel.get());
    const InterfacePtr<IExportPageRange> sessionRange(
        static_cast<IExportPageRange*>(QuerySessionPreferences(rangeIID)));
    const InterfacePtr<IExportPageRange> panelRange(panel.get(), rangeIID);
    copyPageRange(sessionRange.get(), panelRange.get());

    InterfacePtr<IDialogController> controller(panel.get(), UseDefaultIID());
    if (!controller) controller = InterfacePtr<IDialogController>(panel.get(), kDialogControllerIID);
    // Runs after the copies, so the fields start from the settings now in the panel.
    if (controller) controller->InitializeDialogFields(panel.get());
    dialog->OpenModal(0);
    // Any other way of closing returns before anything is stored, so the session and the command
    // keep their settings.
    if (dialog->WaitForDialog(0) != kOKButtonWidgetID) return kExportCancelled;

    // Stored before the pages are resolved: an accepted dialog updates the session even if its
    // range text then gives kInvalidPageRangeError.
    const ErrorCode stored =
        isSWF ? storeAsSession<ISWFExportPreferences>(panel.get(), kSetSWFSessionPrefsCmdBoss, rangeIID)
              : storeAsSession<IYRFExportPreferences>(panel.get(), kSetYRFSessionPrefsCmdBoss, rangeIID);
    if (stored != kSuccess) return stored;
    // The command is filled from the panel itself, not from the session settings just stored.
    return collectSettingsAndPages(command, panel.get(), document, pages);
}

}  // namespace vividoc
