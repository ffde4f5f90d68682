/*
 * Gives master spreads their stored name and regular spreads their first and last flags; the
 * remaining properties return null.
 */
#include "tsmodule/TS65Spreads.h"

#include "marvosa/ValueUtil.h"

Value* TS65MasterSpread::GetName() { return ValueUtil::CreateValueString(fName); }
Value* TS65MasterSpread::GetMasterSpreadValue3() { return nullptr; }
Value* TS65MasterSpread::GetMasterSpreadValue4() { return nullptr; }
Value* TS65MasterSpread::GetMasterSpreadValue5() { return nullptr; }

Value* TS65RegularSpread::GetRegularSpreadValue1() { return nullptr; }
Value* TS65RegularSpread::GetRegularSpreadValue2() { return nullptr; }
Value* TS65RegularSpread::GetRegularSpreadValue4() { return nullptr; }
// First and last are separate flags, so a single spread can report both.
Value* TS65RegularSpread::GetIsFirstSpread() { return ValueUtil::CreateValueBool16(fFirst); }
Value* TS65RegularSpread::GetIsLastSpread() { return ValueUtil::CreateValueBool16(fLast); }
