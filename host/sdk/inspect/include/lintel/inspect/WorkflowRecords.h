#pragma once

// Host-only: what the workflow's parts were told, kept for the host's own
// checks. Each sits beside the part it reports on, under an ID of the
// stand-in's choice, so the interfaces plug-ins call carry none of it.
#include "lintel/IDataBase.h"

#include <cstdint>

// On the document, beside the link manager (0x8C41).
class ILinkCheckRecord : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0xFF0C23};
    // How many of the document's resources the manager was asked to check.
    virtual std::int32_t GetCheckCount() const = 0;

protected:
    ~ILinkCheckRecord() = default;
};

// On a story link, beside its lock-owner notice (0x15A0D).
class ILockOwnerNoticeRecord : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0xFF0C24};
    // How often the notice was told that its own story changed hands.
    virtual std::int32_t GetNoticeCount() const = 0;

protected:
    ~ILockOwnerNoticeRecord() = default;
};

// On the utilities, beside the bridge's utilities (0x18E01).
class IScrivletBridgeRecord : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0xFF0C25};
    // How often the bridge was told of the story since it became managed; 0
    // for anything but a managed story.
    virtual std::int32_t GetStoryChangeCount(const UIDRef& story) const = 0;

protected:
    ~IScrivletBridgeRecord() = default;
};

// On the session, beside the assignment panel (0x1BE01).
class IAssignmentPanelRecord : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0xFF0C26};
    // How often the panel was told the message.
    virtual std::int32_t CountTold(std::uint32_t message) const = 0;

protected:
    ~IAssignmentPanelRecord() = default;
};
