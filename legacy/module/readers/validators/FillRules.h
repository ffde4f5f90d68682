#pragma once

#include "CheckedFields.h"
#include "tsreader/ReaderTypes.h"

class TSRecoveryReader;

// Adds what the rule gives to the table `tid`, judged by its count as it is
// now; a table that cannot be read counts as empty and takes nothing.
void fill_default_records(TSRecoveryReader& reader, TID tid, FillRule rule);
