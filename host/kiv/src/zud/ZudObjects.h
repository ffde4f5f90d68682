#pragma once

namespace kivhost {

// Numbers, strings, arrays and dictionaries of the object model, and the
// object rows (Clone, IsEqual) they all answer.
void registerZudInterfaces();

}  // namespace kivhost
