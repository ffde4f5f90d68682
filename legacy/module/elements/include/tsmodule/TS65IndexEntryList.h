#pragma once

// clang-format off
#include <windows.h>

#include "marvosa/MVG.h"
// clang-format on

// The index entries of one story: those its index markers name, or for the
// index story itself those the document's index holds.
class TS65IndexEntryList : public MVGIndexEntryList {};
