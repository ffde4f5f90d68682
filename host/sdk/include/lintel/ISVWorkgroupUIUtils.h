#pragma once

// The workgroup user-interface utilities (interface 0x18E14 on the utilities
// class 0x1C9), which the workflow plug-in implements for the bridge and the
// host: a managed story's status icon, owner and tip, and the refreshes that
// follow a change of its lock or link. The slot order is the plug-in's.
#include "lintel/ITSUnknown.h"
#include "lintel/TSString.h"
#include "lintel/UIDList.h"

#include <cstdint>

inline constexpr TSIID kSVWorkgroupUIUtilsIID{0x18E14};

class ISVWorkgroupUIUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kSVWorkgroupUIUtilsIID;

    // Asks whether to save the checked-out stories of a document before it
    // closes; answers the user's choice.
    virtual std::int32_t AskToSaveStories(IDataBase* database, UID document, bool16 cancelAllowed) = 0;
    // The status icon of a story (an icon of the workflow plug-in), 0 for none.
    virtual std::uint32_t GetIconForStory(const UIDRef& story) = 0;
    // The owner record of the story's lock; true when it named anything.
    virtual bool16 GetStoryOwner(const UIDRef& story, TSString* userName, TSString* documentName,
                                 TSString* applicationName) = 0;
    // The status tip of a story; true when there is one.
    virtual bool16 GetStoryTipText(const UIDRef& story, TSString* text) = 0;
    // Has the host redraw the lock adornments of the story's frames.
    virtual void RefreshStoryAdornments(IDataBase* database, UID story) = 0;
    // Tells the observed object's subject (lazily) that the story's workflow status changed.
    virtual void NotifyStoryChanged(ITSUnknown* observed, IDataBase* database, UID story) = 0;
    // Refreshes the stories linked to the object and the front document's links panel.
    virtual void RefreshLinksOfObject(ITSUnknown* object) = 0;
    virtual void RefreshLinksPanel(IDataBase* document) = 0;
    // The icon for a lock state, a link-resource state and out of date: the
    // icon ID (0 for none) and the plug-in whose resources hold it.
    virtual void GetIconForState(std::int32_t lockState, std::int32_t resourceState, bool16 outOfDate,
                                 std::uint32_t* iconID, PluginID* plugin) = 0;

protected:
    ~ISVWorkgroupUIUtils() = default;
};
