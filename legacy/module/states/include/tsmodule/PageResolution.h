#pragma once

#include <cstdint>

class TS65Support;

// The regular page a drawing object lies on, by the object's RID: the element
// identifier of the page, or 0xFFFFFFFF when no page holds it or its page
// number falls outside the page list. Objects inside a text block's table are
// found through that table. A page's object table or the master page record
// that cannot be read raises the read failure.
uint32_t ResolvePageOfObject(TS65Support& support, uint32_t objectRID);
