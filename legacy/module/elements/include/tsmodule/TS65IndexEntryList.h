#pragma once

#include "marvosa/MVG.h"

#include <windows.h>

// The index entries of one story: those its index markers name, or for the
// index story itself those the document's index holds.
class TS65IndexEntryList : public MVGIndexEntryList {};
