// Runs a program on a desktop of its own, so that several programs that each
// need the focus, the foreground window, the keyboard state or the cursor run
// at once without seeing each other's input: Wine keeps all of these per
// desktop. The desktop stays in the interactive window station, since Wine
// sends no pointer input to a window station of another kind; the clipboard
// therefore stays shared.
//
//   run_in_own_desktop <program> [arguments...]
//
// Exits with the program's exit code; a stopped launcher takes the program down
// with it, so a test run's time-out never leaves the program running.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

struct OwnedHandle {
    HANDLE value = nullptr;
    ~OwnedHandle() {
        if (value) CloseHandle(value);
    }
};

int fail(const char* what) {
    std::fprintf(stderr, "run_in_own_desktop: %s failed (error %lu)\n", what, GetLastError());
    return 2;
}

// The launcher's own command line after its first argument, exactly as given,
// so the program sees its arguments unchanged.
const wchar_t* commandAfterLauncher() {
    const wchar_t* at = GetCommandLineW();
    bool quoted = false;
    for (; *at && (quoted || (*at != L' ' && *at != L'\t')); ++at) {
        if (*at == L'"') quoted = !quoted;
    }
    while (*at == L' ' || *at == L'\t') ++at;
    return at;
}

}  // namespace

int wmain(int argc, wchar_t** /*argv*/) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: run_in_own_desktop <program> [arguments...]\n");
        return 2;
    }
    std::wstring desktopName = L"own-desktop-" + std::to_wstring(GetCurrentProcessId());
    HDESK desktop = CreateDesktopW(desktopName.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    if (!desktop) return fail("CreateDesktop");

    OwnedHandle job{CreateJobObjectW(nullptr, nullptr)};
    if (!job.value) return fail("CreateJobObject");
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!SetInformationJobObject(job.value, JobObjectExtendedLimitInformation, &limits, sizeof limits))
        return fail("SetInformationJobObject");

    std::wstring command = commandAfterLauncher();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.lpDesktop = desktopName.data();
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr, nullptr,
                        &startup, &process))
        return fail("CreateProcess");
    OwnedHandle processHandle{process.hProcess};
    OwnedHandle threadHandle{process.hThread};
    if (!AssignProcessToJobObject(job.value, process.hProcess)) {
        TerminateProcess(process.hProcess, 2);
        return fail("AssignProcessToJobObject");
    }
    ResumeThread(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD exitCode = 2;
    GetExitCodeProcess(process.hProcess, &exitCode);
    return static_cast<int>(exitCode);
}
