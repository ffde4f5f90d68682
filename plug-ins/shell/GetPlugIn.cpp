// The host-facing export, at ordinal 1 (PlugIn.def).
#include "shell/PlugIn.h"

extern "C" IPlugIn* GetPlugIn() { return plugin_shell::PlugInObject(); }
