#pragma once

// The base of a dialog's observer (interface 0x11A on a dialog's class): the
// host attaches it, and the observers of the dialog's widgets, when the dialog
// opens and detaches them when it closes. It watches the dialog's widgets by
// ID as any widget's observer does.
#include "trellis/CObserver.h"

using CDialogObserver = CObserver;
