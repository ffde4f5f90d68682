#pragma once

// The host's object-library service (service and interface 0x9801): a plug-in
// asks it for its library commands and processes the command that opens a
// library file in the host's library panel.
#include "lintel/BVFile.h"
#include "lintel/ICommand.h"

class ILibraryCommands : public ITSUnknown {
public:
    // A new command, counted, that opens the library file when processed; the
    // command fails, changing nothing, when there is no such file.
    virtual ICommand* CreateOpenLibraryCommand(const BVFile& file) = 0;

protected:
    ~ILibraryCommands() = default;
};

class ILibraryService : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x9801};
    // The library commands, counted.
    virtual ILibraryCommands* QueryLibraryCommands() = 0;

protected:
    ~ILibraryService() = default;
};

inline constexpr ServiceID kLibraryService{0x9801};
