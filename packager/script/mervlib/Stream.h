/*
 * Gives streams a common base that brings in reference counting.
 */
#pragma once

#include "RefCountedObject.h"

namespace mervlib {

class Stream : public RefCountedObject {};

}  // namespace mervlib
