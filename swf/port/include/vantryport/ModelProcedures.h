// What the movie-model procedures share: finding the model behind a handle,
// holding the caller's atoms and buffers while they run, and the rows they
// are registered under. These procedures have no handler: a failure leaves
// them to the caller, and a first handle that holds no object of their kind
// makes them do nothing.
#pragma once

#include "kivclient/KIV_T_MT.h"
#include "vantryport/ErrorInterfaces.h"
#include "vantryport/InjectedFailures.h"
#include "vantryport/SWFClassKIVImpl.h"

#include <string_view>

namespace vantry {

// The model behind a handle of the wrapper's kind, or null.
template <typename Impl>
typename Impl::Model* ModelOf(KIVContainer handle) {
    Impl* wrapper = Impl::Unwrap(handle);
    return wrapper ? wrapper->model() : nullptr;
}

// Runs body(model) for the model behind the handle; answers missing when there is none.
template <typename Impl, typename Result, typename Body>
Result WithModel(KIVContainer handle, Result missing, Body body) {
    typename Impl::Model* model = ModelOf<Impl>(handle);
    if (model == nullptr) return missing;
    CountInjectableCall(InjectedCall::MovieModel);
    return body(*model);
}

// The same for procedures without a result.
template <typename Impl, typename Body>
void WithModel(KIVContainer handle, Body body) {
    if (typename Impl::Model* model = ModelOf<Impl>(handle)) {
        CountInjectableCall(InjectedCall::MovieModel);
        body(*model);
    }
}

// A reference of the procedure's own to the caller's atom while it runs; empty for null.
KIV_T_MT::KIVStringAtom HoldAtom(KIVAtom atom);
// The held atom's text, "" for an empty one.
std::string_view TextOf(const KIV_T_MT::KIVStringAtom& atom);

// The movie and character interfaces, each with its rows in registration order.
OfferedInterface AnimationInterface();
OfferedInterface FrameInterface();
OfferedInterface MovieClipInterface();
OfferedInterface VideoStreamInterface();
OfferedInterface ObjectInterface();
OfferedInterface ButtonInterface();
OfferedInterface EventSoundInterface();
OfferedInterface SoundObjectInterface();

}  // namespace vantry
