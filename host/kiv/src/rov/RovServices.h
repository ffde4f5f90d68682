#pragma once

namespace kivhost {

void registerColorSpaceInterfaces();
void registerImageInterfaces();
void registerPaintInterfaces();
void registerPathInterfaces();
void registerSharedBezierPathInterface();
void registerDictionaryInterfaces();

}  // namespace kivhost
