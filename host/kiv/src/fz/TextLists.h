#pragma once

namespace kivhost {

// Text lists: new (with one text) and empty, AddText, GetNumText, GetNthText.
void registerTextListInterfaces();

}  // namespace kivhost
