#pragma once

// The host's behaviour plug-in "Behavior" as other plug-ins reach it: one
// provider of kBehaviorEventService per event a button reacts to, one provider
// of kBehaviorKindService per kind of action (the action class itself, which
// answers IBehaviorData for its kind), and the active selection's suite that
// changes a button's actions. Every change runs as one command of the document.
#include "lintel/IButtons.h"
#include "lintel/TSString.h"

#include <cstdint>
#include <map>
#include <vector>

inline constexpr TSIID kBehaviorSuiteIID{0x15604};
inline constexpr TSIID kEventInfoIID{0x1560A};
inline constexpr ServiceID kBehaviorEventService{0x15601};
inline constexpr ServiceID kBehaviorKindService{0x15602};

// What the document's subject hears under kBehaviorSuiteIID after a change of
// a button's actions: an action turned on or off, added, deleted, or moved.
inline constexpr MessageID kBehaviorEnabledMessage{0x1560B};
inline constexpr MessageID kBehaviorAddedMessage{0x1560C};
inline constexpr MessageID kBehaviorDeletedMessage{0x1560D};
inline constexpr MessageID kBehaviorMovedMessage{0x15619};
// An action's settings replaced (a choice of the stand-in: the actions list
// does not react to it, the panels that show the action reload).
inline constexpr MessageID kBehaviorChangedMessage{0x15620};

// Every action of the selected button: event to action, by event, each
// event's actions in the order they run.
using BehaviorMap = std::multimap<std::int32_t, UID>;

// The document's sounds (0x1560E on the document), in the document's order.
inline constexpr TSIID kSoundListIID{0x1560E};
class ISoundList : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kSoundListIID;
    virtual std::vector<UID> GetSounds() const = 0;

protected:
    ~ISoundList() = default;
};

// The document's movies (0x15610 on the document), in the document's order;
// a movie tells its name as a sound does.
inline constexpr TSIID kMovieListIID{0x15610};
class IMovieList : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kMovieListIID;
    virtual std::vector<UID> GetMovies() const = 0;

protected:
    ~IMovieList() = default;
};

// The document's buttons (0x15611 on the document), in document order: page
// by page, each page's items front to back with a group's buttons in its place.
inline constexpr TSIID kButtonListIID{0x15611};
class IButtonList : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kButtonListIID;
    virtual std::vector<UID> GetButtons() const = 0;

protected:
    ~IButtonList() = default;
};

// String attributes of a document object (0x14008); a sound or a movie tells its name
// under kNameAttribute. Empty for an attribute the object lacks.
inline constexpr TSIID kStringAttributesIID{0x14008};
inline constexpr std::int32_t kNameAttribute = 0x14000;
class IStringAttributes : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kStringAttributesIID;
    virtual TSString GetStringAttribute(std::int32_t attribute) const = 0;

protected:
    ~IStringAttributes() = default;
};

// What an event's provider tells (0x1560A).
class IEventInfo : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kEventInfoIID;
    virtual TSString GetEventName() const = 0;
    virtual std::int32_t GetEventNumber() const = 0;

protected:
    ~IEventInfo() = default;
};

// The behaviour suite of the active selection (0x15604): it speaks of one
// selected button.
class IBehaviorSuite : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kBehaviorSuiteIID;
    // The selection is one button whose actions may change.
    virtual bool16 CanEditBehaviors() = 0;
    // The selected button reacts to the event; false for null.
    virtual bool16 AcceptsEvent(IEventInfo* event) = 0;
    // The actions of the event, in the order they run.
    virtual std::int32_t CountBehaviors(std::int32_t event) = 0;
    virtual UID GetNthBehavior(std::int32_t event, std::int32_t index) = 0;
    // Adds an action of the kind that the provider (a kBehaviorKindService
    // provider's boss) stands for at the end of the event's actions, as one
    // command; its UID goes to `made`. Without a provider, or with one that
    // names no known kind, nothing is made and kFailure is answered.
    virtual ErrorCode AddBehaviorOfKind(std::int32_t event, ITSUnknown* kindProvider, UID* made) = 0;
    // Turns an action of the selected button on or off, as one command.
    virtual ErrorCode EnableBehavior(UID action, bool16 enable) = 0;
    // Removes an action of the selected button from its event, as one command.
    virtual ErrorCode DeleteBehavior(UID action) = 0;
    // Moves an action of the selected button to the event's list, before the
    // action now at `position` of that list (at its end for the list's count),
    // as one command. A move that leaves every list as it was runs no command.
    // A position outside 0 to the count is refused.
    virtual ErrorCode MoveBehavior(UID action, std::int32_t event, std::int32_t position) = 0;
    // The selected button's database and every action of it; none and an
    // empty map without a sole selected button.
    virtual IDataBase* GetAllBehaviors(BehaviorMap* actions) = 0;
    // Replaces the settings of an action of the event by those of `settings`
    // (its enabled flag stays), as one command; settings equal to the
    // action's run no command. An action the event does not hold, or no
    // settings, is refused.
    virtual ErrorCode ChangeBehavior(std::int32_t event, UID action, IBehaviorData* settings) = 0;

protected:
    ~IBehaviorSuite() = default;
};
