#pragma once

// Assignments: parts of a document handed out for editing elsewhere. A
// document lists its assignments (0x16319 on its root); an assignment lists
// its members (0x1BE0B) and names the story of each (0x1BE0C); the host's
// assignment utilities (0x1BE03) answer whether a document takes part in any.
// The assignment commands tell the document's subject under protocol 0x1BE04,
// with the command's class as the change and the command as the changed-by
// object, its item list naming the assignment.
#include "lintel/IDataBase.h"
#include "lintel/TSString.h"

#include <cstdint>

inline constexpr TSIID kAssignmentDataIID{0x16319};
inline constexpr TSIID kAssignmentUtilsIID{0x1BE03};
inline constexpr TSIID kAssignmentListIID{0x1BE0B};
inline constexpr TSIID kAssignmentMembersIID{0x1BE0C};
inline constexpr TSIID kAssignmentProtocol{0x1BE04};
// The commands: add stories to an assignment, remove them, and mark it as
// updated (its file rewritten); each carries the stories in a UID list data
// (kUIDListDataIID) and the assignment as its item list.
inline constexpr ClassID kAddToAssignmentCmdBoss{0x1BE4A};
inline constexpr ClassID kRemoveFromAssignmentCmdBoss{0x1BE4C};
inline constexpr ClassID kUpdateAssignmentCmdBoss{0x1BE4D};
// The stand-in's choices: the assignment class and the command that makes
// one (its name in a string data, kStringDataIID; the item list names the
// document's root; the new assignment's UID is left in its UID data, kUIDDataIID).
inline constexpr ClassID kAssignmentBoss{0xFF0C30};
inline constexpr ClassID kNewAssignmentCmdBoss{0xFF0C31};

class IAssignmentData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kAssignmentDataIID;
    virtual std::int32_t GetAssignmentCount() const = 0;
    virtual UID GetNthAssignment(std::int32_t index) const = 0;

protected:
    ~IAssignmentData() = default;
};

class IAssignmentList : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kAssignmentListIID;
    virtual TSString GetName() const = 0;
    // Its members in the order they joined.
    virtual std::int32_t GetMemberCount() const = 0;
    virtual UID GetNthMember(std::int32_t index) const = 0;
    // How often the assignment was updated (its file rewritten).
    virtual std::int32_t GetUpdateCount() const = 0;

protected:
    ~IAssignmentList() = default;
};

// A member is named by the UID of the story it hands out.
class IAssignmentMembers : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kAssignmentMembersIID;
    // The member's story; a reference with kInvalidUID for no member of this assignment.
    virtual UIDRef GetStoryRef(UID member) const = 0;

protected:
    ~IAssignmentMembers() = default;
};

class IAssignmentUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kAssignmentUtilsIID;
    // The document (any object of its database) has at least one assignment.
    virtual bool16 IsDocumentInAssignment(const UIDRef& document) const = 0;
    // The assignment of the document that holds the story; kInvalidUID for none.
    virtual UID GetStoryAssignment(const UIDRef& story) const = 0;

protected:
    ~IAssignmentUtils() = default;
};
