#pragma once

// How the model tells a document's observers that text frames came or went:
// the document's subject tells under the frame-list protocol, with a command
// as the changer whose items are the frames. A new frame's building command
// names the frame itself; a deletion that took frames along (a layer's) is
// told with a command object of its own, since the deleting command's items
// name what it deleted.
#include "lintel/ICommand.h"
#include "lintel/IItemRelation.h"
#include "lintel/InterfacePtr.h"

#include <vector>

namespace model {

inline constexpr TSIID kFrameChangeProtocol = kFrameListIID;
inline constexpr MessageID kTextFramesMadeMessage{0x213};
inline constexpr MessageID kTextFramesDeletedMessage{0x204};

// The changer that carries deleted frames, with the host's answer that it is done.
inline constexpr ClassID kDeletedFramesBoss{0xFF0443};
inline constexpr ImplementationID kDeletedFramesCommandImpl{0xFF0444};
inline constexpr ImplementationID kDeletedFramesStateImpl{0xFF0445};

// A counted changer naming the frames deleted from the database; null when
// the class is missing.
InterfacePtr<ICommand> makeDeletedFramesChanger(IDataBase* database, const std::vector<UID>& frames);

// Tells the document's subject (lazily, inside a command) that the changer's
// frames were made or deleted. The changer must outlive the notification.
void tellFrameChange(IDataBase* database, MessageID change, ICommand* changer);

bool registerDeletedFramesChanger();

}  // namespace model
