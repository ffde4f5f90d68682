// The action manager: an action's component, made from the class its actions
// resource names, gives the action's state and performs it; and the menu
// manager, which shows a menu by taking the answer a test queued.
#include "trellis/ActionManager.h"

#include "GuardedCall.h"
#include "lintel/CreateObject.h"
#include "lintel/IDataBase.h"
#include "lintel/ISelection.h"
#include "lintel/InterfacePtr.h"
#include "lintel/Menus.h"
#include "trellis/IActionComponent.h"
#include "trellis/inspect/Menus.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace trellis {
namespace {

// The front document and view as the layout utilities give them when the
// action runs.
class ActiveContext final : public IActiveContext {
public:
    // Looks up the front view and document once, so a component sees the same pair for as long as
    // this context lives. Without layout utilities both stay null and the getters answer null.
    ActiveContext() {
        const InterfacePtr<ILayoutUtils> layout(
            static_cast<ILayoutUtils*>(UtilsBoss::QueryUtils(ILayoutUtils::kDefaultIID)));
        if (!layout) return;
        view_ = InterfacePtr<ITSUnknown>(layout->QueryFrontView());
        document_ = InterfacePtr<ITSUnknown>(layout->QueryFrontDocument());
    }
    IDataBase* GetContextDocument() override { return document_ ? GetDataBase(document_.get()) : nullptr; }
    ITSUnknown* GetContextView() override { return view_.get(); }

private:
    InterfacePtr<ITSUnknown> view_;
    InterfacePtr<ITSUnknown> document_;
};

// The list a component fills in during UpdateActionStates. An index outside the entries reads as
// action 0 or a disabled state, and writing to it does nothing.
class ActionStateList final : public IActionStateList {
public:
    struct Entry {
        std::uint32_t action = 0;
        std::int16_t state = kActionDisabled;
        TSString name;
    };
    explicit ActionStateList(std::vector<Entry> entries) : entries_(std::move(entries)) {}

    std::int32_t Length() const override { return static_cast<std::int32_t>(entries_.size()); }
    std::uint32_t GetNthAction(std::int32_t n) const override { return valid(n) ? entries_[n].action : 0; }
    std::int16_t GetNthActionState(std::int32_t n) const override {
        return valid(n) ? entries_[n].state : kActionDisabled;
    }
    void SetNthActionState(std::int32_t n, std::int16_t state) override {
        if (valid(n)) entries_[n].state = state;
    }
    void SetNthActionName(std::int32_t n, const TSString& name) override {
        if (valid(n)) entries_[n].name = name;
    }
    // Unlike the calls above, this does not check its index; updateState asks only for entry 0 of
    // a list it made with one entry.
    const Entry& at(std::size_t n) const { return entries_[n]; }

private:
    bool valid(std::int32_t n) const { return n >= 0 && static_cast<std::size_t>(n) < entries_.size(); }
    std::vector<Entry> entries_;
};

// The component that performs the action, counted; null for an action no
// loaded plug-in registers or whose class makes no component.
IActionComponent* queryComponent(std::uint32_t action) {
    ActionRegistration registration;
    if (!FindActionRegistration(action, &registration)) return nullptr;
    return static_cast<IActionComponent*>(CreateObject(registration.component, IActionComponent::kDefaultIID));
}

struct Update {
    std::int16_t state = kActionDisabled;
    TSString name;
};

// Asks the component about one action. The entry starts out disabled and with the action's
// registered name, so a component that leaves it alone gives exactly that, and an action without a
// component is disabled too.
Update updateState(std::uint32_t action, IActiveContext& context, const TSPoint& mouse, IControlView* widget) {
    Update update{kActionDisabled, ActionName(action)};
    InterfacePtr<IActionComponent> component(queryComponent(action));
    if (!component) return update;
    ActionStateList list({{action, kActionDisabled, update.name}});
    // The result is not used: whatever the entry holds after the call is the answer.
    guardedCall("the action states of an action component", false, [&] {
        component->UpdateActionStates(&context, &list, mouse, widget);
        return true;
    });
    update.state = list.at(0).state;
    update.name = list.at(0).name;
    // Translated only now, because the component may have put another name in the entry.
    update.name.Translate();
    return update;
}

// Asks for the state anew before performing, so an action cannot run on an enabled state that has
// since gone. One context serves both steps.
bool performIfEnabled(std::uint32_t action, const TSPoint& mouse, IControlView* widget) {
    ActiveContext context;
    // Tested as a bit, because an enabled action can also carry the checked bit.
    if (!(updateState(action, context, mouse, widget).state & kActionEnabled)) return false;
    // The component used for the state was let go when updateState returned, so one is queried
    // again.
    InterfacePtr<IActionComponent> component(queryComponent(action));
    if (!component) return false;
    return guardedCall("an action component's action", false, [&] {
        component->PerformAction(&context, action, mouse, widget);
        return true;
    });
}

// Answers wait here in the order they were queued, and ShowMenu takes one from the front for each
// menu it shows.
std::deque<std::uint32_t>& menuAnswers() {
    static std::deque<std::uint32_t> answers;
    return answers;
}

std::vector<std::string>& shownMenus() {
    static std::vector<std::string> shown;
    return shown;
}

// The actions the menu manager claims, each with whether it holds it back,
// and what it performed.
std::map<std::uint32_t, bool>& menuClaims() {
    static std::map<std::uint32_t, bool> claims;
    return claims;
}

std::vector<std::pair<std::uint32_t, std::int32_t>>& menuPerformed() {
    static std::vector<std::pair<std::uint32_t, std::int32_t>> performed;
    return performed;
}

bool16& altHeld() {
    static bool16 held = kFalse;
    return held;
}

// Whether the menu offers the action as one of its entries.
bool menuOffers(const char* menuPath, std::uint32_t action) {
    const std::int32_t count = MenuEntryCount(menuPath);
    for (std::int32_t i = 0; i < count; ++i) {
        MenuEntryRecord entry;
        // The kind is compared as well, so an entry of another kind never counts as offering the
        // action, whatever its action field holds.
        if (MenuEntryAt(menuPath, i, &entry) && entry.kind == kMenuAction && entry.action == action) return true;
    }
    return false;
}

}  // namespace
}  // namespace trellis

std::int16_t UpdateActionState(std::uint32_t action, const TSPoint& mouse, IControlView* widget, TSString* name) {
    trellis::ActiveContext context;
    const trellis::Update update = trellis::updateState(action, context, mouse, widget);
    // The name is optional; a caller that wants only the state passes null.
    if (name) *name = update.name;
    return update.state;
}

bool16 PerformEnabledAction(std::uint32_t action, const TSPoint& mouse, IControlView* widget) {
    return trellis::performIfEnabled(action, mouse, widget) ? kTrue : kFalse;
}

// Gives the action that ran, or 0 when none did. Callers cannot tell from 0 whether the menu was
// dismissed, had no answer, or was answered with an action it does not offer or that is disabled.
std::uint32_t ShowMenu(const char* menuPath, const TSPoint& where, IControlView* widget) {
    if (!menuPath) return 0;
    // Recorded before the queue is looked at, so a menu that gets no answer still counts as shown.
    trellis::shownMenus().emplace_back(menuPath);
    auto& answers = trellis::menuAnswers();
    if (answers.empty()) return 0;
    const std::uint32_t chosen = answers.front();
    // Taken off even if it is refused below, so it cannot answer the next menu. With the queue
    // holding a disabled action and then an enabled one, the first menu gives 0 and the second, if
    // it offers the other, performs it.
    answers.pop_front();
    // A disabled entry cannot be chosen: the menu closes without an action.
    if (chosen == 0 || !trellis::menuOffers(menuPath, chosen)) return 0;
    return trellis::performIfEnabled(chosen, where, widget) ? chosen : 0;
}

bool16 IsOptionAltKeyPressed() { return trellis::altHeld(); }

bool16 MenuManagerClaims(std::uint32_t action) { return trellis::menuClaims().contains(action) ? kTrue : kFalse; }

bool16 MenuManagerHolds(std::uint32_t action) {
    const auto found = trellis::menuClaims().find(action);
    // An action nobody claimed is not held either.
    return found != trellis::menuClaims().end() && found->second ? kTrue : kFalse;
}

// Only notes the action and its value; no component is called and no claim is checked.
void MenuManagerPerform(std::uint32_t action, std::int32_t value) {
    trellis::menuPerformed().emplace_back(action, value);
}

// Claiming an action again replaces its held flag.
void TrellisClaimMenuAction(std::uint32_t action, std::int16_t held) { trellis::menuClaims()[action] = held != 0; }
void TrellisClearMenuClaims() {
    trellis::menuClaims().clear();
    trellis::menuPerformed().clear();
}
std::int32_t TrellisMenuPerformedCount() { return static_cast<std::int32_t>(trellis::menuPerformed().size()); }
// Answers 0 for an index out of range and leaves both outputs as they were; either pointer may be
// null.
std::int16_t TrellisMenuPerformedAt(std::int32_t index, std::uint32_t* action, std::int32_t* value) {
    const auto& performed = trellis::menuPerformed();
    if (index < 0 || static_cast<std::size_t>(index) >= performed.size()) return 0;
    if (action) *action = performed[static_cast<std::size_t>(index)].first;
    if (value) *value = performed[static_cast<std::size_t>(index)].second;
    return 1;
}

void TrellisQueueMenuAnswer(std::uint32_t action) { trellis::menuAnswers().push_back(action); }
// Lets a test see whether a menu used up its answer.
std::int32_t TrellisPendingMenuAnswers() { return static_cast<std::int32_t>(trellis::menuAnswers().size()); }
void TrellisClearMenuAnswers() { trellis::menuAnswers().clear(); }
std::int32_t TrellisShownMenuCount() { return static_cast<std::int32_t>(trellis::shownMenus().size()); }
const char* TrellisShownMenuAt(std::int32_t index) {
    const auto& shown = trellis::shownMenus();
    // The pointer leads into the stored string, so copy the text before another menu is shown or
    // the list is cleared.
    return index >= 0 && static_cast<std::size_t>(index) < shown.size() ? shown[index].c_str() : "";
}
void TrellisClearShownMenus() { trellis::shownMenus().clear(); }
void TrellisSetAltKey(std::int16_t held) { trellis::altHeld() = held ? kTrue : kFalse; }
