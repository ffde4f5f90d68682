// The page transition of a spread as scripts see it: its type, direction and
// duration, changed only through the page-transition facade.
#include "lintel/CreateObject.h"
#include "lintel/IHierarchy.h"
#include "lintel/IScriptSpreadUtils.h"
#include "lintel/InterfacePtr.h"
#include "lintel/ScriptProviders.h"
#include "shell/RegisterImplementation.h"
#include "vividoc_scripting/ScriptEnumerations.h"
#include "vividoc_scripting/ScriptRequest.h"
#include "vividoc_settings/IPageTransitionFacade.h"

namespace vividoc {
namespace {

// The same 40 that the duration table lists as 'enMd'. It is the starting speed of a Transition
// and also what an unlisted duration enumerator is stored as.
constexpr std::int32_t kMediumDuration = 40;

template <class I>
InterfacePtr<I> utility() {
    return InterfacePtr<I>(static_cast<I*>(UtilsBoss::QueryUtils(I::kDefaultIID)));
}

// The three values the facade reads and writes together. An accessor copies the current set,
// alters the copy and sends it back whole, so the values it does not touch survive.
struct Transition {
    ClassID kind;
    std::int32_t direction = 0;
    std::int32_t speed = kMediumDuration;
};

ScriptData enumeration(ScriptID id) {
    ScriptData value;
    value.SetEnumeration(id);
    return value;
}

}  // namespace

// Serves three properties of a spread and leaves the rest to the base class. AccessProperty does
// the shared work: it finds the spread, reads its present transition and builds the closure that
// writes one back. The accessor for the property then supplies a read and a write closure to
// handleProperty.
class PageTransitionScriptProvider final : public CScriptProvider {
public:
    using CScriptProvider::CScriptProvider;

    ErrorCode AccessProperty(ScriptID property, IScriptEventData* data, IScript* parent) override {
        const bool type = property == MakeScriptID("PgTT");
        const bool direction = property == MakeScriptID("PgTD");
        const bool duration = property == MakeScriptID("PgTA");
        // This comes before the parent is looked at, so a property of the base class does not need
        // the parent to be a spread.
        if (!type && !direction && !duration) return CScriptProvider::AccessProperty(property, data, parent);

        const ScriptRequest request{property, data, parent};
        const InterfacePtr<ISpread> spreadOfParent(parent, UseDefaultIID());
        if (!spreadOfParent) return kFailure;
        IDataBase* database = GetDataBase(spreadOfParent.get());
        const UIDRef spread{database, database ? database->GetUID(spreadOfParent.get()) : kInvalidUID};
        const auto check = utility<IScriptSpreadUtils>();
        // The test stands ahead of the split between reading and writing, so a closed spread
        // refuses reads as well as writes.
        if (check && check->IsSpreadClosedToScripts(spread.database, spread.uid)) return request.refuse();

        const auto facade = utility<Facade::IPageTransitionFacade>();
        if (!facade) return kFailure;
        Transition current;
        // A write needs this read too, because the facade takes kind, direction and speed in a
        // single call.
        if (const ErrorCode error =
                facade->GetPageTransition(spread, &current.kind, &current.direction, &current.speed);
            error != kSuccess)
            return error;

        // The closure refers to the facade, the database and the UID held in this method's locals,
        // so it may be called only while AccessProperty is still running.
        const auto set = [&](const Transition& changed) {
            return facade->SetPageTransition({spread.database, &spread.uid, 1}, changed.kind, changed.direction,
                                             changed.speed);
        };
        if (type) return accessType(request, *facade.get(), current, set);
        if (direction) return accessDirection(request, *facade.get(), current, set);
        return accessDuration(request, current, set);
    }

private:
    template <class Set>
    static ErrorCode accessType(const ScriptRequest& request, Facade::IPageTransitionFacade& facade,
                                const Transition& current, Set set) {
        return handleProperty(
            request, [&] { return request.answer(enumeration(transitionTypeEnumerator(current.kind))); },
            [&](const ScriptData& value) {
                ScriptID id;
                if (value.GetEnumeration(&id) != kSuccess) return request.refuse();
                Transition changed = current;
                // 'none' has no entry in the transition table, so it comes back as kInvalidClass.
                // Reading works the same way in reverse: a kind outside the table is shown as
                // 'none'.
                changed.kind = transitionKindOf(id);
                // Writing the kind already in force succeeds without calling the facade, and so
                // leaves the direction and speed alone.
                if (changed.kind == current.kind) return kSuccess;
                // A direction the new kind lacks gives way to the kind's own default.
                if (!facade.IsDirectionSupported(changed.kind, changed.direction)) {
                    // If no interface comes back for the new kind, the old direction is passed on
                    // unchanged.
                    const InterfacePtr<IPageTransition> kind(facade.QueryPageTransition(changed.kind));
                    if (kind) changed.direction = kind->GetDefaultDirection();
                }
                return set(changed);
            });
    }

    template <class Set>
    static ErrorCode accessDirection(const ScriptRequest& request, Facade::IPageTransitionFacade& facade,
                                     const Transition& current, Set set) {
        return handleProperty(
            request,
            [&] {
                // A stored direction outside the table still gets an answer, 'ptNA', so an odd
                // value does not make the read fail.
                const std::optional<ScriptID> id = enumeratorOf(kTransitionDirectionEnumeration, current.direction);
                return request.answer(enumeration(id.value_or(MakeScriptID("ptNA"))));
            },
            [&](const ScriptData& value) {
                ScriptID id;
                if (value.GetEnumeration(&id) != kSuccess) return request.refuse();
                Transition changed = current;
                // An enumerator the table lacks becomes 0, the value of 'ptNA', and must then pass
                // the support test like a listed one. For instance, 'ptLD' becomes 3.
                changed.direction = valueOf(kTransitionDirectionEnumeration, id).value_or(0);
                // Support is tested before equality, so even the direction already stored is
                // refused when the present kind does not support it. The kind itself does not
                // change here, hence current.kind.
                if (!facade.IsDirectionSupported(current.kind, changed.direction)) return request.refuse();
                if (changed.direction == current.direction) return kSuccess;
                return set(changed);
            });
    }

    template <class Set>
    static ErrorCode accessDuration(const ScriptRequest& request, const Transition& current, Set set) {
        return handleProperty(
            request,
            [&] {
                // The table is matched exactly and knows 20, 40 and 60. A stored speed of 30
                // therefore reads as 'enMd', and reading does not alter it.
                const std::optional<ScriptID> id = enumeratorOf(kTransitionDurationEnumeration, current.speed);
                return request.answer(enumeration(id.value_or(MakeScriptID("enMd"))));
            },
            [&](const ScriptData& value) {
                ScriptID id;
                if (value.GetEnumeration(&id) != kSuccess) return request.refuse();
                Transition changed = current;
                // An enumerator that is not a duration is taken as 40 rather than refused. Only a
                // value that is no enumeration at all was turned away above.
                changed.speed = valueOf(kTransitionDurationEnumeration, id).value_or(kMediumDuration);
                if (changed.speed == current.speed) return kSuccess;
                return set(changed);
            });
    }
};

}  // namespace vividoc

using vividoc::PageTransitionScriptProvider;
REGISTER_IMPLEMENTATION(PageTransitionScriptProvider, 0x20511, false);
