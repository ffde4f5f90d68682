#include "FSContext.h"

#include "brkfs/TableHandle.h"

FSContext::~FSContext() {
    // Handles still out after a fatal read are freed, never checked in.
    for (brkfs::TableHandle* handle : handles) {
        handle->check = 0;
        delete handle;
    }
    delete spec;
}
