#pragma once

#include "tsmodule/TS65State.h"

class TS65Support;

// A state yielding one element over the support's publication record: holds
// the support from Init until it makes its element.
class TS65PublicationPartState : public TS65State {
public:
    ~TS65PublicationPartState() override;
    void Init() override;

protected:
    // The record, giving the support back; "Init() not called" before Init.
    const uint8_t* TakePublicationRecord();

private:
    TS65Support* fSupport = nullptr;
};

// Yields the publication's one section; no list element, no children.
class TS65SectionListState : public TS65PublicationPartState {
public:
    Element* CreateElement() override;
};

// Yields the view settings; no children.
class TS65ViewSettingsState : public TS65PublicationPartState {
public:
    Element* CreateElement() override;
};
