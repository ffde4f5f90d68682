#pragma once

#include "canvas_drawbot/SupplierInterface.h"

namespace zelui::drawbot {

// The GDI+ supplier, with a count of 0. GDI+ must have been started (the host starts it).
SupplierInterface* CreateOSSupplier();

}  // namespace zelui::drawbot
