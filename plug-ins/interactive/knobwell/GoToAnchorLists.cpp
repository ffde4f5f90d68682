/*
 * Fills the document and anchor drop-downs of one panel and finds the files and documents behind
 * them. LoadDocumentList runs first: it lists the open documents, selects one and leaves the
 * action's anchor and anchor name on the panel. RefillAnchorList then reads that selection and the
 * kept pair back, gathers the anchors of the documents with the chosen name and selects one. Each
 * list is held twice, as shown texts and as data entries, and both must keep the same order
 * because a selected index is used for either.
 */
#include "GoToAnchorLists.h"

#include "AnchorListData.h"
#include "NumberedChoices.h"
#include "lintel/CmdUtils.h"
#include "lintel/CommandData.h"
#include "lintel/CreateObject.h"
#include "lintel/ErrorUtils.h"
#include "lintel/IDocumentList.h"
#include "lintel/IHyperlinks.h"
#include "lintel/ISelection.h"
#include "lintel/ISession.h"
#include "trellis/IControlView.h"
#include "trellis/IListControlData.h"
#include "trellis/IListControllers.h"
#include "trellis/IPanelControlData.h"
#include "trellis/IWidgetParent.h"

#include <windows.h>

#include <algorithm>
#include <cwctype>

namespace knobwell::anchors {
namespace {

constexpr TSIID kAnchorNameIID{0x1007}, kAnchorIID{0x1004};
// A count, not a flag, so that scopes may nest: after 1, 2, 1 the outer one still holds. It has no
// lock, so Loading objects belong on one thread.
int loadings = 0;
const wchar_t* const kNoneKey = L"$$$/Dialog/Behaviors/GoToView/None";
const wchar_t* const kBookmarkKey = L"$$$/Dialog/Behaviors/GoToView/Bookmark";
const wchar_t* const kTextAnchorType = L"Text anchor";

using Texts = IListControlDataOf<TSString>;

// Climbs from whatever widget it is given to the panel and looks the child up by its ID from
// there. A missing panel or child turns into a null interface, so callers test only the result.
template <class I>
InterfacePtr<I> widgetOf(ITSUnknown* panel, WidgetID widget, TSIID iid = I::kDefaultIID) {
    const InterfacePtr<IPanelControlData> children(AnchorPanelOf(panel), IPanelControlData::kDefaultIID);
    return InterfacePtr<I>(children ? children->FindWidget(widget) : nullptr, iid);
}

InterfacePtr<Texts> textsOf(ITSUnknown* panel, WidgetID widget) {
    return widgetOf<Texts>(panel, widget, IListControlData::kDefaultIID);
}

InterfacePtr<IDocumentList> documentList() {
    return InterfacePtr<IDocumentList>(GetExecutionContextSession(), IDocumentList::kDefaultIID);
}

InterfacePtr<IStringData> anchorNameOf(ITSUnknown* panel) {
    return InterfacePtr<IStringData>(AnchorPanelOf(panel), kAnchorNameIID);
}

// The action's anchor, which a name shared by two anchors does not tell apart.
InterfacePtr<IUIDData> anchorOf(ITSUnknown* panel) {
    return InterfacePtr<IUIDData>(AnchorPanelOf(panel), kAnchorIID);
}

// Documents' and anchors' names are the user's, never keys to translate.
TSString shownAsIs(TSString name) {
    name.SetTranslatable(kFalse);
    return name;
}

// An empty file gives an empty path, which is how a document without a file stands in the document
// entries.
TSString textOf(const BVFile& file) {
    return file.IsEmpty() ? TSString() : TSString(file.GetPathText().Data());
}

// A document's file: its database's, else the one its second source reports.
BVFile fileOfDocument(IDocumentList* list, IDocument* document) {
    BVFile file = list->GetDataBaseFile(document);
    return file.IsEmpty() ? list->GetSecondFile(document) : file;
}

// The open document of the file; the last one when several are.
InterfacePtr<IDocument> openDocumentOf(IDocumentList* list, const BVFile& file) {
    InterfacePtr<IDocument> found;
    for (std::int32_t n = 0; n < list->GetDocumentCount(); ++n) {
        InterfacePtr<IDocument> document(list->QueryNthDocument(n));
        if (document && fileOfDocument(list, document.get()) == file) found = std::move(document);
    }
    return found;
}

TSString frontDocumentName() {
    const InterfacePtr<ILayoutUtils> layout(
        static_cast<ILayoutUtils*>(UtilsBoss::QueryUtils(ILayoutUtils::kDefaultIID)));
    const InterfacePtr<IDocument> front(layout ? layout->QueryFrontDocument() : nullptr, IDocument::kDefaultIID);
    return front ? front->GetName() : TSString();
}

// The anchors of one document in the order its destination table gives them,
// as the anchor list names them; inserted into `entries` by shown name,
// after the equal ones found before.
void addAnchorsOf(IDocument* document, AnchorList& entries) {
    IDataBase* database = GetDataBase(document);
    const InterfacePtr<IDestinationTable> table(
        database ? static_cast<IDestinationTable*>(database->Instantiate(kRootUID, IDestinationTable::kDefaultIID))
                 : nullptr);
    if (!table) return;
    for (std::int32_t n = 0; n < table->GetDestinationCount(); ++n) {
        const UID uid = table->GetNthDestination(n);
        const InterfacePtr<IHyperlinkDestination> destination(static_cast<IHyperlinkDestination*>(
            database->Instantiate(uid, IHyperlinkDestination::kDefaultIID)));
        if (!destination || !(destination->GetTypeText() == TSString(kTextAnchorType))) continue;
        const InterfacePtr<ITextAnchor> anchor(
            static_cast<ITextAnchor*>(database->Instantiate(uid, ITextAnchor::kDefaultIID)));
        if (!anchor || anchor->IsLost()) continue;
        // The destination's name goes into both name fields; a bookmark found below replaces the
        // shown one and the kind, and leaves the UID and the other name alone.
        AnchorEntry entry{uid, destination->GetName(), destination->GetName(), destination->GetTypeText()};
        bool bookmarked = false;
        // The first bookmark that points at the destination decides the shown name and ends the
        // search.
        for (std::int32_t b = 0; !bookmarked && b < table->GetBookmarkCount(); ++b) {
            const InterfacePtr<IBookmark> bookmark(static_cast<IBookmark*>(
                database->Instantiate(table->GetNthBookmark(b), IBookmark::kDefaultIID)));
            if (!bookmark || bookmark->GetDestinationUID() != uid) continue;
            bookmarked = true;
            entry.displayName = bookmark->GetName();
            entry.kind = TSString(kBookmarkKey);
        }
        // This can only be judged after the bookmark search: a bookmark-only destination is
        // dropped when no bookmark points at it.
        if (destination->IsBookmarkOnly() && !bookmarked) continue;
        // The binary search needs entries already sorted by shown name, which holds because each
        // one enters here. With Intro and Notes listed, a second Intro goes in at index 1, behind
        // its equal and before Notes.
        const auto after = std::upper_bound(
            entries.begin(), entries.end(), entry,
            [](const AnchorEntry& a, const AnchorEntry& b) { return a.displayName < b.displayName; });
        entries.insert(after, entry);
    }
}

}  // namespace

Loading::Loading() { ++loadings; }
Loading::~Loading() { --loadings; }
bool Loading::Now() { return loadings > 0; }

ITSUnknown* AnchorPanelOf(ITSUnknown* widget) {
    // The interfaces held while climbing are released at each step, so the result is good only as
    // long as the widget tree keeps that widget alive. A widget without a control view is passed
    // over and the climb goes on.
    for (ITSUnknown* at = widget; at;) {
        const InterfacePtr<IControlView> view(at, IControlView::kDefaultIID);
        if (view && view->GetWidgetID() == kAnchorPanel) return at;
        const InterfacePtr<IWidgetParent> parent(at, IWidgetParent::kDefaultIID);
        at = parent ? parent->GetParent() : nullptr;
    }
    return nullptr;
}

bool IsHostDocumentFile(const TSString& path) {
    std::wstring text(path.GrabTString() ? path.GrabTString() : L"");
    const std::wstring extension = L".bvnd";
    // The lower bound refuses a bare extension and keeps the subtraction below from wrapping: the
    // extension has 5 characters, so a.bvnd with 6 is long enough. The upper bound keeps the path
    // and its closing null within MAX_PATH.
    if (text.size() <= extension.size() || text.size() >= MAX_PATH) return false;
    std::wstring end = text.substr(text.size() - extension.size());
    std::transform(end.begin(), end.end(), end.begin(), [](wchar_t c) { return std::towlower(c); });
    if (end != extension) return false;
    const DWORD attributes = GetFileAttributesW(text.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES ||
        (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0)
        return false;
    // A device name answers attributes too; only a file on a disk is a document.
    const HANDLE file = CreateFileW(text.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // A file that cannot be read, or that another program holds without sharing, fails to open and
    // so does not count as a document.
    if (file == INVALID_HANDLE_VALUE) return false;
    const bool onDisk = GetFileType(file) == FILE_TYPE_DISK;
    CloseHandle(file);
    return onDisk;
}

InterfacePtr<IDocument> OpenDocumentFile(const BVFile& file) {
    const InterfacePtr<IDocumentUtils> utils(
        static_cast<IDocumentUtils*>(UtilsBoss::QueryUtils(IDocumentUtils::kDefaultIID)));
    const InterfacePtr<ICommand> open(utils ? utils->CreateOpenDocCommand(file, 0, 1, 0, 0, 0) : nullptr);
    if (!open || CmdUtils::ProcessCommand(open.get()) != kSuccess)
        return InterfacePtr<IDocument>();
    // The command reports what it opened as a database and a list of UIDs. Both are checked first,
    // as item 0 exists only when the list is not empty.
    IDataBase* database = open->GetTarget();
    if (!database || open->GetItemCount() < 1) return InterfacePtr<IDocument>();
    return InterfacePtr<IDocument>(
        static_cast<IDocument*>(database->Instantiate(open->GetItem(0), IDocument::kDefaultIID)));
}

void LoadDocumentList(ITSUnknown* panel, IBehaviorData* action) {
    const auto list = documentList();
    const auto names = textsOf(panel, kDocumentList);
    const auto files = widgetOf<IAnchorFileListData>(panel, kDocumentList);
    const auto chooser = widgetOf<IDropDownListController>(panel, kDocumentList);
    const auto anchorName = anchorNameOf(panel);
    const auto anchor = anchorOf(panel);
    if (!names || !files || !chooser) return;
    names->Clear(kTrue);
    AnchorFileList entries;
    TSString chosen;
    std::int32_t selected = 0;
    if (action) {
        const TSString path = action->GetDocumentPath();
        // The disk check precedes the search among open documents too, so an action whose file is
        // gone or has no path leaves nothing chosen, and entry 0 is selected at the end.
        if (list && IsHostDocumentFile(path)) {
            BVFile file;
            file.SetTString(path.GrabTString());
            InterfacePtr<IDocument> document = openDocumentOf(list.get(), file);
            // Opening has to come before the listing loop below, which could not otherwise find
            // the new document.
            if (!document) {
                GlobalErrorStatePreserver preserved;
                document = OpenDocumentFile(file);
            }
            if (document) chosen = document->GetName();
        }
        if (anchorName) anchorName->Set(action->GetDestinationName());
        if (anchor) anchor->Set({nullptr, action->GetAnchor()});
    } else {
        chosen = frontDocumentName();
        if (anchorName) anchorName->Set(TSString());
        if (anchor) anchor->Set({});
    }
    if (!list) return;
    for (std::int32_t n = 0; n < list->GetDocumentCount(); ++n) {
        const InterfacePtr<IDocument> document(list->QueryNthDocument(n));
        if (!document) continue;
        const TSString name = document->GetName();
        // Documents are matched by name, so of two with the chosen name the later one ends up
        // selected. An empty chosen name matches nothing.
        const bool isChosen = !chosen.IsEmpty() && name == chosen;
        if (!isChosen && !list->IsListed(document.get())) continue;
        // Taken before the entry is added, so the size is the index it will get: with two entries
        // already in, selected becomes 2.
        if (isChosen) selected = static_cast<std::int32_t>(entries.size());
        entries.push_back({textOf(fileOfDocument(list.get(), document.get())), name});
        names->Add(shownAsIs(name), IListControlData::kEnd, kTrue);
    }
    files->SetList(entries);
    // With no entries the selection is -1, and RefillAnchorList then leaves the anchor list
    // untouched.
    chooser->Select(entries.empty() ? -1 : selected, kTrue, kFalse);
}

void ForgetActionAnchor(ITSUnknown* panel) {
    if (const auto anchor = anchorOf(panel)) anchor->Set({});
}

void RefillAnchorList(ITSUnknown* panel, Unmatched unmatched) {
    const auto anchorName = anchorNameOf(panel);
    const TSString preselect = anchorName ? anchorName->Get() : TSString();
    const auto keptAnchor = anchorOf(panel);
    const UID preselectAnchor = keptAnchor ? keptAnchor->Get().uid : kInvalidUID;
    const auto documents = textsOf(panel, kDocumentList);
    const auto documentChooser = widgetOf<IDropDownListController>(panel, kDocumentList);
    if (!documents || !documentChooser) return;
    const std::int32_t index = documentChooser->GetSelected();
    if (index < 0 || index >= documents->Length()) return;
    const TSString documentName = documents->Get(index);

    const auto chooser = widgetOf<IDropDownListController>(panel, kAnchorList);
    const auto view = widgetOf<IControlView>(panel, kAnchorList);
    const auto names = textsOf(panel, kAnchorList);
    const auto anchors = widgetOf<IAnchorTypeListData>(panel, kAnchorList);
    if (!chooser || !view || !names || !anchors) return;
    AnchorList entries;
    names->Clear(kTrue);
    if (const auto list = documentList()) {
        for (std::int32_t n = 0; n < list->GetDocumentCount(); ++n) {
            const InterfacePtr<IDocument> document(list->QueryNthDocument(n));
            // The panel knows its document by the shown name alone, so open documents that share
            // it put their anchors into one list.
            if (document && document->GetName() == documentName) addAnchorsOf(document.get(), entries);
        }
    }
    if (entries.empty()) {
        names->Add(TSString(kNoneKey), IListControlData::kEnd, kTrue);
        // The placeholder has an entry of its own, so index 0 is valid in both lists and yields
        // kInvalidUID to whoever reads the selection.
        anchors->SetList({{kInvalidUID, TSString(kNoneKey), TSString(kNoneKey), TSString()}});
        chooser->Select(0, kTrue, kFalse);
        view->Disable();
        return;
    }
    std::int32_t byName = -1, byAnchor = -1;
    for (std::size_t n = 0; n < entries.size(); ++n) {
        names->Add(shownAsIs(entries[n].displayName), IListControlData::kEnd, kTrue);
        if (!preselect.IsEmpty() && entries[n].displayName == preselect)
            byName = static_cast<std::int32_t>(n);
        if (entries[n].anchor == preselectAnchor && byAnchor < 0) byAnchor = static_cast<std::int32_t>(n);
    }
    const std::int32_t unmatchedIndex = unmatched == Unmatched::kChooseFirst ? 0 : -1;
    // The anchor outranks the name. Take A with UID 7, B with 9 and B with 12, and the kept name
    // B: a kept UID of 9 selects index 1, no kept UID selects 2. If the kept name were C and no
    // UID matched, the result would be 0 or -1 as asked. The test for kInvalidUID keeps an entry
    // without a UID from passing as a match.
    const std::int32_t selected =
        preselectAnchor != kInvalidUID && byAnchor >= 0 ? byAnchor : byName >= 0 ? byName : unmatchedIndex;
    // The entries go in before the selection, because observers told of the choice look its index
    // up in this list.
    anchors->SetList(entries);
    chooser->Select(selected, kTrue, kTrue);
    view->Enable(kTrue);
}

}  // namespace knobwell::anchors
