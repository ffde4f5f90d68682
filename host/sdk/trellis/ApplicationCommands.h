#pragma once

// The application's close-dialog and open-file commands.
namespace trellis {

// Registers both commands' classes; false when the host refused one.
bool registerApplicationCommands();

}  // namespace trellis
