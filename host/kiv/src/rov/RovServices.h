#pragma once

#include "kiv/kiv_types.h"

namespace kivhost {

void registerColorSpaceInterfaces();
void registerFunctionInterface();
void registerImageInterfaces();
void registerPaintInterfaces();
void registerPathInterfaces();
void registerSharedBezierPathInterface();
void registerDictionaryInterfaces();

// A function object [new], for the host-private API.
KIVContainer newFunction(KIVInt32 type, KIVInt32 inputs, KIVInt32 outputs);

}  // namespace kivhost
