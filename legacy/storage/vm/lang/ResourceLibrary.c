/* The language resource library holds resources only; this gives the linker
   something to make a DLL of. */
int brkvmr32_resource_library;
