#pragma once

#include "canvas_binding/eve/EvePictureToggleAdapter.h"

namespace zeladameve {

// A link button: its on value while linked, its off value while apart.
class UI_EveLinkButtonAdapter : public UI_EvePictureToggleAdapter {
public:
    UI_EveLinkButtonAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                            const WidgetNode& parent);
};

}  // namespace zeladameve
