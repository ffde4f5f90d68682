/*
 * Answers questions about page transitions by wrapping the host's facade in two callbacks for the
 * document writer. One fetches a spread's transition, the other tells whether several spreads
 * share one. Each call obtains the facade afresh, and the callbacks keep only the database
 * pointer, which must outlive them.
 */
#include "vividoc_interactivity/EmbeddedData.h"

#include "lintel/CreateObject.h"
#include "lintel/InterfacePtr.h"
#include "vividoc_settings/IPageTransitionFacade.h"

namespace vividoc {

namespace {

InterfacePtr<Facade::IPageTransitionFacade> facade() {
    return InterfacePtr<Facade::IPageTransitionFacade>(static_cast<Facade::IPageTransitionFacade*>(
        UtilsBoss::QueryUtils(Facade::IPageTransitionFacade::kDefaultIID)));
}

}  // namespace

TransitionQueries HostTransitionQueries(IDataBase* database) {
    TransitionQueries queries;
    queries.of = [database](PageFrameMap::ItemId spread) -> std::optional<SpreadTransition> {
        const auto transitions = facade();
        SpreadTransition found;
        ClassID kind = kInvalidClass;
        // A missing facade and a failed lookup both end as nullopt, which writeSpread turns into a
        // zeroed transition.
        if (!transitions ||
            transitions->GetPageTransition({database, UID(spread)}, &kind, &found.direction, &found.speed) !=
                kSuccess)
            return std::nullopt;
        found.kind = kind.Get();
        return found;
    };
    // Without a database allSame stays unset; writeTransitions tests for that before calling it.
    if (!database) return queries;
    queries.allSame = [database](const std::vector<PageFrameMap::ItemId>& spreads) {
        const auto transitions = facade();
        if (!transitions || spreads.empty()) return false;
        std::vector<UID> uids(spreads.begin(), spreads.end());
        // Receives the shared kind, but only the yes or no is passed on; the writer then gets the
        // values by asking about the first spread.
        ClassID common = kInvalidClass;
        return transitions->GetCommonPageTransition(
            UIDList{database, uids.data(), static_cast<std::int32_t>(uids.size())}, common);
    };
    return queries;
}

}  // namespace vividoc
