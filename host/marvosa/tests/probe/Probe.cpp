// A reader module has windows.h in force before the framework's headers, which
// must hold up after it (its GetObject macro meets a getter of the same name).
// clang-format off
#include <windows.h>

#include "Probe.h"
#include "marvosa/MVG.h"
#include "marvosa/ValueUtil.h"
// clang-format on

#include <new>

namespace {

class ProbeColor : public MVGColor, public Element {
public:
    ProbeColor() : Element(kElementType) {}
    Value* GetName() override { return ValueUtil::CreateValueString(CMVString("Probe", 0)); }
    Value* GetTint() override { throw ProbeError(7); }
};

class ProbeColorList : public MVGColorList {};

}  // namespace

Element* makeProbeColor() { return new ProbeColor; }

Element* makeProbeColorOrNull() { return new (std::nothrow) ProbeColor; }

Element* makeProbeColorList() { return new ProbeColorList; }
