// The shared-buffer reference of the multi-threaded client (KIV_T_MT::KIVSharedBufferRef).
#pragma once

#include "kivhandles/ClientHandles.h"
