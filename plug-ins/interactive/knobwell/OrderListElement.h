#pragma once

// One row of the tab-order list: a form field, where it lies, and its name as
// the row shows it. Rows are copied by value.
#include "lintel/TSString.h"
#include "lintel/ids.h"

namespace knobwell {

// A field and where it lies, as the field order is read and written.
struct FieldOrderRecord {
    UID spread;
    UID page;
    UID field;
};

struct OrderListElement {
    UID spread;
    UID page;
    UID field;
    TSString name;
};

// What the list box shows of a row.
inline TSString ListRowText(const OrderListElement& row) { return row.name; }

}  // namespace knobwell
