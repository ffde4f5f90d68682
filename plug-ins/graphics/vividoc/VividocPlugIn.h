#pragma once

#include "shell/PlugIn.h"

// A plug-in that talks to the host's graphics manager through the binding
// scheme: it starts its binding client with the host's acquire callback at
// start-up and stops it at shut-down.
class KestrumClientPlugIn : public PlugIn {
public:
    bool16 StartUp(std::uint32_t hostArgument) override;
    bool16 ShutDown() override;
};

// Vividoc's plug-in object: its binding client first, then Vantry, which is
// started with the same callback and stopped after the client.
class VividocPlugIn : public KestrumClientPlugIn {
public:
    bool16 StartUp(std::uint32_t hostArgument) override;
    bool16 ShutDown() override;
};
