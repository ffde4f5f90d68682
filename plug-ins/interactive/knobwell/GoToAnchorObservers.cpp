// The Go To Anchor panel: its observer loads the action's zoom, document and
// anchor into the three drop-downs and writes a change of them back; the
// document drop-down's observer refills the anchors whenever another
// document is chosen; the button beside it opens a host document file; the
// anchor drop-down's kind observer shows how the chosen anchor is named.
#include "AnchorListData.h"
#include "BehaviorsTreeViewAdapter.h"
#include "CBehaviorPanelObserver.h"
#include "FormFieldUIUtils.h"
#include "GoToAnchorLists.h"
#include "NumberedChoices.h"
#include "lintel/CmdUtils.h"
#include "lintel/CommandData.h"
#include "lintel/CreateObject.h"
#include "lintel/IBehaviorSuite.h"
#include "lintel/IDocumentList.h"
#include "lintel/IFileDialogs.h"
#include "lintel/ISession.h"
#include "lintel/ITSStream.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CObserver.h"
#include "trellis/IControlData.h"
#include "trellis/IControlView.h"
#include "trellis/IListControlData.h"
#include "trellis/IListControllers.h"
#include "trellis/IPanelControlData.h"

namespace {

namespace anchors = knobwell::anchors;
using anchors::kAnchorList;
using anchors::kDocumentList;
using anchors::kZoomList;

// Lets an observer on one widget reach its neighbours: it climbs to the panel and searches down
// from there. The result is null when either step fails.
template <class I>
InterfacePtr<I> panelWidget(ITSUnknown* from, WidgetID widget, TSIID iid = I::kDefaultIID) {
    const InterfacePtr<IPanelControlData> children(anchors::AnchorPanelOf(from), IPanelControlData::kDefaultIID);
    return InterfacePtr<I>(children ? children->FindWidget(widget) : nullptr, iid);
}

std::int32_t selectedIndex(ITSUnknown* from, WidgetID list) {
    const auto chooser = panelWidget<IDropDownListController>(from, list);
    return chooser ? chooser->GetSelected() : -1;
}

// Carries values both ways between the panel and the action, with two guards against echoes.
// Loading makes HandleSelectionUpdate ignore messages while the lists are being filled, and
// writing_ makes HandleSelectionAttributeChanged ignore changes that arrive while an update is
// being handled.
class GoToAnchorPanelObserver final : public CBehaviorKindPanelObserver {
public:
    using CBehaviorKindPanelObserver::CBehaviorKindPanelObserver;

protected:
    InputWidgets GetInputWidgets() const override {
        return {{kDocumentList, kDropDownProtocol}, {kAnchorList, kDropDownProtocol}, {kZoomList, kDropDownProtocol}};
    }
    void HandleSelectionUpdate(MessageID change, ISubject* subject, TSIID protocol, void* data) override {
        // A fill may send the same messages as the user's choices; acting on them could store a
        // half-filled panel in the action.
        if (anchors::Loading::Now()) return;
        // Another document chosen: its anchors are listed before anything is
        // written, whichever of this and the list's own observer hears it first.
        const auto documents = panelWidget<ISubject>(Boss(), kDocumentList);
        // The zoom and anchor drop-downs are watched under the same protocol, so the subject has
        // to be compared as well; a refill after an anchor was chosen could replace that very
        // choice.
        if (protocol == kDropDownProtocol && change == kDropDownChosenMessage && subject == documents.get()) {
            anchors::ForgetActionAnchor(Boss());
            // Held for the refill only: the selection it makes is not handled as a further change,
            // and the scope has closed before the handling below, which then finds the new
            // document's anchors in place.
            const anchors::Loading loading;
            anchors::RefillAnchorList(Boss(), anchors::Unmatched::kChooseFirst);
        }
        writing_ = true;
        CBehaviorKindPanelObserver::HandleSelectionUpdate(change, subject, protocol, data);
        writing_ = false;
    }
    // The change its own write broadcasts finds the panel showing what was
    // written; a reload would open again the action's document, which the
    // user may just have closed and then chosen.
    void HandleSelectionAttributeChanged(const SelectionAttributeChange& change) override {
        if (!writing_) CBehaviorKindPanelObserver::HandleSelectionAttributeChanged(change);
    }
    void LoadFromBehavior(IBehaviorData* action) override {
        if (!action) {
            // Without an action the panel's current one is fetched and the method calls itself
            // once with it; if there is none either, the panel stays as it is.
            const auto selected = knobwell::QueryActionData(knobwell::GetCurrentAction(Boss()));
            if (selected) LoadFromBehavior(selected.get());
            return;
        }
        const anchors::Loading loading;
        knobwell::FillNumberedChoices(Boss(), kZoomList, knobwell::kZoomChoices);
        knobwell::SelectNumberedChoice(Boss(), kZoomList, action->GetZoom());
        // The document comes first, since the refill reads its selected name and the anchor and
        // anchor name kept here.
        anchors::LoadDocumentList(Boss(), action);
        // Another action of the kind may name another document: its anchors
        // show, not those of the document shown before.
        anchors::RefillAnchorList(Boss(), anchors::Unmatched::kChooseNone);
    }
    // Copies the panel's values into the action and reports whether one differed. Each value is
    // compared before it is set, so applying an unchanged panel returns kFalse. The two range
    // checks return different things: without a valid document nothing has been written, not even
    // the zoom, while without a valid anchor the zoom or path may have been.
    bool16 ApplyToBehavior(IBehaviorData* action) override {
        if (!action) return kFalse;
        const auto files = panelWidget<IAnchorFileListData>(Boss(), kDocumentList);
        const std::int32_t document = selectedIndex(Boss(), kDocumentList);
        knobwell::AnchorFileList documents;
        if (files) files->GetList(documents);
        if (document < 0 || static_cast<std::size_t>(document) >= documents.size()) return kFalse;
        bool16 changed = kFalse;
        std::int32_t zoom = 0;
        if (knobwell::SelectedNumberedChoice(Boss(), kZoomList, zoom) && zoom != action->GetZoom()) {
            action->SetZoom(zoom);
            changed = kTrue;
        }
        const TSString& path = documents[static_cast<std::size_t>(document)].path;
        if (!(path == action->GetDocumentPath())) {
            action->SetDocumentPath(path);
            changed = kTrue;
        }
        // With no anchor chosen the zoom and the path still count; the anchor
        // stays as it is.
        const auto list = panelWidget<IAnchorTypeListData>(Boss(), kAnchorList);
        const std::int32_t chosen = selectedIndex(Boss(), kAnchorList);
        knobwell::AnchorList entries;
        if (list) list->GetList(entries);
        if (chosen < 0 || static_cast<std::size_t>(chosen) >= entries.size()) return changed;
        const UID anchor = entries[static_cast<std::size_t>(chosen)].anchor;
        // For a document without anchors the chosen entry is the None placeholder, so the action's
        // anchor becomes kInvalidUID.
        if (anchor != action->GetAnchor()) {
            action->SetAnchor(anchor);
            changed = kTrue;
        }
        return changed;
    }

private:
    bool writing_ = false;
};

// Listens to its own widget and rebuilds the anchor list when a document is chosen there. The
// panel's observer may already have done so for the same choice; the second pass starts from a
// cleared list and the same kept name, so it adds nothing twice.
class GoToAnchorDocumentObserver final : public CActiveSelectionObserver {
public:
    using CActiveSelectionObserver::CActiveSelectionObserver;

    void AutoAttach() override {
        ActiveSelectionObserver::AutoAttach();
        const InterfacePtr<ISubject> own(Boss(), ISubject::kDefaultIID);
        if (own) own->AttachObserver(this, kDropDownProtocol);
        // The refill on attaching is not a choice by the user: Loading keeps the panel's observer
        // from acting on it, and kChooseNone keeps it from falling back to the first anchor.
        const anchors::Loading loading;
        anchors::RefillAnchorList(Boss(), anchors::Unmatched::kChooseNone);
    }
    void AutoDetach() override {
        ActiveSelectionObserver::AutoDetach();
        const InterfacePtr<ISubject> own(Boss(), ISubject::kDefaultIID);
        if (own) own->DetachObserver(this, kDropDownProtocol);
    }

protected:
    void HandleSelectionUpdate(MessageID change, ISubject*, TSIID protocol, void*) override {
        if (protocol != kDropDownProtocol || change != kDropDownChosenMessage) return;
        // The user's choice of a document: the action's anchor belongs to
        // another database, and only its name may be looked for.
        if (!anchors::Loading::Now()) anchors::ForgetActionAnchor(Boss());
        // Runs during a load as well. LoadFromBehavior refills once more with kChooseNone after
        // the documents are in, so a first anchor picked here for want of a match does not remain.
        anchors::RefillAnchorList(Boss(), anchors::Unmatched::kChooseFirst);
    }
    void HandleSelectionChanged() override {
        const auto behaviors = knobwell::QueryBehaviorSuite();
        const InterfacePtr<IControlView> view(Boss(), IControlView::kDefaultIID);
        if (!view) return;
        if (behaviors && behaviors->CanEditBehaviors())
            view->Enable(kTrue);
        else
            view->Disable();
    }
};

class GoToAnchorTypeObserver final : public CActiveSelectionObserver {
public:
    using CActiveSelectionObserver::CActiveSelectionObserver;

    void AutoAttach() override {
        ActiveSelectionObserver::AutoAttach();
        const InterfacePtr<ISubject> own(Boss(), ISubject::kDefaultIID);
        if (own) own->AttachObserver(this, kDropDownProtocol);
    }
    void AutoDetach() override {
        ActiveSelectionObserver::AutoDetach();
        const InterfacePtr<ISubject> own(Boss(), ISubject::kDefaultIID);
        if (own) own->DetachObserver(this, kDropDownProtocol);
    }

protected:
    // Does not ask Loading::Now, unlike the panel's observer: it only shows a text and writes
    // nothing to the action, so it can follow selections made by a fill too.
    void HandleSelectionUpdate(MessageID change, ISubject*, TSIID protocol, void*) override {
        if (protocol != kDropDownProtocol || change != kDropDownChosenMessage) return;
        const auto list = panelWidget<IAnchorTypeListData>(Boss(), kAnchorList);
        const std::int32_t chosen = selectedIndex(Boss(), kAnchorList);
        knobwell::AnchorList entries;
        if (list) list->GetList(entries);
        // Starts empty and is set even when no entry is chosen, so the text of an earlier anchor
        // does not stay behind.
        TSString kind;
        if (chosen >= 0 && static_cast<std::size_t>(chosen) < entries.size())
            kind = entries[static_cast<std::size_t>(chosen)].kind;
        if (const auto text = panelWidget<ITextControlData>(Boss(), anchors::kAnchorKindText))
            text->SetString(kind, kTrue, kTrue);
    }
};

class OpenAnchorDocObserver final : public CObserver {
public:
    using CObserver::CObserver;

    void AutoAttach() override { AttachToWidget(kInvalidWidgetID, kButtonProtocol); }
    void AutoDetach() override { DetachFromWidget(kInvalidWidgetID, kButtonProtocol); }
    void Update(MessageID change, ISubject*, TSIID protocol, void*) override {
        if (protocol == kButtonProtocol && change == kTurnedOnMessage) openDocument();
    }
    // The order of the two transfers is the stored layout; swapping them would exchange the values
    // in data already stored.
    void ReadWrite(ITSStream* stream, ImplementationID) {
        stream->XferInt32(creator_);
        stream->XferInt32(type_);
    }

private:
    // Offers one file for opening and ends in one of three ways: a file already in the list is
    // just selected, a document with a database file of its own is added to the list, and one
    // without is shown but not listed. A cancelled dialog or a failed open leaves the lists as
    // they were.
    void openDocument() const {
        const InterfacePtr<IOpenFileDialog> dialog(CreateObject<IOpenFileDialog>(ClassID{0xE11}));
        const auto names = panelWidget<IListControlDataOf<TSString>>(Boss(), kDocumentList, IListControlData::kDefaultIID);
        const auto files = panelWidget<IAnchorFileListData>(Boss(), kDocumentList);
        const auto chooser = panelWidget<IDropDownListController>(Boss(), kDocumentList);
        if (!dialog || !names || !files || !chooser) return;
        const TSString title = Translated("$$$/Dialog/Behaviors/GoToAnchor/Brivane Format File");
        dialog->AddFilter(title, static_cast<std::uint32_t>(creator_), static_cast<std::uint32_t>(type_),
                          TSString(L"bvnd"));
        dialog->SetOptions(4);
        SysFileList chosen;
        if (!dialog->DoDialog(&chosen, title) || chosen.Length() == 0) return;
        const BVFile file = chosen.GetNthFile(0);
        knobwell::AnchorFileList entries;
        files->GetList(entries);
        for (std::size_t n = 0; n < entries.size(); ++n) {
            BVFile listed;
            listed.SetTString(entries[n].path.GrabTString());
            // Files are compared as BVFile values, not as path texts; entries with an empty path
            // have no file to compare and are skipped.
            if (!entries[n].path.IsEmpty() && listed == file)
                return chooser->Select(static_cast<std::int32_t>(n), kTrue, kTrue);
        }
        const auto document = anchors::OpenDocumentFile(file);
        const InterfacePtr<IDocumentList> list(GetExecutionContextSession(), IDocumentList::kDefaultIID);
        if (!document || !list) return;
        TSString name = document->GetName();
        const BVFile own = list->GetDataBaseFile(document.get());
        if (own.IsEmpty()) {
            // Opened, but not as a file of its own: the host puts it in front
            // of the user, and it is not offered here.
            const InterfacePtr<IDocumentUtils> utils(
                static_cast<IDocumentUtils*>(UtilsBoss::QueryUtils(IDocumentUtils::kDefaultIID)));
            const InterfacePtr<ICommand> show(
                utils ? utils->CreateShowDocCommand({GetDataBase(document.get()), kRootUID}, 0) : nullptr);
            if (show) CmdUtils::ScheduleCommand(show.get());
            return;
        }
        const InterfacePtr<ISessionDocuments> session(GetExecutionContextSession(), ISessionDocuments::kDefaultIID);
        if (session) session->AddDocument(document.get());
        entries.push_back({TSString(own.GetPathText().Data()), name});
        // The entry is appended at the same end as the text below and before the selection,
        // because ApplyToBehavior takes the path from this list by the selected index.
        files->SetList(entries);
        name.SetTranslatable(kFalse);
        names->Add(name, IListControlData::kEnd, kTrue);
        for (std::int32_t n = 0; n < names->Length(); ++n)
            if (names->Get(n) == name) return chooser->Select(n, kTrue, kTrue);
    }

    // Defaults for the dialog's filter, in effect until ReadWrite transfers other values; each
    // packs four characters, high byte first, so 0x42 is the B.
    std::int32_t creator_ = 0x4276446E;  // "BvDn"
    std::int32_t type_ = 0x42566433;     // "BVd3"
};

}  // namespace

REGISTER_IMPLEMENTATION(GoToAnchorPanelObserver, 0x159EC, false);
REGISTER_IMPLEMENTATION(GoToAnchorDocumentObserver, 0x159D1, false);
REGISTER_IMPLEMENTATION(GoToAnchorTypeObserver, 0x159D2, false);
// The one class here with a ReadWrite of its own, and the one registered with true.
REGISTER_IMPLEMENTATION(OpenAnchorDocObserver, 0x159D5, true);
