#pragma once

// The plug-in's dialogs, made from its views for the session's locale.
#include "lintel/TSString.h"
#include "trellis/IDialogMgr.h"

#include <cstdint>

namespace modulary {

// Counted; null when the view cannot be made into a dialog.
IDialog* CreateModularyDialog(std::uint32_t localeIndexOfViews);
// The title the window shows when it opens: a key, translated then.
void SetDialogTitle(IDialog* dialog, const TSString& titleKey);

}  // namespace modulary
