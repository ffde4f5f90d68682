#pragma once

// What the Configure Plug-ins dialog's buttons do to the sets, each through
// the set commands inside the session's command sequence.
#include "lintel/BVFile.h"
#include "modulary/ModularyInterfaces.h"
#include "trellis/IControlView.h"

#include <string>

namespace modulary {

struct ConfigDialogActions {
    IPluginConfig* current = nullptr;
    PluginID selected = kInvalidPlugin;

    // New, Delete, Duplicate, Rename, Import, Export and Show Info.
    void Perform(WidgetID button);
    // True when the rescan found new plug-in files.
    bool Rescan();
    void SavePluginList();
};

// The sets an export file names replace those of the same names, asked
// first; a file that is not a valid export deletes nothing, and an import
// that fails brings the deleted sets back.
void ImportReplacingSets(const BVFile& file);

// A failed operation has rolled back its own commands and told the user;
// the dialog goes on, and what the user does next is not refused for it.
void KeepSessionGoing(ErrorCode result);

// OK with Alt held saves the plug-in list and leaves the dialog open.
bool IsAltHeldForPluginList();

// Where Alt+OK saves the plug-in list: the application folder's list file.
std::wstring DefaultPluginListPath();

}  // namespace modulary
