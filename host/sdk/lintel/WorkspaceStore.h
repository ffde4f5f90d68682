#pragma once

#include "Boss.h"
#include "WorkspaceFile.h"

#include <string>
#include <vector>

namespace lintel {

class Host;

// The session workspace on disk: Workspace.bws in the workspace folder. Read
// at start into the live workspace, written at shut-down through a temporary
// file that then replaces it, so a save never leaves a half-written file.
class WorkspaceStore {
public:
    // A file the host cannot read is kept as Workspace.bws.bad and logged; what
    // could not be read keeps its defaults.
    void load(Host& host);
    void save(Host& host);

private:
    std::wstring path(Host& host) const;
    void readObject(Host& host, const WorkspaceObject& object, std::vector<std::string>& faults);
    void readBlocks(Host& host, Boss& boss, const WorkspaceObject& object, std::vector<std::string>& faults);
    bool readAlertChoices(Host& host, const WorkspaceBlock& block);

    // The blocks read, by object UID: those whose implementation is not there at
    // save (its plug-in is absent or did not start) are written back as read.
    std::vector<std::pair<UID, WorkspaceBlock>> kept_;
};

}  // namespace lintel
