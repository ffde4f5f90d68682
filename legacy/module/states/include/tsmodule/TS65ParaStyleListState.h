#pragma once

#include "tsmodule/TS65TableListState.h"

#include <cstdint>

// Yields the paragraph style list: every style of the style table with the
// look it defines, registered by its position and its name, and the styles
// that go into the table of contents.
class TS65ParaStyleListState : public TS65TableListState {
public:
    void Init(uint16_t tid);
    Element* CreateElement() override;

private:
    // The style of one record with its five children, registered.
    Element* MakeStyle(const uint8_t* record, uint32_t rix);
};
