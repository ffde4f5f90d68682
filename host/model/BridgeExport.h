#pragma once

// The bridge's export of stories through the story exporters: to a file, or
// to the file the user chooses in the workflow plug-in's export dialog.
#include "lintel/IScrivletBridgeSuite.h"

#include <cstdint>

namespace model {

// `compatibility` is the dialog's format choice: 1 markup only, 2 both,
// anything else interchange only. With a file and choice 2, the file's
// extension decides. kBridgeExportCancelled when the user cancelled the dialog.
ErrorCode exportBridgeStories(const BridgeStoryList& stories, const BVFile* file, std::int32_t compatibility);

}  // namespace model
