// Debug hooks that clients still call; they do nothing in this library.
#include "brkvm/BRKVM32CJK.h"

extern "C" {

void VMAPI DBFile(void*) {}
void VMAPI DBPort(void*) {}
void VMAPI DBHeap(void*) {}
void VMAPI DBCallBack(void*, void*) {}
void VMAPI DBPrintf(const char*, ...) {}
void VMAPI DBVPrintf(const char*, va_list) {}
void VMAPI DBAppend(void*) {}

}  // extern "C"
