// A DLL whose functions can only be reached by ordinal, the way the storage
// libraries are bound by their clients.
extern "C" int PlatformAdd(int a, int b) { return a + b; }
extern "C" int PlatformVersion() { return 0x0102; }
