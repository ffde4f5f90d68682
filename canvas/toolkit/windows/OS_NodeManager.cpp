/*
 * Equips the node manager for Windows: resources come from the toolkit's module, and MakeToolTip
 * makes the tool tips.
 */
#include "canvas_windows/OS_NodeManager.h"

#include "canvas_utility/OS_ResourceManager.h"
#include "canvas_windows/OS_ToolTip_WIN.h"
#include "canvas_windows/WindowClass.h"

namespace zelui::ui {

OS_NodeManager::OS_NodeManager() {
    SetResourceManager(std::make_unique<zelui::utility::OS_ResourceManager>(ToolkitModule()));
    ToolTips().SetMakeToolTip(MakeToolTip);
}

}  // namespace zelui::ui
