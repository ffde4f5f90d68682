// The plug-in object of a plug-in without a class of its own.
#include "shell/PlugIn.h"

PLUGIN_CLASS(PlugIn)
