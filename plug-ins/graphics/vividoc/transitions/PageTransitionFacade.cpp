// Page transitions of spreads and the session's kinds, for other code in one call.
#include "TransitionKindLookup.h"
#include "lintel/CmdUtils.h"
#include "lintel/IDocument.h"
#include "shell/RegisterImplementation.h"
#include "vividoc_settings/IPageTransitionFacade.h"
#include "vividoc_settings/IPageTransitionInfo.h"
#include "vividoc_settings/ISetPageTransitionCmdData.h"

#include <vector>

namespace {

// One spread's setting, compared as a whole. The initial values are also what a spread without
// transition info reports.
struct Triple {
    ClassID transition = kInvalidClass;
    std::int32_t direction = 0;
    std::int32_t speed = vividoc::kMediumSpeed;
    bool operator==(const Triple&) const = default;
};

// The list itself, or every spread of its document when it is empty.
std::vector<UID> spreadsOf(const UIDList& list) {
    // A list that names spreads is taken as it is, duplicates included; only an empty one widens
    // to the whole document.
    if (!list.IsEmpty()) return {list.items, list.items + list.Length()};
    std::vector<UID> spreads;
    if (!list.database) return spreads;
    // The document interface is asked of the database's root object, which is why a list with a
    // database but no items is enough to reach the spreads.
    InterfacePtr<IDocument> document(
        static_cast<IDocument*>(list.database->Instantiate(list.database->GetRootUID(), kDocumentIID)));
    if (!document) return spreads;
    for (std::int32_t at = 0; at < document->GetSpreadCount(); ++at)
        spreads.push_back(document->GetNthSpreadUID(at));
    return spreads;
}

// Null both without a database and when the spread does not give the interface, so every caller
// tests the result before using it.
InterfacePtr<IPageTransitionInfo> infoOf(const UIDRef& spread) {
    return InterfacePtr<IPageTransitionInfo>(
        spread.database ? static_cast<IPageTransitionInfo*>(
                              spread.database->Instantiate(spread.uid, vividoc::kPageTransitionInfoIID))
                        : nullptr);
}

}  // namespace

class PageTransitionFacade final : public CTSUnknown<Facade::IPageTransitionFacade> {
public:
    using CTSUnknown::CTSUnknown;

    bool HasPageTransition(const UIDRef& spread) override {
        auto info = infoOf(spread);
        // A spread without transition info counts the same as one whose class is kInvalidClass:
        // neither has a transition.
        return info && info->GetTransitionClass() != kInvalidClass;
    }

    bool AnyHasPageTransition(const UIDList& spreads) override {
        // An empty list asks about the whole document. The search stops at the first spread with a
        // transition.
        for (const UID spread : spreadsOf(spreads)) {
            if (HasPageTransition({spreads.database, spread})) return true;
        }
        return false;
    }

    // Each output pointer may be null and is then skipped. The outputs are written even on
    // failure, with kInvalidClass, direction 0 and medium speed, and tripleOf relies on that.
    ErrorCode GetPageTransition(const UIDRef& spread, ClassID* transition, std::int32_t* direction,
                                std::int32_t* speed) override {
        Triple triple;
        auto info = infoOf(spread);
        // The order follows Triple's fields: class, direction, speed. The last two are both 32-bit
        // integers, so swapping them would still compile.
        if (info) triple = {info->GetTransitionClass(), info->GetDirection(), info->GetSpeed()};
        if (transition) *transition = triple.transition;
        if (direction) *direction = triple.direction;
        if (speed) *speed = triple.speed;
        return info ? kSuccess : kFailure;
    }

    // Takes the list literally: an empty one is not widened to the document here, as
    // SetPageTransitionOfSpreads does. The change goes through a command, and the result of
    // processing it is the result of the call.
    ErrorCode SetPageTransition(const UIDList& spreads, ClassID transition, std::int32_t direction,
                                std::int32_t speed) override {
        InterfacePtr<ICommand> command(CmdUtils::CreateCommand(vividoc::kSetPageTransitionCmdBoss));
        InterfacePtr<ISetPageTransitionCmdData> data(command.get(), UseDefaultIID());
        if (!data) return kFailure;
        // The values, the items and the target database must all be on the command before
        // ProcessCommand runs it.
        data->Set(transition, direction, speed);
        command->SetItemList(spreads.items, spreads.Length());
        command->SetTarget(spreads.database);
        return CmdUtils::ProcessCommand(command.get());
    }

    // True when all the spreads agree on class, direction and speed, not on the class alone.
    // `transition` receives the first spread's class even when the answer is false: two spreads of
    // one class with directions 1 and 2 give false and that class. With no spreads the answer is
    // true and kInvalidClass.
    bool GetCommonPageTransition(const UIDList& spreads, ClassID& transition) override {
        const std::vector<UID> all = spreadsOf(spreads);
        transition = kInvalidClass;
        if (all.empty()) return true;
        const Triple first = tripleOf({spreads.database, all.front()});
        transition = first.transition;
        for (std::size_t at = 1; at < all.size(); ++at) {
            if (tripleOf({spreads.database, all[at]}) != first) return false;
        }
        return true;
    }

    ErrorCode SetPageTransitionOfSpreads(const UIDList& spreads, ClassID transition, std::int32_t direction,
                                         std::int32_t speed) override {
        const std::vector<UID> all = spreadsOf(spreads);
        // The list points into `all`, which therefore has to stay alive until SetPageTransition
        // returns. Its database is the caller's, since the UIDs mean nothing without it.
        return SetPageTransition({spreads.database, all.data(), static_cast<std::int32_t>(all.size())},
                                 transition, direction, speed);
    }

    std::int32_t GetPageTransitionCount() override {
        auto list = vividoc::sessionTransitionList();
        // Without a session list the count is 0, so loops bounded by it, such as the search by
        // name, simply find nothing.
        return list ? list->GetCount() : 0;
    }

    ClassID GetNthPageTransitionClass(std::int32_t index) override {
        ClassID transition = kInvalidClass;
        // The class is preset because without a session list nothing else would write it.
        if (auto list = vividoc::sessionTransitionList()) list->GetNthTransitionClass(index, transition);
        return transition;
    }

    TSString GetNthPageTransitionName(std::int32_t index, bool16 translate) override {
        InterfacePtr<IPageTransition> kind(QueryNthPageTransition(index));
        return kind ? kind->GetName(translate) : TSString();
    }

    IPageTransition* QueryNthPageTransition(std::int32_t index) override {
        auto list = vividoc::sessionTransitionList();
        return list ? list->QueryNthTransition(index) : nullptr;
    }

    IPageTransition* QueryPageTransition(ClassID transition) override {
        // forget() gives up the smart pointer's hold, so the reference passes to the caller, who
        // has to release it.
        return vividoc::queryTransitionKind(transition).forget();
    }

    // Compares names in the form `translate` selects, so the flag must match the form `name` is
    // in. The first match in list order wins when two kinds share a name; -1 means none. Every
    // step looks the kind up again, so the cost grows with the list.
    std::int32_t FindPageTransitionIndexByName(const TSString& name, bool16 translate) override {
        const std::int32_t count = GetPageTransitionCount();
        for (std::int32_t at = 0; at < count; ++at) {
            if (GetNthPageTransitionName(at, translate) == name) return at;
        }
        return -1;
    }

    std::int32_t FindPageTransitionIndex(ClassID transition) override {
        return vividoc::findTransitionIndex(transition);
    }

    ClassID FindPageTransitionClassByName(const TSString& name, bool16 translate) override {
        return GetNthPageTransitionClass(FindPageTransitionIndexByName(name, translate));
    }

    TSString GetPageTransitionName(ClassID transition, bool16 translate) override {
        InterfacePtr<IPageTransition> kind(QueryPageTransition(transition));
        // A class with no kind in the session gives an empty name rather than an error.
        return kind ? kind->GetName(translate) : TSString();
    }

    bool IsDirectionSupported(ClassID transition, std::int32_t direction) override {
        return vividoc::isDirectionSupported(transition, direction);
    }

private:
    // The error code can be dropped because the outputs are filled in on failure as well. A spread
    // without transition info therefore equals one that stores kInvalidClass, direction 0 and
    // medium speed, and the two count as agreeing in GetCommonPageTransition.
    Triple tripleOf(const UIDRef& spread) {
        Triple triple;
        GetPageTransition(spread, &triple.transition, &triple.direction, &triple.speed);
        return triple;
    }
};

REGISTER_IMPLEMENTATION(PageTransitionFacade, 0x2050D, false);
