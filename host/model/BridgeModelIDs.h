#pragma once

// The editorial bridge's model in the host: its implementations, the story
// exporter's class and the private command that gives a story the text of
// its file (the stand-in's own choices of IDs).
#include "lintel/ids.h"

namespace model {

inline constexpr ImplementationID kScrivletBridgeModelImpl{0xFF0474};
inline constexpr ImplementationID kBridgeSelectionSuiteImpl{0xFF0475};
inline constexpr ImplementationID kScrivletCheckOutUtilsImpl{0xFF0476};
inline constexpr ImplementationID kCheckOutTestImpl{0xFF0477};
inline constexpr ImplementationID kDocumentLayoutEditingImpl{0xFF0478};
inline constexpr ImplementationID kScrivletBridgeControlImpl{0xFF0479};
inline constexpr ImplementationID kStoryExporterImpl{0xFF047A};
inline constexpr ImplementationID kStoryTextCommandImpl{0xFF047B};
inline constexpr ImplementationID kStoryTextCmdDataImpl{0xFF047C};
inline constexpr ClassID kStoryExporterBoss{0xFF047D};
inline constexpr ClassID kStoryTextCmdBoss{0xFF047E};
// The story-text command's data (model-internal).
inline constexpr TSIID kStoryTextCmdDataIID{0xFF047F};

// What the bridge answers when the user cancelled the export dialog.
inline constexpr ErrorCode kBridgeExportCancelled{0xFF0474};

// The bridge's model and all that goes with it: after the classes it adds to.
bool registerBridgeModelParts();
// Each file's share of it.
bool registerBridgeModel();
bool registerBridgeSuiteParts();
bool registerStoryExporter();
bool registerStoryTextCommand();

}  // namespace model
