// The selection sample's extensions: they log each call the host makes, which
// tests read through the plug-in's export.
#include "lintel/CTSUnknown.h"
#include "lintel/ILayers.h"
#include "lintel/ISelectionExtension.h"
#include "shell/RegisterImplementation.h"

#include <cstdio>
#include <cstring>

namespace {

// A fixed buffer, not a string: the plug-in's heap is the host's Mortar, and a
// log that outlives one session would count against that session's blocks.
char told[2048];

void log(const char* text) {
    const std::size_t used = std::strlen(told);
    std::strncat(told, text, sizeof(told) - 1 - used);
}

template <char Tag>
class LoggingExtension : public CTSUnknown<ISelectionExtension> {
public:
    using CTSUnknown::CTSUnknown;

    void Startup() override { call("startup"); }
    void Shutdown() override { call("shutdown"); }
    void SelectionChanged() override { call("selection"); }
    void HandleChange(ClassID selectionClass, TSIID protocol, ClassID change, void*, IChangedSuites&) override {
        char text[64];
        std::snprintf(text, sizeof(text), "change 0x%X 0x%X", static_cast<unsigned>(protocol.Get()),
                      static_cast<unsigned>(change.Get()));
        call(selectionClass == kLayoutSuitesClass ? text : "change of another class");
    }

private:
    static void call(const char* what) {
        const char tag[] = {Tag, ':', '\0'};
        log(tag);
        log(what);
        log(" ");
    }
};

}  // namespace

class LayerListExtension final : public LoggingExtension<'L'> {
public:
    using LoggingExtension::LoggingExtension;
    std::int32_t CountProtocols() override { return 1; }
    TSIID GetNthProtocol(std::int32_t index) override { return index == 0 ? kLayerListIID : TSIID{}; }
};

class DeafExtension final : public LoggingExtension<'D'> {
public:
    using LoggingExtension::LoggingExtension;
    std::int32_t CountProtocols() override { return 0; }
    TSIID GetNthProtocol(std::int32_t) override { return TSIID{}; }
};

REGISTER_IMPLEMENTATION(LayerListExtension, 0xFE0602, false);
REGISTER_IMPLEMENTATION(DeafExtension, 0xFE0603, false);

extern "C" const char* SelectionSampleLog() { return told; }
