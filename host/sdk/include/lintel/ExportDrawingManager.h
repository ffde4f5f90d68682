#pragma once

#include "kiv/kiv_types.h"
#include "lintel/IDataBase.h"
#include "lintel/LintelAPI.h"

// The drawing manager an exporting plug-in draws through: a page, or every
// page of a spread side by side, drawn into the port the plug-in's view holds
// with the view's matrix, as the host draws a page for export (its structure
// announced to the view's document context, its groups opened on the port).
class LINTEL_API ExportDrawingManager {
public:
    // The error the port held after the drawing, with a reference for the
    // caller, or null. *drawn (when given) is false when nothing could be
    // drawn: no such page or spread, no port held, or a painter that gave up.
    static KIVErr DrawPageOrSpread(ITSUnknown* view, const UIDRef& target, bool16* drawn);
    // One page item alone, as the host draws an item for export: in pasteboard
    // coordinates under the view's matrix, a button in the state its model
    // holds active now. The flags are the caller's. The error the port held
    // after the drawing, with a reference for the caller, or null; *drawn as
    // for a page.
    static KIVErr DrawItem(ITSUnknown* view, const UIDRef& item, std::int32_t flags, bool16* drawn);
    // A flattening port [new]: it keeps what is drawn into it, under whatever
    // the exporting plug-in stacked on it, and shown, draws that again into the
    // port shown to. Null without a binding host.
    static KIVContainer NewFlatteningPort();
};
