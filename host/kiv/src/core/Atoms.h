#pragma once

#include "kiv/kiv_types.h"

#include <string>

struct KIVAtomRecord {
    std::string text;
    KIVInt32 clientReferences = 0;
};

namespace kivhost {

// String atoms are interned for the life of the process and never freed: equal
// texts give the same atom and the same C-string pointer, which clients compare.
// References are counted only to report imbalance.

// The host's own use: no client reference is taken.
KIVAtom internAtom(const std::string& text);
// An atom with a reference for the client, as rows answer names [new].
KIVAtom clientAtom(const std::string& text);
bool isAtom(KIVAtom atom);
// Sum of the references clients hold; reset by the test API.
int atomReferenceBalance();
void resetAtomBalance();

}  // namespace kivhost
