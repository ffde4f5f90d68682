// The module's entry point: the framework loads the module and asks it for one
// reader, which it owns from then on.
#include "tsmodule/TessarineReader.h"

#include <new>

extern "C" MVReader* GetReader() { return new (std::nothrow) TessarineReader; }
