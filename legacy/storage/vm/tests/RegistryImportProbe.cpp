// A program that only loads BRKVM32CJK, so that the library imports the
// registry text file beside it.
#include "brkvm/BRKVM32CJK.h"

int main() { return VMRevision() == 0x0207FFFF ? 0 : 1; }
