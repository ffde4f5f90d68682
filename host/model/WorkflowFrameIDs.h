#pragma once

// The model's implementations of what the editorial workflow's status display
// asks of frames, stories and documents (the stand-in's choices of IDs).
#include "lintel/ids.h"

namespace model {

inline constexpr ImplementationID kItemRelationImpl{0xFF0C00};
inline constexpr ImplementationID kFrameListImpl{0xFF0C01};
inline constexpr ImplementationID kStoryDirectionImpl{0xFF0C02};
inline constexpr ImplementationID kFrameEmptyTestImpl{0xFF0C03};
inline constexpr ImplementationID kStoryEmptyTestImpl{0xFF0C04};
inline constexpr ImplementationID kStoryEditabilityImpl{0xFF0C05};
inline constexpr ImplementationID kTextFrameUtilsImpl{0xFF0C06};
inline constexpr ImplementationID kTextStartUtilsImpl{0xFF0C07};
inline constexpr ImplementationID kStoryRefUtilsImpl{0xFF0C08};
inline constexpr ImplementationID kUserNameImpl{0xFF0C09};
inline constexpr ImplementationID kDrawingFiltersImpl{0xFF0C0A};
inline constexpr ImplementationID kWorkflowDocumentUtilsImpl{0xFF0C0B};
inline constexpr ImplementationID kDocumentStatusUtilsImpl{0xFF0C0C};
inline constexpr ImplementationID kDocumentStatusImpl{0xFF0C0D};
inline constexpr ImplementationID kAssignmentDataImpl{0xFF0C0E};
inline constexpr ImplementationID kAssignmentListImpl{0xFF0C0F};
inline constexpr ImplementationID kAssignmentMembersImpl{0xFF0C10};
inline constexpr ImplementationID kAssignmentUtilsImpl{0xFF0C11};
inline constexpr ImplementationID kAssignmentCommandImpl{0xFF0C12};
inline constexpr ImplementationID kAssignmentCommandStateImpl{0xFF0C18};
inline constexpr ImplementationID kLinksPanelUtilsImpl{0xFF0C13};
inline constexpr ImplementationID kLinksPanelListImpl{0xFF0C14};
inline constexpr ImplementationID kLinksPanelControlImpl{0xFF0C15};
inline constexpr ImplementationID kLinksPanelRecordImpl{0xFF0C16};
// The links panel's data, one per document the panel was asked for.
inline constexpr ClassID kLinksPanelDataBoss{0xFF0C17};

// Each file's share of registerWorkflowFrameParts.
bool registerFrameRelationParts();
bool registerFrameUtilityParts();
bool registerDocumentStatusParts();
bool registerAssignmentParts();
bool registerLinksPanelParts();

}  // namespace model
