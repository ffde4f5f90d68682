#pragma once

#include "canvas_adapters/PlainAdapters.h"

namespace zelui::ui {

// Picture buttons with a look of their own and nothing more to archive than the
// picture button's properties.
class UI_DisclosureTriangleButtonAdapter : public PlainWidgetAdapter {
public:
    explicit UI_DisclosureTriangleButtonAdapter(UI_NodeAdapterBase* pictureButtonAdapter);
};

class UI_LockButtonAdapter : public PlainWidgetAdapter {
public:
    explicit UI_LockButtonAdapter(UI_NodeAdapterBase* pictureButtonAdapter);
};

class UI_LinkButtonAdapter : public PlainWidgetAdapter {
public:
    explicit UI_LinkButtonAdapter(UI_NodeAdapterBase* pictureButtonAdapter);
};

class UI_PickWhipButtonAdapter : public PlainWidgetAdapter {
public:
    explicit UI_PickWhipButtonAdapter(UI_NodeAdapterBase* pictureButtonAdapter);
};

}  // namespace zelui::ui
