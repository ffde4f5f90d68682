#pragma once

#include "lintel/InterfacePtr.h"
#include "lintel/SessionPreferences.h"
#include "vividoc_settings/IPageTransitionList.h"

namespace vividoc {

// The session's list of kinds; null when the workspace has none.
inline InterfacePtr<IPageTransitionList> sessionTransitionList() {
    return InterfacePtr<IPageTransitionList>(QuerySessionPreferences<IPageTransitionList>());
}

// The index of the kind of that class in the session's list; -1 when none.
inline std::int32_t findTransitionIndex(ClassID transition) {
    std::int32_t index = -1;
    if (auto list = sessionTransitionList()) list->FindTransitionIndex(transition, index);
    return index;
}

// The kind of that class from the session's list, counted; null when none.
inline InterfacePtr<IPageTransition> queryTransitionKind(ClassID transition) {
    auto list = sessionTransitionList();
    const std::int32_t index = findTransitionIndex(transition);
    if (!list || index < 0) return {};
    return InterfacePtr<IPageTransition>(list->QueryNthTransition(index));
}

// Direction 0 always; another only when the kind offers it.
inline bool isDirectionSupported(ClassID transition, std::int32_t direction) {
    if (direction == 0) return true;
    auto kind = queryTransitionKind(transition);
    if (!kind) return false;
    for (std::int32_t at = 0; at < kind->GetDirectionCount(); ++at) {
        if (kind->GetNthDirection(at) == direction) return true;
    }
    return false;
}

}  // namespace vividoc
