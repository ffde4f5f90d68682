#pragma once

namespace tscompound {

// The body of a procedure that callers reach through a C interface (the file
// manager's table, an exported function): an exception must not cross into a
// caller that knows nothing of C++, so any that the body lets go (memory the
// process cannot give, above all) answers `failure` instead.
template <typename Result, typename Body>
Result guardedEntry(Result failure, Body&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return failure;
    }
}

}  // namespace tscompound
