// TSReaderHost: reads legacy documents for a client process, so that a crash
// while reading a damaged one ends only this process.
#include "ReaderServer.h"

#include <windows.h>

int main() { return run_reader_server(GetCommandLineA(), {}); }
