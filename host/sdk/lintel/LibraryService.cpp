// The host's object-library service: the command that opens a library file
// records the file as opened in the library panel (no panel is shown headless).
#include "LibraryService.h"

#include "FileServices.h"
#include "Host.h"
#include "HostImplementations.h"
#include "ModuleResources.h"
#include "lintel/CTSUnknown.h"
#include "lintel/CmdUtils.h"
#include "lintel/CommandData.h"
#include "lintel/ErrorUtils.h"
#include "lintel/ILibraryService.h"
#include "lintel/IServiceRegistry.h"
#include "lintel/InterfacePtr.h"
#include "lintel/inspect/LibraryControl.h"

namespace lintel {
namespace {

// The stand-in's choices.
constexpr ClassID kLibraryServiceBoss{0xFF0090};
constexpr ClassID kOpenLibraryCmdBoss{0xFF0091};
// The number 0xFF0090 names a class, an implementation and an interface; the three identifier
// types keep them apart.
constexpr ImplementationID kLibraryProviderImpl{0xFF0090};
constexpr ImplementationID kLibraryServiceImpl{0xFF0091};
constexpr ImplementationID kLibraryCommandsImpl{0xFF0092};
constexpr ImplementationID kOpenLibraryCmdImpl{0xFF0093};
constexpr TSIID kLibraryCommandsIID{0xFF0090};

// Marks the boss it sits on as a provider of kLibraryService; the working interfaces are on the
// same boss.
class LibraryProvider final : public CTSUnknown<IServiceProvider> {
public:
    using CTSUnknown::CTSUnknown;
    ServiceID GetServiceID() const override { return kLibraryService; }
};

class LibraryService final : public CTSUnknown<ILibraryService> {
public:
    using CTSUnknown::CTSUnknown;
    // Asks its own boss for the commands interface. The cast holds because registerLibraryService
    // binds that identifier to LibraryCommands. As with other queries, the caller releases what it
    // gets.
    ILibraryCommands* QueryLibraryCommands() override {
        return static_cast<ILibraryCommands*>(QueryInterface(kLibraryCommandsIID));
    }
};

class LibraryCommands final : public CTSUnknown<ILibraryCommands> {
public:
    using CTSUnknown::CTSUnknown;
    // Only builds the command and stores the file in it; nothing is opened until the caller
    // processes it. The caller also owns the returned reference.
    ICommand* CreateOpenLibraryCommand(const BVFile& file) override {
        ICommand* command = CmdUtils::CreateCommand(kOpenLibraryCmdBoss);
        // The file travels on the command's boss, where Do reads it back through the same
        // interface.
        const InterfacePtr<IFileData> data(command, UseDefaultIID());
        if (data) data->Set(file);
        return command;
    }
};

// Opening a library changes no document: nothing to undo.
class OpenLibraryCommand final : public Command {
public:
    explicit OpenLibraryCommand(ITSUnknown* boss) : Command(boss) { SetUndoability(kNoUndo); }

protected:
    void Do() override {
        const InterfacePtr<IFileData> data(Boss(), UseDefaultIID());
        Host* host = Host::current();
        // A boss without file data gives an empty file, which then goes through the same check as
        // a file that is not on disk.
        const BVFile file = data ? data->Get() : BVFile();
        // Do returns nothing, so failure is told through the global error code, and no opening is
        // recorded.
        if (!host || !file.Exists()) return TSSetGlobalErrorCode(kFailure);
        host->files().recordLibraryOpen(toUtf8(pathOf(file)));
    }
    TSString CreateName() override { return TSString(L"Open Library"); }
};

}  // namespace

// Registers the four implementations and then the two classes built from them. The provider, the
// service and the commands share one boss, which is what lets the service find the commands by a
// query on itself.
void registerLibraryService(ImplementationTable& implementations, ClassTable& classes) {
    implementations.add(hostImplementation<LibraryProvider>(kLibraryProviderImpl));
    implementations.add(hostImplementation<LibraryService>(kLibraryServiceImpl));
    implementations.add(hostImplementation<LibraryCommands>(kLibraryCommandsImpl));
    implementations.add(hostImplementation<OpenLibraryCommand>(kOpenLibraryCmdImpl));
    classes.define(kLibraryServiceBoss, kInvalidClass,
                   {{kServiceProviderIID, kLibraryProviderImpl},
                    {ILibraryService::kDefaultIID, kLibraryServiceImpl},
                    {kLibraryCommandsIID, kLibraryCommandsImpl}},
                   kHostPlugin);
    // The command pairs its own implementation with the host's general file data, which this
    // function does not add to the table.
    classes.define(kOpenLibraryCmdBoss, kInvalidClass,
                   {{kCommandIID, kOpenLibraryCmdImpl}, {kFileDataIID, kFileDataImpl}}, kHostPlugin);
}

}  // namespace lintel

// Without a current host the count is 0, the same as for a host that opened no library.
std::int32_t LintelLibraryOpenCount() {
    lintel::Host* host = lintel::Host::current();
    return host ? static_cast<std::int32_t>(host->files().libraryOpens().size()) : 0;
}

// Valid indexes run from 0 to the count less one; others, and a missing host, answer null. The
// sign is tested before the cast, since -1 would turn into a huge unsigned number.
const char* LintelLibraryOpenAt(std::int32_t index) {
    lintel::Host* host = lintel::Host::current();
    if (!host || index < 0 || static_cast<std::size_t>(index) >= host->files().libraryOpens().size())
        return nullptr;
    return host->files().libraryOpens()[static_cast<std::size_t>(index)].c_str();
}
