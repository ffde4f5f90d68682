// Child side of the process-channel smoke test: opens the parent's named
// mapping and events, answers one request, then waits to be terminated.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 5) return 2;
    HANDLE request = OpenEventA(SYNCHRONIZE | EVENT_MODIFY_STATE, FALSE, argv[1]);
    HANDLE reply = OpenEventA(SYNCHRONIZE | EVENT_MODIFY_STATE, FALSE, argv[2]);
    HANDLE mapping = OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, argv[3]);
    if (!request || !reply || !mapping) return 3;
    auto* shared = static_cast<unsigned char*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    if (!shared) return 4;

    WaitForSingleObject(request, INFINITE);
    ResetEvent(request);
    unsigned value = 0;
    std::memcpy(&value, shared, sizeof value);
    value = value * 2 + static_cast<unsigned>(std::strtoul(argv[4], nullptr, 10) != 0);
    std::memcpy(shared, &value, sizeof value);
    shared[65539] = 0x5A;  // the last byte of the mapping is usable
    SetEvent(reply);

    Sleep(INFINITE);
    return 0;
}
