/* The language resource library holds resources only. Its entry point does
   nothing, so it needs no runtime library and can sit in any language folder
   on its own. */
int __stdcall ResourceLibraryEntry(void* module, unsigned long reason, void* reserved) {
    (void)module;
    (void)reason;
    (void)reserved;
    return 1;
}
