// The port's one instantiation of the client's path segment buffer.
#include "vantryport/PathSegmentBuffer.h"

template class kivclient::PathSegmentBuffer<KIV_T_MT::Policy>;
