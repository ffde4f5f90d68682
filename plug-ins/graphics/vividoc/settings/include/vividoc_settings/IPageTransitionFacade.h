/*
 * Lets callers read and set the transitions of spreads and look up the session's kinds by index,
 * class or name. The class ID links the two halves: a name picked by the user becomes a class
 * through FindPageTransitionClassByName, and that class goes to the setters with a direction and a
 * speed.
 */
#pragma once

#include "lintel/UIDList.h"
#include "vividoc_settings/IPageTransition.h"

namespace Facade {

// Page transitions of spreads, and the kinds of the session. "The spreads of
// a list" is the list itself, or every spread of its document when it is empty.
class IPageTransitionFacade : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = vividoc::kPageTransitionFacadeIID;

    virtual bool HasPageTransition(const UIDRef& spread) = 0;
    virtual bool AnyHasPageTransition(const UIDList& spreads) = 0;
    // Takes one spread, while the setters take a list.
    virtual ErrorCode GetPageTransition(const UIDRef& spread, ClassID* transition, std::int32_t* direction,
                                        std::int32_t* speed) = 0;
    // Speed is a duration, so a larger number is slower: 20 is a third of a second, 60 a full
    // second.
    virtual ErrorCode SetPageTransition(const UIDList& spreads, ClassID transition, std::int32_t direction,
                                        std::int32_t speed) = 0;
    // Hands back the class alone; direction and speed have to be read spread by spread with
    // GetPageTransition.
    virtual bool GetCommonPageTransition(const UIDList& spreads, ClassID& transition) = 0;
    virtual ErrorCode SetPageTransitionOfSpreads(const UIDList& spreads, ClassID transition,
                                                 std::int32_t direction, std::int32_t speed) = 0;
    virtual std::int32_t GetPageTransitionCount() = 0;
    virtual ClassID GetNthPageTransitionClass(std::int32_t index) = 0;
    virtual TSString GetNthPageTransitionName(std::int32_t index, bool16 translate) = 0;
    virtual IPageTransition* QueryNthPageTransition(std::int32_t index) = 0;
    virtual IPageTransition* QueryPageTransition(ClassID transition) = 0;
    // The translate flag has to match the one the name was obtained with, or a translated name
    // would be compared with an untranslated one.
    virtual std::int32_t FindPageTransitionIndexByName(const TSString& name, bool16 translate) = 0;
    virtual std::int32_t FindPageTransitionIndex(ClassID transition) = 0;
    virtual ClassID FindPageTransitionClassByName(const TSString& name, bool16 translate) = 0;
    virtual TSString GetPageTransitionName(ClassID transition, bool16 translate) = 0;
    virtual bool IsDirectionSupported(ClassID transition, std::int32_t direction) = 0;

protected:
    ~IPageTransitionFacade() = default;
};

}  // namespace Facade
