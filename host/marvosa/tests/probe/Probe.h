#pragma once

// A tiny reader-side DLL, built against the framework's public headers only, that
// proves the rules at the boundary from the outside.

#include "marvosa/MVElement.h"

#ifdef PROBE_BUILD
#define PROBE_API __declspec(dllexport)
#else
#define PROBE_API __declspec(dllimport)
#endif

// An exception class of the probe's own, thrown by one of its getters.
class PROBE_API ProbeError {
public:
    explicit ProbeError(int code) : code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};

// A colour element (a class deriving from MVGColor and Element) whose GetName
// answers "Probe" and whose GetTint throws ProbeError(7).
PROBE_API Element* makeProbeColor();
// The same through new (std::nothrow): null when the memory service fails.
PROBE_API Element* makeProbeColorOrNull();
// An element of a class deriving from MVGColorList.
PROBE_API Element* makeProbeColorList();
