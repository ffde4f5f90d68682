#pragma once

// Object > Interactive > Set Tab Order...: offered while the front view's page
// holds fields to order, it opens the tab-order dialog.
#include "trellis/IActionComponent.h"

namespace knobwell {

// The context's document and front view show a page with two fields or more.
bool CanSetTabOrder(IActiveContext* context);
void OpenTabOrderDialog();

}  // namespace knobwell
