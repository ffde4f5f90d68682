#pragma once

// The Event list's menu of trigger events: the manager on the session that
// collects the events the behaviour plug-in registers, lets every action-menu
// service place them and fills an Event drop-down; the services that place
// them; and the event the panel preselects.
#include "lintel/ITSUnknown.h"
#include "lintel/TSString.h"

#include <cstdint>

class IDropDownListController;

namespace knobwell {

// The service under which action-menu services are registered.
inline constexpr ServiceID kActionMenuService{0x15901};
// The number of a separator item of the Event list.
inline constexpr std::int32_t kEventSeparatorNumber = 0x15600;

}  // namespace knobwell

class IActionMenuManager : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x15903};
    // Sets the event's position and, when the name is not empty, its name; an
    // event nobody registered is ignored.
    virtual void PlaceEntry(std::int32_t event, const TSString& name, double position) = 0;
    // A separator goes before the event wherever the event is listed.
    virtual void AddSeparatorBefore(std::int32_t event, double position) = 0;
    // Fills the drop-down with the events the selected button accepts; a
    // requested event (not 0) is shown and the list locked on it.
    virtual void FillEventList(IDropDownListController* dropDown, std::int32_t requestedEvent) = 0;

protected:
    ~IActionMenuManager() = default;
};

class IActionMenuService : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x15902};
    virtual void PlaceEvents(IActionMenuManager* manager) = 0;

protected:
    ~IActionMenuService() = default;
};

// The index of the Event list's item to preselect (0x15907 on the session).
class IEventBehaviorData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x15907};
    virtual std::int32_t GetSelectedEventIndex() const = 0;
    virtual void SetSelectedEventIndex(std::int32_t index) = 0;
    // Kept and stored with the index, 9 at first; nothing reads it.
    virtual std::int32_t GetSpareValue() const = 0;
    virtual void SetSpareValue(std::int32_t value) = 0;

protected:
    ~IEventBehaviorData() = default;
};
