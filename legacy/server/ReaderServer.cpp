#include "ReaderServer.h"

#include "ServeRequests.h"
#include "ServerChannel.h"
#include "tscompound/CompoundFile.h"

#include <windows.h>
#include <objbase.h>

namespace {

// A crash while reading a damaged document must end this process at once,
// without a dialog or a debugger that would wait for a person on a machine
// that has none; the client sees the process end.
LONG WINAPI endAtOnce(EXCEPTION_POINTERS* exception) {
    TerminateProcess(GetCurrentProcess(), exception->ExceptionRecord->ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

int run_reader_server(const char* commandLine, const ServeHooks& hooks) {
    SetErrorMode(SEM_NOGPFAULTERRORBOX);
    SetUnhandledExceptionFilter(endAtOnce);
    CoInitialize(nullptr);
    install_cd_file_system();
    {
        ServerChannel channel;
        if (open_server_channel(channel, commandLine, hooks)) serve_requests(channel, hooks);
    }
    uninstall_cd_file_system();
    CoUninitialize();
    return 0;
}
