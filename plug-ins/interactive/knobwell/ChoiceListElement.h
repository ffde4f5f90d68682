#pragma once

// One choice of a list or combo field: the name its row shows, untranslated,
// and the value the field exports for it.
#include "lintel/TSString.h"
#include "trellis/ListControlDataOf.h"

namespace knobwell {

struct ChoiceListElement {
    TSString itemName;
    TSString exportValue;

    friend bool operator==(const ChoiceListElement&, const ChoiceListElement&) = default;
    // Choices sort by their names alone.
    friend bool operator<(const ChoiceListElement& a, const ChoiceListElement& b) {
        return a.itemName < b.itemName;
    }
};

using ChoiceListData = IListControlDataOf<ChoiceListElement>;

}  // namespace knobwell
