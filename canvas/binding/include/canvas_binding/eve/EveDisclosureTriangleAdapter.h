#pragma once

#include "canvas_binding/eve/EvePictureToggleAdapter.h"

namespace zeladameve {

// A disclosure triangle: its on value while open, nothing while closed.
class UI_EveDisclosureTriangleAdapter : public UI_EvePictureToggleAdapter {
public:
    UI_EveDisclosureTriangleAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                                    const WidgetNode& parent);
};

}  // namespace zeladameve
