#pragma once

// The welcome screen's interfaces, in their slot order.
#include "greetpane/WelcomeIDs.h"
#include "lintel/CTSUnknown.h"
#include "lintel/TSString.h"

#include <cstdint>

namespace greetpane {

class WelcomeState;

// The show-at-start-up preference, kept with the workspace.
class IWelcomePrefs : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kWelcomePrefsIID;
    virtual void SetShowAtStartup(bool16 show) = 0;
    virtual bool16 GetShowAtStartup() const = 0;

protected:
    ~IWelcomePrefs() = default;
};

// The value the set-preference command stores.
class IWelcomePrefsCmdData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kWelcomePrefsCmdDataIID;
    virtual void Set(bool16 show) = 0;
    virtual bool16 Get() const = 0;

protected:
    ~IWelcomePrefsCmdData() = default;
};

// The welcome screen's operations, on the host's utilities.
class IWelcomeUtils : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kWelcomeUtilsIID;
    // 0: the automatic opening; 1: from the menu.
    virtual void ShowWelcome(std::int16_t mode) = 0;
    virtual void HideWelcome() = 0;
    virtual void SetShowAtStartup(bool16 show) = 0;
    virtual bool16 GetShowAtStartup() = 0;
    virtual void SetSuppressed(std::int16_t flag) = 0;
    virtual std::int16_t IsSuppressed() = 0;
    virtual void ReshowIfWanted() = 0;
    virtual WelcomeState* GetWelcomeState() = 0;
    virtual bool16 IsOnline(const TSString& url) = 0;
    virtual void WaitForWelcome() = 0;
    virtual void ForgetDialog() = 0;
    virtual void DestroyWelcomeState() = 0;

protected:
    ~IWelcomeUtils() = default;
};

// The welcome dialog's keys as actions: Escape cancels (0x601), other keys
// follow the host's shortcuts; kInvalidActionID for none.
class IWelcomeDialogKeyHandler : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kWelcomeDialogKeyHandlerIID;
    static constexpr std::uint32_t kInvalidActionID = 0;
    virtual std::uint32_t KeyToAction(std::int32_t virtualKey, std::int32_t modifiers) = 0;

protected:
    ~IWelcomeDialogKeyHandler() = default;
};

}  // namespace greetpane
