#pragma once

#include <cstdint>

namespace vintrel_private {

// Base of the objects that handles share. The count is plain: one thread at a
// time uses a database and all the handles that share it.
class RefCountObj {
public:
    virtual ~RefCountObj() = default;

    std::int32_t refCount = 0;
};

}  // namespace vintrel_private
