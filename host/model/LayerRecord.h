#pragma once

#include "lintel/ids.h"

#include <string>

namespace model {

struct LayerRecord {
    std::u16string name;
    bool visible = true, locked = false, printable = true;
    bool guidesShown = true, guidesLocked = false;
    bool user = true;
    UID color;  // a colour of the document
    bool wrapSuppressedWhenHidden = false;
};

}  // namespace model
