// The Go To URL action's panel: a combo box of the document's URL
// destinations in which an address is typed or picked. A typed address no
// destination has becomes a new destination of the document, made in the
// same command sequence as the action's write; an emptied field is written as
// the default "http://". Typing counts once committed (Enter, or leaving the
// field): a destination per keystroke would litter the document.
#include "BehaviorsTreeViewAdapter.h"
#include "CBehaviorPanelObserver.h"
#include "FormFieldUIUtils.h"
#include "lintel/CmdUtils.h"
#include "lintel/CommandData.h"
#include "lintel/IHyperlinks.h"
#include "lintel/ISelection.h"
#include "shell/RegisterImplementation.h"
#include "trellis/IControlView.h"
#include "trellis/IListControlData.h"
#include "trellis/IListControllers.h"

namespace {

constexpr WidgetID kURLCombo = 0x15926;
constexpr TSIID kTextProtocol = ITextControlData::kDefaultIID;

TSString untranslatable(TSString text) {
    text.SetTranslatable(kFalse);
    return text;
}

// The name a listed destination is shown by, its address; empty for no
// destination.
TSString destinationName(const UIDRef& destination) {
    const InterfacePtr<IHyperlinkDestination> named(
        destination.database && destination.uid != kInvalidUID
            ? static_cast<IHyperlinkDestination*>(
                  destination.database->Instantiate(destination.uid, kHyperlinkDestinationIID))
            : nullptr);
    return named ? untranslatable(named->GetAddress()) : TSString();
}

class GoToURLPanelObserver final : public CBehaviorKindPanelObserver {
public:
    using CBehaviorKindPanelObserver::CBehaviorKindPanelObserver;

    void AutoAttach() override {
        database_ = activeDataBase();
        fillURLList();
        CBehaviorKindPanelObserver::AutoAttach();
    }

protected:
    InputWidgets GetInputWidgets() const override {
        return {{kURLCombo, kTextProtocol}, {kURLCombo, kDropDownProtocol}};
    }
    bool WritesCommittedTextOnly() const override { return true; }
    void HandleSelectionUpdate(MessageID change, ISubject* subject, TSIID protocol, void* data) override;
    void LoadFromBehavior(IBehaviorData* action) override;
    bool16 ApplyToBehavior(IBehaviorData* action) override;

private:
    static IDataBase* activeDataBase() {
        const auto target = knobwell::QueryActiveTarget();
        return target ? target->GetDataBase() : nullptr;
    }
    template <class I>
    InterfacePtr<I> combo(TSIID iid = I::kDefaultIID) const {
        const auto widget = knobwell::QueryOwnOrRelatedWidget<IControlView>(Boss(), kURLCombo);
        return InterfacePtr<I>(widget.get(), iid);
    }
    void fillURLList();
    UIDRef entryReference(std::int32_t index) const;
    void pickURL();
    void addTypedURL();
    void setURLText(const TSString& text, bool16 notify) {
        SetTextControlData(kURLCombo, untranslatable(text), nullptr, kTrue, notify);
    }

    IDataBase* database_ = nullptr;
};

// The layout utilities list the destinations' names and their UIDs, in the
// same order.
void GoToURLPanelObserver::fillURLList() {
    database_ = activeDataBase();
    const auto names = combo<IListControlData>();
    const auto uids = combo<IUIDListData>(kWidgetUIDListIID);
    if (!names || !uids) return;
    names->Clear(kTrue);
    uids->Set(database_, nullptr, 0);
    const InterfacePtr<ILayoutUtils> layout(static_cast<ILayoutUtils*>(UtilsBoss::QueryUtils(kLayoutUtilsIID)));
    if (layout && database_) layout->ListObjectsInWidget(database_, kURLDestinationBoss, names.get());
}

// Null for no entry; an entry past the UIDs names no object of the database.
UIDRef GoToURLPanelObserver::entryReference(std::int32_t index) const {
    const auto names = combo<IListControlData>();
    const auto uids = combo<IUIDListData>(kWidgetUIDListIID);
    if (index < 0 || !names || !uids || index >= names->Length()) return UIDRef{};
    if (names->GetRowText(index) == Translated("$$$/Dialog/Behaviors/GoToView/No document selected"))
        return UIDRef{};
    if (index >= uids->Length()) return UIDRef{uids->GetDataBase(), kInvalidUID};
    return UIDRef{uids->GetDataBase(), uids->At(index)};
}

void GoToURLPanelObserver::HandleSelectionUpdate(MessageID change, ISubject* subject, TSIID protocol,
                                                 void* data) {
    if (!knobwell::EditableButtonSelected())
        return CBehaviorKindPanelObserver::HandleSelectionUpdate(change, subject, protocol, data);
    if (protocol == kDropDownProtocol && change == kDropDownChosenMessage) return pickURL();
    if (protocol == kTextProtocol && change == kTextCommittedMessage) {
        CmdSequenceScope sequence;
        addTypedURL();
        return CBehaviorPanelObserver::HandleSelectionUpdate(change, subject, protocol, data);
    }
    if (protocol == kTextProtocol || protocol == kDropDownProtocol) return;
    LoadFromBehavior(nullptr);
}

void GoToURLPanelObserver::LoadFromBehavior(IBehaviorData* action) {
    if (action) return setURLText(action->GetURL(), kFalse);
    if (const auto selected = knobwell::QueryActionData(knobwell::GetCurrentAction(Boss()))) {
        LoadFromBehavior(selected.get());
        fillURLList();
        return;
    }
    setURLText(Translated("$$$/Dialog/Behaviors/GoToView/DefaultURL"), kFalse);
}

// A picked destination's name goes into the field as if typed and confirmed.
void GoToURLPanelObserver::pickURL() {
    const auto chooser = combo<IDropDownListController>();
    const auto text = combo<ITextControlData>();
    if (!chooser || !text) return;
    TSString picked(L"http://");
    const UIDRef destination = entryReference(chooser->GetSelected());
    if (destination.database && destination.uid != kInvalidUID) {
        const TSString name = destinationName(destination);
        if (*name.GrabTString()) picked = name;
    }
    text->SetString(untranslatable(picked), kTrue, kTrue);
    text->Commit();
}

void GoToURLPanelObserver::addTypedURL() {
    const auto text = combo<ITextControlData>();
    const auto names = combo<IListControlData>();
    if (!database_ || !text || !names) return;
    const TSString typed = untranslatable(text->GetString());
    if (!*typed.GrabTString()) return;
    for (std::int32_t n = 0; n < names->Length(); ++n)
        if (destinationName(entryReference(n)) == typed) return;
    const InterfacePtr<IHyperlinkUtils> hyperlinks(
        static_cast<IHyperlinkUtils*>(UtilsBoss::QueryUtils(kHyperlinkUtilsIID)));
    if (hyperlinks && hyperlinks->CreateURLDestination(database_, typed, typed, kTrue, 0, nullptr) == kSuccess)
        fillURLList();
}

bool16 GoToURLPanelObserver::ApplyToBehavior(IBehaviorData* action) {
    if (!action) return kFalse;
    TSString url = untranslatable(GetTextControlData(kURLCombo));
    if (!*url.GrabTString()) {
        url = untranslatable(Translated("$$$/Dialog/Behaviors/GoToView/DefaultURL"));
        setURLText(url, kTrue);
    }
    if (url == action->GetURL()) return kFalse;
    action->SetURL(url);
    return kTrue;
}

}  // namespace

REGISTER_IMPLEMENTATION(GoToURLPanelObserver, 0x159EE, false);
