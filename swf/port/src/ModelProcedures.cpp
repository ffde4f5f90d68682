/*
 * Helpers for holding host atoms and viewing their text.
 */
#include "vantryport/ModelProcedures.h"

namespace vantry {

KIV_T_MT::KIVStringAtom HoldAtom(KIVAtom atom) {
    if (atom == nullptr) return {};
    auto* strings = KIV_T_MT::CoreTables::strings.get();
    if (strings == nullptr) KIV_T_MT::ThrowMissingInterface();
    // adopt takes over a reference, so one is added first and the caller keeps its own.
    strings->proc<kivclient::KIVStringRows::AddRef>()(atom);
    return KIV_T_MT::KIVStringAtom::adopt(atom);
}

std::string_view TextOf(const KIV_T_MT::KIVStringAtom& atom) {
    // The view points into the atom's text and must not outlive it.
    return atom.c_str() ? std::string_view(atom.c_str()) : std::string_view();
}

}  // namespace vantry
