#pragma once

#include <cstdint>

// Version-6 drawing objects (136 bytes) into canonical ones (258 bytes); the
// object's kind in its first byte decides which of its fields carry over.
// The Japanese edition keeps a few more of them.
void convertDrawingObject(const uint8_t* source, uint8_t* destination, bool japanese);

// Version-6 TSRK records (172 bytes) into canonical ones (294 bytes): the
// drawing object they embed is converted as above when it is of a kind a TSRK
// record can hold (2 to 13), else the record keeps the default TSRK fields.
void convertTSRK(const uint8_t* source, uint8_t* destination, bool japanese);

// The version-6 records canonical ones came from: the same conversions run
// backwards, the fields version 6 lacks dropped.
void unconvertDrawingObject(const uint8_t* canonical, uint8_t* source, bool japanese);
void unconvertTSRK(const uint8_t* canonical, uint8_t* source, bool japanese);
