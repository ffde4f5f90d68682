#pragma once

namespace zelui::ui {

// Installs what the toolkit's windows need, once per process before the first
// window: the node manager, the toolkit's window classes, the error manager, the
// localizer and the XML parser factory. Each replaces one installed before. COM
// must be initialised on the calling thread.
void RegisterNativeToolkitWindows();
// Removes them again, with the action recorder: error manager, localizer, node
// manager, parser factory, recorder. The window classes stay registered.
void ShutdownNativeToolkitWindows();

}  // namespace zelui::ui
