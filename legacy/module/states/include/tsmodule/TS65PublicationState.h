#pragma once

#include "tsmodule/TS65State.h"

class FSINTF;
class TS65Support;

// The root of the walk: reads the publication record into the support object.
class TS65PublicationState : public TS65State {
public:
    TS65PublicationState() = default;
    ~TS65PublicationState() override;

    Element* CreateElement() override;
    TS65State* NextChildState() override;
    void Init() override;

private:
    TS65Support* fSupport = nullptr;
    FSINTF* fFile = nullptr;
    uint16_t fChildCounter = 0;
};
