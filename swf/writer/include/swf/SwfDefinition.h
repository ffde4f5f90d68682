#pragma once

#include <cstdint>

namespace swf {

// Something the movie's dictionary holds: opened, filled by its owner, then closed, and only on
// closing turned into definition tags.
class SwfDefinition {
public:
    enum State : int32_t { New = 0, Open = 1, Closed = 2 };

    virtual ~SwfDefinition() = default;
    // New becomes open; any other state stays.
    virtual void BeginDefinition();
    // Open becomes closed; any other state goes back to new. Concrete characters override it to
    // build their tags once, when open, and leave every other state alone.
    virtual void EndDefinition();

    State state = New;
};

}  // namespace swf
