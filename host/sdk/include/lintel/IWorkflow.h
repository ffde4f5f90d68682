#pragma once

// The editorial workflow: stories of a document kept in story files that
// users check out, edit and check in. The host and its editorial bridge own
// the model; these interfaces are what a user-interface plug-in asks of it.
//
// A managed story has one link (ILink, on a link object of its own) whose
// object is the story and whose resource is that same link object: it names
// the story file and carries the file's state and its lock information.
#include "lintel/IDataBase.h"
#include "lintel/LockStates.h"
#include "lintel/TSString.h"

#include <cstdint>

// The host's own plug-ins of the workflow, which plug-ins may depend on.
inline constexpr PluginID kScrivletBridgePlugin{0x18E01};
inline constexpr PluginID kUsernamePlugin{0x18301};

// On a link resource.
inline constexpr TSIID kLinkResourceStateIID{0x8C3D};
inline constexpr TSIID kLockInfoIID{0x15A06};
inline constexpr TSIID kLockStateIID{0x15A11};
inline constexpr TSIID kLockOwnerIID{0x15A02};
inline constexpr TSIID kLockOwnerNoticeIID{0x15A0D};
// The owner record's yes/no: the links were refreshed for a missing file.
// The host's boolean data (IBoolData's operations) under its own ID.
inline constexpr TSIID kLockOwnerFlagIID{0x1003};
// On a managed story.
inline constexpr TSIID kBridgeStatusIID{0x18E05};
inline constexpr TSIID kBridgeStateIID{0x18E0E};
// On a document (its root).
inline constexpr TSIID kDocumentWorkflowFlagIID{0xAB0E};
inline constexpr TSIID kDocumentWorkflowListIID{0xAB0D};
// On the utilities class 0x1C9.
inline constexpr TSIID kWorkflowUtilsIID{0xA480};
inline constexpr TSIID kStoryWorkflowUtilsIID{0x15A1A};
// On the session: the workflow manager; it also names the lock information it handles.
inline constexpr TSIID kWorkflowManagerIID{0x15A03};
inline constexpr std::uint32_t kWorkflowManagerID = 0x15A03;

// Keys of a lock's property map: who holds the story, in which program, from which document.
inline constexpr std::uint32_t kLockUserKey = 0x15A0A;
inline constexpr std::uint32_t kLockApplicationKey = 0x15A0B;
inline constexpr std::uint32_t kLockDocumentKey = 0x15A0C;

// 0x8C3D on a link resource: whether its file is there.
class ILinkResourceState : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kLinkResourceStateIID;
    // kResourceMissing when the file cannot be found, else kResourceNormal.
    virtual std::int32_t GetState() const = 0;

protected:
    ~ILinkResourceState() = default;
};

// 0x15A06 on a link resource: lock information.
class ILockInfo : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kLockInfoIID;
    // The identifier of the manager that handles this lock (kWorkflowManagerID).
    virtual std::uint32_t GetManagerID() const = 0;

protected:
    ~ILockInfo() = default;
};

// 0x15A11 beside the lock information.
class ILockState : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kLockStateIID;
    // The state last recorded for the story (its bridge state, 0x18E0E).
    virtual std::int32_t GetRecordedState(UID story) const = 0;
    // The state the lock file shows now; `flags` is unused (0).
    virtual std::int32_t GetCurrentState(UID story, std::int32_t flags) const = 0;
    // The lock's property map (the keys above); an absent key answers false
    // and leaves `value` alone.
    virtual bool16 GetProperty(std::uint32_t key, TSString* value) const = 0;

protected:
    ~ILockState() = default;
};

// 0x15A02: the lock's owner record; present while someone holds the lock.
class ILockOwner : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kLockOwnerIID;
    virtual bool16 HasOwner() const = 0;
    // By the keys above; empty when absent.
    virtual TSString GetValue(std::uint32_t key) const = 0;

protected:
    ~ILockOwner() = default;
};

// 0x15A0D: told that a story's lock changed hands.
class ILockOwnerNotice : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kLockOwnerNoticeIID;
    virtual void OwnerChanged(ILockOwner* owner, UID story, std::int32_t flags) = 0;

protected:
    ~ILockOwnerNotice() = default;
};

// 0x18E05 on a managed story: marked once the bridge has seen it out of date.
class IBridgeStatus : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kBridgeStatusIID;
    virtual bool16 IsMarked() const = 0;
    virtual void SetMarked(bool16 marked) = 0;

protected:
    ~IBridgeStatus() = default;
};

// 0x18E0E on a managed story: the lock state last recorded.
class IBridgeState : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kBridgeStateIID;
    virtual std::int32_t GetState() const = 0;
    virtual void SetState(std::int32_t state) = 0;

protected:
    ~IBridgeState() = default;
};

// 0xAB0E on a document: true while the workflow itself is changing the
// document (adornment passes then leave it alone).
class IDocumentWorkflowFlag : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kDocumentWorkflowFlagIID;
    virtual bool16 Get() const = 0;
    virtual void Set(bool16 value) = 0;

protected:
    ~IDocumentWorkflowFlag() = default;
};

// 0xAB0D on a document: its managed stories, in the order they were made managed.
class IDocumentWorkflowList : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kDocumentWorkflowListIID;
    virtual std::int32_t Length() const = 0;
    virtual UID At(std::int32_t index) const = 0;  // kInvalidUID out of range

protected:
    ~IDocumentWorkflowList() = default;
};

// 0xA480 on the utilities.
class IWorkflowUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kWorkflowUtilsIID;
    virtual bool16 IsManaged(const UIDRef& story) const = 0;
    // Write up to `capacity` UIDs and answer how many there are (a count above
    // `capacity` asks for a larger buffer).
    virtual std::int32_t GetManagedStoryLinks(IDataBase* document, UID* links, std::int32_t capacity) const = 0;
    virtual std::int32_t GetManagedStories(IDataBase* document, UID* stories, std::int32_t capacity) const = 0;
    // Whether the resource's file lies where the workflow can reach it: an
    // absolute path the system can open.
    virtual bool16 AcceptsLocation(const UIDRef& resource) const = 0;

protected:
    ~IWorkflowUtils() = default;
};

// 0x15A1A on the utilities.
class IStoryWorkflowUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kStoryWorkflowUtilsIID;
    // The lock information of a managed story's resource (counted), or null.
    virtual ILockInfo* QueryLockInfo(const UIDRef& story) const = 0;
    // The story's current lock state (the arguments are 0 and 2 from plug-ins);
    // 0 for a story under no workflow.
    virtual std::int32_t GetStoryState(const UIDRef& story, std::int32_t which, std::int32_t kind) const = 0;
    // Told that a story may have changed: records its current lock state.
    virtual void StoryChanged(const UIDRef& story, std::int32_t flags) = 0;

protected:
    ~IStoryWorkflowUtils() = default;
};

// 0x15A03 on the session.
class IWorkflowManager : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kWorkflowManagerIID;
    // kWorkflowManagerID when this manager handles locks of that identifier, else 0.
    virtual std::uint32_t ManagerFor(std::uint32_t identifier) const = 0;
    // The name this user holds locks under.
    virtual TSString GetLockUserName() const = 0;
    // The user-interface object for the lock (a boss of the workflow-manager
    // class 0x15A03, counted), whose service provider (0x15A04) makes the
    // services the workflow shows; null for a lock this manager does not handle.
    virtual ITSUnknown* QueryUIObject(ILockInfo* lock) = 0;

protected:
    ~IWorkflowManager() = default;
};
