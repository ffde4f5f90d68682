#pragma once

// The session's layout preferences as plug-ins reach them: the preference
// utilities (0x19B, on the utilities boss) give a preference interface of the
// session workspace, and the set-preference command (class 0x141) changes
// one. The command's data (0x1013) names the preference it changes; the
// workspace's subject hears the command's class as the change, on protocol
// kWorkspacePreferencesProtocol, with the command as the changer. A session
// preference: no document's undo step holds it.
#include "lintel/ITSUnknown.h"

#include <cstdint>

inline constexpr ClassID kSetPreferenceCmdBoss{0x141};
inline constexpr TSIID kWorkspacePreferencesProtocol{0x128};
// The form-field UI kind the layout starts with: the one the button plug-in's
// factories stand for.
inline constexpr ClassID kDefaultFormFieldUIKind{0x14603};

class IPreferenceUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x19B};
    // The workspace's preference interface, counted; null for none.
    virtual ITSUnknown* QueryPreferences(TSIID preference) = 0;

protected:
    ~IPreferenceUtils() = default;
};

// Layout preferences (0x1D010).
class ILayoutPreferences : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x1D010};
    // Whether drawing stops while the active layer is hidden or locked, or
    // while no layer is active. Off until set.
    virtual bool16 GetBlockDrawingOnUnusableLayer() const = 0;
    virtual void SetBlockDrawingOnUnusableLayer(bool16 blocks) = 0;
    // The kind of user interface the layout gives form fields: the kind a
    // form-field UI factory reports. kDefaultFormFieldUIKind until set.
    virtual ClassID GetFormFieldUIKind() const = 0;
    virtual void SetFormFieldUIKind(ClassID kind) = 0;

protected:
    ~ILayoutPreferences() = default;
};

// Data of the set-preference command: which preference, and its new value.
class IPreferenceCmdData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x1013};
    virtual void Set(TSIID preference, bool16 on) = 0;
    virtual TSIID GetPreference() const = 0;
    virtual bool16 GetValue() const = 0;

protected:
    ~IPreferenceCmdData() = default;
};
