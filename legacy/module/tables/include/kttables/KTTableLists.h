#pragma once

#include "kttables/KTCellPlan.h"
#include "marvosa/MVG.h"

#include <windows.h>

#include <cstdint>

// The lists of a table: rows, the cells of a row, and the merged cells.
class KTTableRowList : public MVGTableRowList {};
class KTTableCellList : public MVGTableCellList {};
class KTTableMergeCellList : public MVGTableMergeCellList {};
