// Entry points whose implementation is still to come.
#include "brkvm/BRKVM32CJK.h"

extern "C" {

// The functions here return VM_ERR_OTHER without touching their arguments, so handles and lengths
// passed by pointer keep whatever the caller had in them.
uint16_t VMAPI LzwCmOpen(HGLOBAL* session, uint32_t largestStrip, HGLOBAL* output) { return VM_ERR_OTHER; }
uint16_t VMAPI LzwCmStrip(HGLOBAL session, uint32_t length, const void* strip, uint32_t* compressedLength) { return VM_ERR_OTHER; }
uint16_t VMAPI LzwCmClose(HGLOBAL session) { return VM_ERR_OTHER; }
uint16_t VMAPI LzwDeOpen(uint32_t codes, HGLOBAL* codeTable, HGLOBAL* codeBuffer) { return VM_ERR_OTHER; }
uint16_t VMAPI LzwDeChunk(HGLOBAL compressed, uint32_t compressedLength, HGLOBAL codeBuffer, HGLOBAL codeTable, uint32_t capacity, HGLOBAL output) { return VM_ERR_OTHER; }
uint16_t VMAPI LzwDeClose(HGLOBAL codeTable, HGLOBAL codeBuffer) { return VM_ERR_OTHER; }

}
