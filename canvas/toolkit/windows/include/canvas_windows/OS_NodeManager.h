#pragma once

#include "canvas_nodes/UI_Node.h"
#include "canvas_nodes/UI_NodeManager.h"

namespace zelui::ui {

// The node manager of the Win32 toolkit: the module's resources and cursors, and
// tool tips as Win32 tool-tip windows.
class OS_NodeManager : public UI_NodeManager {
public:
    OS_NodeManager();
};

}  // namespace zelui::ui
