#pragma once

#include "tsmodule/TS65State.h"

class TS65Support;

// Yields the table-of-contents style list: empty, or the one style with an
// entry per paragraph style marked for the table of contents, its identifier
// kept in the support for the story that holds the table.
class TS65TOCStyleListState : public TS65State {
public:
    ~TS65TOCStyleListState() override;
    // Takes a use of the support.
    void Init() override;
    Element* CreateElement() override;

private:
    TS65Support* fSupport = nullptr;
};
