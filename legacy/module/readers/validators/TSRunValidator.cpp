#include "TSRunValidator.h"

uint8_t* TSRunValidator::RunLengthOf(uint8_t* record) { return record; }
