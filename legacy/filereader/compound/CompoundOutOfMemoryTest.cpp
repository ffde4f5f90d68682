// The file manager reaches the compound-file procedures through a table of C
// functions: an exception the check of a file lets go (memory the 32-bit
// process cannot give) must end there as an error code. This program's
// allocations go through the operators below, which refuse large blocks on
// demand.
#include "CompoundSpec.h"
#include "support/TempDir.h"
#include "testing/CompoundTestFiles.h"
#include "tscompound/CompoundError.h"
#include "tscompound/CompoundFile.h"

#include <brkvm/BRKVM32CJK.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <new>
#include <string>

namespace {

// Blocks of this size and larger are refused.
size_t gRefusedFrom = SIZE_MAX;

class RefusedAllocations {
public:
    explicit RefusedAllocations(size_t from) { gRefusedFrom = from; }
    ~RefusedAllocations() { gRefusedFrom = SIZE_MAX; }
    RefusedAllocations(const RefusedAllocations&) = delete;
    RefusedAllocations& operator=(const RefusedAllocations&) = delete;
};

}  // namespace

// The process heap, which the compiler does not take for a mismatch of new and free.
void* operator new(std::size_t size) {
    if (size >= gRefusedFrom) throw std::bad_alloc();
    if (void* block = HeapAlloc(GetProcessHeap(), 0, size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
    if (block) HeapFree(GetProcessHeap(), 0, block);
}
void operator delete(void* block, std::size_t) noexcept { operator delete(block); }

namespace {

TEST(CompoundOutOfMemory, OpenAnswersAnErrorWhereTheCheckGetsNoMemory) {
    const compound_testing::ComScope com;
    const testing_support::TempDir dir(L"compound-memory");
    const auto file = dir / L"document.tsd";
    compound_testing::writeCompoundFile(file, {{"Tessarine", std::string(5000, 'T')}});
    _FILESPEC spec = compound_testing::compoundSpec(file);
    uint16_t code = 0;
    {
        // The check reads the sector table a sector at a time.
        const RefusedAllocations refused(512);
        code = mvCDOpen(&spec, FM_MODE_READ);
    }
    EXPECT_EQ(code, tscompound::toCode(tscompound::CompoundError::OpenFailed));
    EXPECT_EQ(tscompound::rootOf(&spec), nullptr);
    // With memory, the same file opens.
    EXPECT_EQ(mvCDOpen(&spec, FM_MODE_READ), tscompound::toCode(tscompound::CompoundError::None));
    mvCDClose(&spec);
}

}  // namespace
