/*
 * Disposes of an object when its last reference is released, unless it is marked never-delete.
 */
#include "canvas_core/RefCountedObject.h"

namespace zelcore::utility {

void RefCountedObject::Release() {
    --refCount_;
    if (refCount_ != 0 || dying_ || neverDelete_) return;
    // Set before Dispose, so that a reference taken and dropped in the destructor returns above
    // instead of deleting twice.
    dying_ = true;
    Dispose();
}

void RefCountedObject::Dispose() { delete this; }

}  // namespace zelcore::utility
