#pragma once

// Two of the application's commands, made by class through the host's command
// utilities: closing a dialog (class 0x11A, the dialog in data 0xE05) and
// opening a file (class 0x1BB0C, the file in data 0x730B). The opening tells
// the application's subject of the opened document (change 0x133 on 0x103).
#include "lintel/ITSUnknown.h"
#include "lintel/TSString.h"

#include <cstdint>

class IDialog;

inline constexpr ClassID kCloseDialogCmdBoss{0x11A};
inline constexpr ClassID kOpenFileCmdBoss{0x1BB0C};

class IDialogCmdData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0xE05};
    // Not counted: the caller keeps the dialog until the command has run.
    virtual void Set(IDialog* dialog) = 0;
    virtual IDialog* Get() const = 0;

protected:
    ~IDialogCmdData() = default;
};

class IOpenFileCmdData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x730B};
    // The file's full path and the four opening values the caller passes on
    // (the welcome screen gives 2, 0, 0, 0).
    virtual void Set(const TSString& path, std::int32_t first, std::int32_t second, std::int32_t third,
                     std::int32_t fourth) = 0;
    virtual TSString GetPath() const = 0;
    virtual std::int32_t GetValue(std::int32_t index) const = 0;

protected:
    ~IOpenFileCmdData() = default;
};
