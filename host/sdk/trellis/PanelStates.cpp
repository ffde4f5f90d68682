/*
 * Remembers the detail levels of panels in the workspace database, as a map from panel ID to level
 * that is stored as one block. restorePanelState looks a level up and has the view's detail
 * controller show it; keepPanelState stores the controller's current level. Without a workspace,
 * its states or a detail controller, both do nothing.
 */
#include "PanelStates.h"

#include "lintel/IDataBase.h"
#include "lintel/ITSStream.h"
#include "lintel/InterfacePtr.h"
#include "trellis/IPanelDetailController.h"

namespace trellis {
namespace {

// More panels than this is damage, not a workspace.
constexpr std::int32_t kMostPanels = 4096;

// Fetched from the workspace's root object on each call rather than held, so no pointer here can
// outlast the workspace.
InterfacePtr<IPanelStates> workspaceStates() {
    IDataBase* workspace = GetWorkspaceDataBase();
    if (!workspace) return {};
    return InterfacePtr<IPanelStates>(static_cast<IPanelStates*>(
        workspace->Instantiate(workspace->GetRootUID(), IPanelStates::kDefaultIID)));
}

}  // namespace

bool16 PanelStates::GetDetailLevel(std::uint32_t panelID, std::int32_t* level) const {
    const auto found = levels_.find(panelID);
    if (found == levels_.end() || !level) return kFalse;
    *level = found->second;
    return kTrue;
}

void PanelStates::SetDetailLevel(std::uint32_t panelID, std::int32_t level) {
    const auto found = levels_.find(panelID);
    // An equal level returns before PreDirty, so only a real change is announced. A panel with no
    // entry yet counts as a change, even for level 0.
    if (found != levels_.end() && found->second == level) return;
    PreDirty();
    levels_[panelID] = level;
}

void PanelStates::ReadWrite(ITSStream* stream, ImplementationID) {
    // The same transfer serves both directions: writing sends the map's size, reading replaces it
    // with the stream's count.
    std::int32_t count = static_cast<std::int32_t>(levels_.size());
    stream->XferInt32(count);
    if (stream->IsWriting()) {
        for (auto [panel, level] : levels_) {
            auto id = static_cast<std::int32_t>(panel);
            stream->XferInt32(id);
            stream->XferInt32(level);
        }
        return;
    }
    levels_.clear();
    // The old levels are already cleared here, so a refused count leaves an empty map.
    if (count < 0 || count > kMostPanels) {
        stream->SetState(kStreamBad);
        return;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t id = 0, level = 0;
        stream->XferInt32(id);
        stream->XferInt32(level);
        levels_[static_cast<std::uint32_t>(id)] = level;
    }
}

void restorePanelState(std::uint32_t panelID, ITSUnknown* view) {
    const InterfacePtr<IPanelStates> states = workspaceStates();
    const InterfacePtr<IPanelDetailController> detail(view, IPanelDetailController::kDefaultIID);
    std::int32_t level = 0;
    if (states && detail && states->GetDetailLevel(panelID, &level)) detail->ShowDetailLevel(level);
}

void keepPanelState(std::uint32_t panelID, ITSUnknown* view) {
    const InterfacePtr<IPanelStates> states = workspaceStates();
    const InterfacePtr<IPanelDetailController> detail(view, IPanelDetailController::kDefaultIID);
    if (states && detail) states->SetDetailLevel(panelID, detail->GetDetailLevel());
}

}  // namespace trellis
