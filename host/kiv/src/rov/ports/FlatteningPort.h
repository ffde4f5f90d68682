#pragma once

namespace kivhost {

// "ROVFlatteningPortInterface": NewFlatPort, IsFlatteningPort and ShowPageB.
void registerFlatteningPortInterface();

}  // namespace kivhost
