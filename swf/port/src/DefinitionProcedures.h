// The procedures every character interface shares: a new placed instance of
// the character, and the opening and closing of its definition.
#pragma once

#include "vantryport/ModelProcedures.h"

namespace vantry {

template <typename Impl>
struct DefinitionProcedures {
    static KIVContainer KIV_CALL NewObject(KIVContainer character) {
        return WithModel<Impl>(character, KIVContainer(nullptr), [](typename Impl::Model& model) {
            return VantryObjectKIVImpl::Wrap(model.NewObject());
        });
    }
    static void KIV_CALL BeginDefinition(KIVContainer character) {
        WithModel<Impl>(character, [](typename Impl::Model& model) { model.BeginDefinition(); });
    }
    // True when the definition is closed afterwards: a character that could not be built (a
    // button without an up state, a clip never opened) stays as it was.
    static KIVUInt8 KIV_CALL EndDefinition(KIVContainer character) {
        return WithModel<Impl>(character, KIVUInt8(0), [](typename Impl::Model& model) {
            model.EndDefinition();
            return KIVUInt8(model.state == swf::SwfDefinition::Closed ? 1 : 0);
        });
    }
};

}  // namespace vantry
