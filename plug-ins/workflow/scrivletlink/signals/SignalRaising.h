#pragma once

// Raising the plug-in's two signals: the layout signal with a class and the
// items it concerns, the story-lock signal with the stories whose lock changed.
#include "lintel/ICommand.h"
#include "lintel/IDataBase.h"

#include <vector>

namespace scrivletlink {

// False when no responder is registered for the layout signal.
bool raiseLayoutSignal(ClassID change, IDataBase* database, const std::vector<UID>& items);
bool raiseStoryLockSignal(IDataBase* database, const std::vector<UID>& stories);

// Whether the host has done the command (one that does not say is done).
bool commandDone(ICommand* command);

}  // namespace scrivletlink
