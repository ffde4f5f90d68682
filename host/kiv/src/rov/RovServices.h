#pragma once

namespace kivhost {

void registerColorSpaceInterfaces();
void registerPathInterfaces();
void registerSharedBezierPathInterface();
void registerDictionaryInterfaces();

}  // namespace kivhost
