#pragma once

// What the assignment panel lets a user do to the stories of an assignment
// (the host's assignment utilities 0x19A04), and the panel itself (0x1BE01 on
// the session): the members selected in it, and the messages it is told.
#include "lintel/IDataBase.h"

#include <cstdint>

class IActiveContext;

inline constexpr TSIID kAssignmentStoryUtilsIID{0x19A04};
inline constexpr TSIID kAssignmentPanelIID{0x1BE01};
// Told to the assignment panel after stories were checked in from it: its rows must be read again.
inline constexpr std::uint32_t kAssignmentPanelStoriesChanged = 0x1BE02;
// The panel's widget ID, which names it as a client of the bridge's suite.
inline constexpr std::uint32_t kAssignmentPanelClient = 0x19A01;

// The operations act on the stories of the members selected in the assignment
// panel, through the bridge (check out, cancel the check-out, check in, update).
class IAssignmentStoryUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kAssignmentStoryUtilsIID;
    // Whether the operation would act on a selected member's story of the context's document.
    virtual bool16 CanEdit(IActiveContext* context) = 0;
    virtual bool16 CanRevert(IActiveContext* context) = 0;
    virtual bool16 CanSubmit(IActiveContext* context) = 0;
    virtual bool16 CanUpdate(IActiveContext* context) = 0;
    // kTrue when it acted on at least one story.
    virtual bool16 Edit() = 0;
    virtual bool16 Revert() = 0;
    virtual bool16 Submit() = 0;
    virtual bool16 Update() = 0;

protected:
    ~IAssignmentStoryUtils() = default;
};

class IAssignmentPanel : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kAssignmentPanelIID;
    // The panel is closed at start; while closed it has no selection.
    virtual void SetOpen(bool16 open) = 0;
    virtual bool16 IsOpen() const = 0;
    // Selects members (UIDs of assignment members, kAssignmentMembersIID) of the document.
    virtual void SelectMembers(IDataBase* document, const UID* members, std::int32_t count) = 0;
    virtual IDataBase* GetDataBase() const = 0;
    virtual std::int32_t CountSelected() const = 0;
    virtual UID GetSelected(std::int32_t index) const = 0;  // kInvalidUID out of range
    // Tells the panel a message (kAssignmentPanelStoriesChanged).
    virtual void Tell(std::uint32_t message) = 0;

protected:
    ~IAssignmentPanel() = default;
};
