#pragma once

// The host's utilities and the active selection's suites, as tests ask for them.
#include "lintel/CreateObject.h"
#include "lintel/ISelection.h"
#include "lintel/InterfacePtr.h"

namespace harness {

template <class I>
InterfacePtr<I> QueryUtility() {
    return InterfacePtr<I>(static_cast<I*>(UtilsBoss::QueryUtils(I::kDefaultIID)));
}

// Empty when nothing live is selected or the selection has no such suite.
template <class I>
InterfacePtr<I> QuerySelectionSuite() {
    const auto selection = QueryUtility<ISelectionUtils>();
    return selection ? InterfacePtr<I>(static_cast<I*>(selection->QuerySuite(I::kDefaultIID)))
                     : InterfacePtr<I>();
}

}  // namespace harness
