// The welcome dialog's observer: what each of its buttons does when clicked,
// and what its animation area plays once it opens.
#include "greetpane/AnimationArea.h"
#include "greetpane/ButtonDispatch.h"
#include "greetpane/DynamicAreaSources.h"
#include "greetpane/HelpPage.h"
#include "greetpane/RecentDocument.h"
#include "greetpane/LookData.h"
#include "greetpane/RecentColumn.h"
#include "greetpane/WelcomeIDs.h"
#include "greetpane/WelcomeInterfaces.h"
#include "greetpane/WelcomeState.h"
#include "lintel/CAlert.h"
#include "lintel/CmdUtils.h"
#include "lintel/CreateObject.h"
#include "lintel/ErrorUtils.h"
#include "lintel/ISession.h"
#include "lintel/LocaleText.h"
#include "lintel/Product.h"
#include "shell/RegisterImplementation.h"
#include "trellis/ActionManager.h"
#include "trellis/IApplicationCommands.h"
#include "trellis/CDialogObserver.h"
#include "trellis/IControlData.h"
#include "trellis/IDialogMgr.h"
#include "trellis/IWebLinkService.h"

using namespace greetpane;

namespace {

// One list for AutoAttach and AutoDetach, so that the two stay matched. Buttons made for the
// column of recent documents are attached by WelcomeDialogController when it makes or reuses them.
constexpr WidgetID kWatchedButtons[] = {0x1a505, 0x1a506, 0x1a517, 0x1a518, 0x1a519, 0x1a51a,
                                        0x1a542, 0x1a51c, 0x1a53f, 0x1a540, 0x1a541, kStartupToggle};

// The host's actions as the dialog performs them. The stand-in host's action
// manager answers an unknown action as disabled, so it knows every action.
class TrellisActions final : public ActionHost {
public:
    bool knowsAction(int) override { return true; }
    bool menuClaims(int actionId) override { return MenuManagerClaims(static_cast<std::uint32_t>(actionId)) != kFalse; }
    bool menuHolds(int actionId) override { return MenuManagerHolds(static_cast<std::uint32_t>(actionId)) != kFalse; }
    void menuPerform(int actionId) override { MenuManagerPerform(static_cast<std::uint32_t>(actionId), 1); }
    int updatedState(int actionId) override {
        return UpdateActionState(static_cast<std::uint32_t>(actionId), TSPoint{}, nullptr, nullptr);
    }
    void perform(int actionId) override { PerformEnabledAction(static_cast<std::uint32_t>(actionId), TSPoint{}, nullptr); }
};

// Runs the open-file command for openRecentDocument and passes its error codes on to the host's
// global error.
class HostDocumentOpener final : public DocumentOpener {
public:
    void setGlobalError(int code) override { TSSetGlobalErrorCode(ErrorCode{static_cast<std::uint32_t>(code)}); }
    void openFile(const std::wstring& path) override {
        const InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kOpenFileCmdBoss));
        const InterfacePtr<IOpenFileCmdData> data(command.get(), IOpenFileCmdData::kDefaultIID);
        if (!data) return;
        TSString file(path.c_str());
        // A path is user text, not a string key to be looked up.
        file.SetTranslatable(kFalse);
        data->Set(file, 2, 0, 0, 0);
        CmdUtils::ProcessCommand(command.get());
    }
};

std::wstring text(const TSString& string) { return string.GrabTString(); }

// The host's full locale text of its user-interface language ("enUS").
std::wstring fullLocaleText() { return LocaleToText(Product::GetLocale()).GrabTString(); }

}  // namespace

class WelcomeDialogObserver final : public CDialogObserver, private DialogServices {
public:
    using CDialogObserver::CDialogObserver;

    // Besides the buttons it listens on kDialogProtocol, without which Update would not hear the
    // dialog open and the animation area would not be set up.
    void AutoAttach() override {
        for (const WidgetID widget : kWatchedButtons) AttachToWidget(widget, ITriStateControlData::kDefaultIID);
        AttachToWidget(kInvalidWidgetID, kDialogProtocol);
    }
    void AutoDetach() override {
        for (const WidgetID widget : kWatchedButtons) DetachFromWidget(widget, ITriStateControlData::kDefaultIID);
        DetachFromWidget(kInvalidWidgetID, kDialogProtocol);
    }

    // Two broadcasts matter: the dialog's opening sets up the animation area, and a button turning
    // on is dispatched by its widget ID. Other messages, such as a button turning off, are
    // dropped, so one click acts once.
    void Update(MessageID change, ISubject* subject, TSIID protocol, void*) override {
        if (change == kDialogOpenedMessage && protocol == kDialogProtocol) {
            setUpDynamicArea();
            return;
        }
        if (change != kTurnedOnMessage || protocol != ITriStateControlData::kDefaultIID || !subject) return;
        const InterfacePtr<IControlView> view(subject, IControlView::kDefaultIID);
        if (!view) return;
        // dispatchButton calls back into the service methods below without passing the view, so
        // openRecent and flipStartup find the clicked button here. It is cleared afterwards
        // because the pointer is only borrowed from the local view.
        clicked_ = view.get();
        dispatchButton(view->GetWidgetID(), *this);
        clicked_ = nullptr;
    }

private:
    // Built at every opening, so a changed interface locale shows in the next one.
    void setUpDynamicArea() {
        // Leaves the area as it is when the widget or the utils cannot be had; otherwise builds
        // the URL, asks whether it can be reached, and plays what chooseDynamicArea picks.
        const InterfacePtr<IAnimationWidget> area(queryAnimationArea(Boss()));
        if (!area) return;
        const InterfacePtr<IWelcomeUtils> utils(static_cast<IWelcomeUtils*>(UtilsBoss::QueryUtils(kWelcomeUtilsIID)));
        if (!utils) return;
        const std::wstring url = buildDynamicAreaUrl(dynamicAreaTexts(), fullLocaleText());
        TSString address(url.c_str());
        address.SetTranslatable(kFalse);
        const bool online = utils->IsOnline(address) != kFalse;
        // The local fallback is searched for only when offline; online, an empty optional goes in
        // its place.
        playDynamicArea(*area.get(), chooseDynamicArea(online, url, online ? std::nullopt : findLocalShim()));
    }

    void performHostAction(int actionId) override {
        TrellisActions actions;
        // Qualified, since the plain name would find this member and not the free function.
        greetpane::performHostAction(actionId, actions);
    }

    void openRecent(int) override {
        // The index goes unread: the controller put the full path in the button's label data, and
        // that path is what gets opened.
        const InterfacePtr<IWelcomeButtonLabelData> label(clicked_, IWelcomeButtonLabelData::kDefaultIID);
        if (!label) return;
        HostDocumentOpener opener;
        openRecentDocument(text(label->GetPathText()), opener);
    }

    // Both keys are translated before use, because the free showHelpPage takes the texts; when it
    // reports failure, the user gets a warning.
    void showHelpPage(const wchar_t* pageKey) override {
        TSString page(pageKey);
        page.Translate();
        TSString product(L"kTSWProductIDKey");
        product.Translate();
        if (!greetpane::showHelpPage(text(product), fullLocaleText(), text(page)))
            CAlert::WarningAlert(TSString(L"kTSWTutorialsAccessErrorKey"));
    }

    void openWebLink(const wchar_t* urlKey) override {
        const InterfacePtr<IWebLinkService> links(GetExecutionContextSession(), IWebLinkService::kDefaultIID);
        if (!links) return;
        TSString url(urlKey);
        // The key is swapped for its text in the interface's language, so each language can have
        // its own address.
        url.Translate();
        links->OpenURL(url);
    }

    void flipStartup() override {
        const InterfacePtr<IWelcomeUtils> utils(static_cast<IWelcomeUtils*>(UtilsBoss::QueryUtils(kWelcomeUtilsIID)));
        if (!utils) return;
        // Read before the flip, so that its opposite picks the art: a preference that was on gives
        // toggleArt(false).
        const bool wasShown = utils->GetShowAtStartup() != kFalse;
        if (WelcomeState* state = utils->GetWelcomeState()) state->flipShowAtStartup();
        const InterfacePtr<IWelcomeButtonFileData> art(clicked_, IWelcomeButtonFileData::kDefaultIID);
        if (art) art->SetIconID(toggleArt(!wasShown));
        if (clicked_) clicked_->Invalidate();
    }

    // Borrowed, not owned; null except while dispatchButton runs.
    IControlView* clicked_ = nullptr;
};

REGISTER_IMPLEMENTATION(WelcomeDialogObserver, 0x1A506, false);
