#pragma once

// The host's outside form-field and behaviour models, as buttons carry them.
#include "lintel/IDataBase.h"
#include "lintel/TSString.h"

#include <cstdint>
#include <utility>
#include <vector>

// The button (28162).
class IButton : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kButtonIID;

protected:
    ~IButton() = default;
};

// Utility 83252: a button's name.
class IButtonNameUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kButtonNameUtilsIID;
    virtual TSString GetButtonName(IButton* button) const = 0;  // empty for null

protected:
    ~IButtonNameUtils() = default;
};

// The button's states (0x1450F): up, over and down.
enum ButtonState : std::int32_t { kButtonUp = 0, kButtonOver = 1, kButtonDown = 2 };

class IStateList : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kStateListIID;
    virtual bool16 StateExists(std::int32_t state) const = 0;
    virtual bool16 IsStateEnabled(std::int32_t state) const = 0;
    virtual std::int32_t GetActiveState() const = 0;
    // Makes an existing state the active one, as drawing a state does: no
    // command and no notification. Answers whether it did.
    virtual bool16 SetActiveStateQuietly(std::int32_t state) = 0;

protected:
    ~IStateList() = default;
};

// Events of the behaviour model.
inline constexpr ClassID kMouseDownEvent{87554};
inline constexpr ClassID kMouseUpEvent{87555};
inline constexpr ClassID kMouseEnterEvent{87556};
inline constexpr ClassID kMouseExitEvent{87557};
inline constexpr ClassID kOnBlurEvent{87558};
inline constexpr ClassID kOnFocusEvent{87559};

// The behaviour model (87553): per event, an ordered list of actions, each a
// boss whose class is its kind (87553 to 87580).
class IBehaviorModel : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kBehaviorModelIID;
    virtual std::int32_t GetActionCount(ClassID event) const = 0;
    virtual UID GetNthAction(ClassID event, std::int32_t index) const = 0;

protected:
    ~IBehaviorModel() = default;
};

// What an action holds besides its kind and its enabled flag; each kind reads
// the fields it uses and carries the others along unchanged.
struct BehaviorSettings {
    TSString url, documentPath, destination;
    UID page;
    std::vector<std::pair<TSString, std::int32_t>> fields;
    // A sound action: the sound (kInvalidUID for none), what it does to it
    // (0 play, 1 stop, 2 pause, 3 resume), its volume (0 to 1) and whether it
    // plays to its end before the next action runs.
    UID sound;
    std::int32_t playOption = 0;
    double volume = 1;
    bool16 synchronous = kFalse;
    // A page step's zoom and a View Zoom action's view setting, as stored.
    std::int32_t zoom = 0;
    std::int32_t viewSetting = 0;

    // A Go To Page action's page, 0-based, as stored: a number past the
    // document's pages is kept. A Movie action's movie (kInvalidUID for none).
    std::int32_t pageNumber = 0;
    UID movie;
    // A Go To Destination action's anchor.
    UID anchor;

    bool operator==(const BehaviorSettings&) const = default;
};

// An action's behaviour data (87559). The provider of an action kind (service
// kBehaviorKindService) answers it too, as a scratch action of its kind that
// holds what is set on it; an action of a document changes only through the
// behaviour suite's commands, so its setters change nothing.
class IBehaviorData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kBehaviorDataIID;
    // The kind of the action: the class of its boss, 87553 to 87580.
    virtual ClassID GetKind() const = 0;
    // The kind's display name, a string key ("Action" for a kind without one).
    virtual TSString GetName() const = 0;
    virtual bool16 IsEnabled() const = 0;
    virtual TSString GetURL() const = 0;
    virtual UID GetPageUID() const = 0;
    virtual TSString GetDocumentPath() const = 0;
    virtual TSString GetDestinationName() const = 0;
    virtual std::int32_t GetFieldCount() const = 0;
    // The field's name and the state the action sets (0 hidden, 1 shown).
    virtual bool16 GetField(std::int32_t index, TSString* name, std::int32_t* state) const = 0;
    virtual void SetEnabled(bool16 enabled) = 0;
    // The whole record, into `buffer`; false (the buffer unchanged) for null.
    virtual bool16 GetSettings(BehaviorSettings* buffer) const = 0;
    virtual void SetSettings(const BehaviorSettings& settings) = 0;
    // A sound action's own fields, as the record holds them.
    virtual UID GetSound() const = 0;
    virtual void SetSound(UID sound) = 0;
    virtual std::int32_t GetPlayOption() const = 0;
    virtual void SetPlayOption(std::int32_t option) = 0;
    virtual double GetVolume() const = 0;
    virtual void SetVolume(double volume) = 0;
    virtual bool16 IsSynchronous() const = 0;
    virtual void SetSynchronous(bool16 synchronous) = 0;
    // A page step's zoom and a View Zoom action's view setting; the file an
    // Open File action opens is its document path.
    virtual std::int32_t GetZoom() const = 0;
    virtual void SetZoom(std::int32_t zoom) = 0;
    virtual std::int32_t GetViewSetting() const = 0;
    virtual void SetViewSetting(std::int32_t setting) = 0;
    virtual void SetDocumentPath(const TSString& path) = 0;

    // A Go To URL action's address, a Go To Page action's 0-based page and a
    // Movie action's movie, as the record holds them.
    virtual void SetURL(const TSString& url) = 0;
    virtual std::int32_t GetPageNumber() const = 0;
    virtual void SetPageNumber(std::int32_t page) = 0;
    virtual UID GetMovie() const = 0;
    virtual void SetMovie(UID movie) = 0;

    // A Go To Destination action's anchor: a UID of the document its path
    // names, kept as stored.
    virtual UID GetAnchor() const = 0;
    virtual void SetAnchor(UID anchor) = 0;

protected:
    ~IBehaviorData() = default;
};
