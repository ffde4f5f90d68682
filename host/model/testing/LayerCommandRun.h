#pragma once

// The layer tests' steps: run one layer command, and the layer utilities.
#include "lintel/CmdUtils.h"
#include "lintel/CommandData.h"
#include "lintel/CreateObject.h"
#include "lintel/ErrorUtils.h"
#include "lintel/ILayers.h"

#include <vector>

namespace model_testing {

// Runs the command on the layers with its yes/no or anchor data when given;
// the global error code is cleared again for the next step.
inline ErrorCode runLayerCommand(IDataBase* database, ClassID command, std::vector<UID> layers, int yes = -1,
                                 UID anchor = kInvalidUID) {
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(command));
    if (!cmd) return kFailure;
    cmd->SetTarget(database);
    cmd->SetItemList(layers.data(), static_cast<std::int32_t>(layers.size()));
    if (yes >= 0) InterfacePtr<IBoolData>(cmd.get(), kBoolDataIID)->Set(yes ? kTrue : kFalse);
    if (anchor != kInvalidUID) InterfacePtr<IUIDData>(cmd.get(), kUIDDataIID)->Set({database, anchor});
    const ErrorCode result = CmdUtils::ProcessCommand(cmd.get());
    TSSetGlobalErrorCode(kSuccess);
    return result;
}

inline InterfacePtr<ILayerUtils> layerUtils() {
    return InterfacePtr<ILayerUtils>(static_cast<ILayerUtils*>(UtilsBoss::QueryUtils(kLayerUtilsIID)));
}

}  // namespace model_testing
