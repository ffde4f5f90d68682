/*
 * Keeps the procedures and buffering settings of the installed file-system types, for lookup by
 * type number. Installing finds or makes a slot and turns its index into the number; slotOf turns
 * the number back into an index for the later lookups. The slots lie in one movable block shared
 * by all calls, so a pointer into it holds only while a LockedSlots object lives, and the lock
 * must end before the block is resized. slotArray and slotCount describe the same block and have
 * to change together.
 */
#include "FileSystemTable.h"

#include "LockedBlock.h"
#include "brkvm/BRKVM32CJK.h"

namespace brkvm {

namespace {

struct FileSystemSlot {
    FMFileSystemProcs procs;
    // Zero marks a slot as free. Uninstalling clears only this field, and the next installation
    // overwrites the whole slot.
    uint32_t inUse;
    BufferingSettings buffering;
};

constexpr uint32_t kNoSlot = 0xFFFFFFFF;
// Records carry the type unsigned, so the negative fixed numbers are compared in that form: -99
// becomes 65437.
constexpr uint16_t kTables = static_cast<uint16_t>(FS_TYPE_TABLES);
constexpr uint16_t kCompound = static_cast<uint16_t>(FS_TYPE_COMPOUND);

HGLOBAL slotArray = nullptr;
uint32_t slotCount = 0;
uint32_t tablesSlot = kNoSlot;
uint32_t compoundSlot = kNoSlot;

// Plain files and the files-in-tables type have settings of their own, outside
// the slots.
BufferingSettings plainSettings{1, 1, {}};
BufferingSettings tablesSettings;

using LockedSlots = LockedBlock<FileSystemSlot>;

// Null means an ordinary numbered type. The pointer lets install and uninstall change the record
// as well as read it.
uint32_t* fixedRecordOf(uint16_t type) {
    if (type == kTables) return &tablesSlot;
    if (type == kCompound) return &compoundSlot;
    return nullptr;
}

// Picks the lowest free slot and grows the array by one only when there is none. With slots 0 and
// 2 in use it answers 1. The slot is not marked here, so the caller must fill it before another is
// taken.
Result takeSlot(uint32_t& slot) {
    if (!slotArray) {
        slotArray = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, sizeof(FileSystemSlot));
        if (!slotArray) return VMError::NoMemory;
        slotCount = 1;
        slot = 0;
        return VMError::None;
    }
    {
        LockedSlots slots(slotArray);
        if (!slots.get()) return VMError::LockFailed;
        for (uint32_t i = 0; i < slotCount; ++i) {
            if (slots.get()[i].inUse == 0) {
                slot = i;
                return VMError::None;
            }
        }
    }
    // The resize works on a copy of the handle, so a failure leaves the array and its count as
    // they were.
    HGLOBAL grown = slotArray;
    const Result error = Result::fromCode(MMResizeHandle(&grown, (slotCount + 1) * sizeof(FileSystemSlot)));
    if (error) return error;
    slotArray = grown;
    slot = slotCount++;
    return VMError::None;
}

// Only slots at the end can go, because a type's number is tied to its index. With slot 0 in use
// and slots 1 and 2 free, the count drops from 3 to 1; a free slot between used ones stays.
void dropTrailingFreeSlots() {
    uint32_t remaining = slotCount;
    {
        LockedSlots slots(slotArray);
        if (!slots.get()) return;
        while (remaining > 0 && slots.get()[remaining - 1].inUse == 0) --remaining;
    }
    if (remaining == slotCount) return;
    if (remaining == 0) {
        GlobalFree(slotArray);
        slotArray = nullptr;
        slotCount = 0;
        return;
    }
    HGLOBAL shrunk = slotArray;
    // If shrinking fails, the old count still matches the block, and the free slots at its end can
    // be taken again.
    if (MMResizeHandle(&shrunk, remaining * sizeof(FileSystemSlot))) return;
    slotArray = shrunk;
    slotCount = remaining;
}

// Turns a type number into the index of a slot in use. An empty table has a count of 0, so the
// range check answers before the null handle is locked.
Result slotOf(uint16_t type, uint32_t& slot) {
    if (const uint32_t* fixed = fixedRecordOf(type)) {
        if (*fixed == kNoSlot) return VMError::NotInstalled;
        slot = *fixed;
    } else {
        // Read as signed again, so that zero and negative numbers other than the fixed ones are
        // refused.
        const int16_t number = static_cast<int16_t>(type);
        if (number < 1) return VMError::TypeOutOfRange;
        slot = static_cast<uint32_t>(number) - 1;
    }
    if (slot >= slotCount) return VMError::TypeOutOfRange;
    LockedSlots slots(slotArray);
    if (!slots.get()) return VMError::LockFailed;
    return slots.get()[slot].inUse ? VMError::None : VMError::NotInstalled;
}

// Gives visit the settings of a type where they are kept: beside the table for
// plain files and files in tables, in the slot for an installed type.
template <typename Visit>
bool visitSettings(uint16_t type, Visit visit) {
    if (type == FS_TYPE_PLAIN) {
        visit(plainSettings);
        return true;
    }
    if (type == kTables) {
        visit(tablesSettings);
        return true;
    }
    uint32_t slot = 0;
    if (slotOf(type, slot)) return false;
    LockedSlots slots(slotArray);
    if (!slots.get()) return false;
    // The visitor runs while the array is locked, so it must not install or uninstall a type.
    visit(slots.get()[slot].buffering);
    return true;
}

}  // namespace

// type is read as well as written: a fixed number on entry asks for that type and stays as it is,
// any other value is replaced by the new number. The caller must therefore set it beforehand.
Result FileSystemTable::install(const FMFileSystemProcs* procs, int16_t* type) {
    if (!procs || !type) return VMError::Other;
    uint32_t slot = 0;
    const Result error = takeSlot(slot);
    if (error) return error;
    {
        LockedSlots slots(slotArray);
        if (!slots.get()) return VMError::LockFailed;
        FileSystemSlot& entry = slots.get()[slot];
        entry.procs = *procs;
        entry.inUse = 1;
        // A slot may have served another type before, whose settings must not pass to this one.
        entry.buffering = BufferingSettings{};
    }
    if (uint32_t* fixed = fixedRecordOf(static_cast<uint16_t>(*type))) {
        *fixed = slot;
        return VMError::None;
    }
    *type = static_cast<int16_t>(slot + 1);
    return VMError::None;
}

// The freed number can be given out again by a later installation, so callers must stop using it.
Result FileSystemTable::uninstall(int16_t type) {
    uint32_t slot = kNoSlot;
    if (uint32_t* fixed = fixedRecordOf(static_cast<uint16_t>(type))) {
        slot = *fixed;
        *fixed = kNoSlot;
    } else if (type >= 1) {
        slot = static_cast<uint32_t>(type) - 1;
    }
    if (slot == kNoSlot || slot >= slotCount) return VMError::NotInstalled;
    {
        LockedSlots slots(slotArray);
        if (!slots.get()) return VMError::LockFailed;
        slots.get()[slot].inUse = 0;
    }
    // Free slots can appear at the end only when the last one was freed, so other cases need no
    // trimming.
    if (slot == slotCount - 1) dropTrailingFreeSlots();
    return VMError::None;
}

Result FileSystemTable::procsOf(uint16_t type, FMFileSystemProcs& procs) {
    uint32_t slot = 0;
    const Result error = slotOf(type, slot);
    if (error) return error;
    // A copy, so that a procedure may itself install or uninstall types while
    // it runs.
    LockedSlots slots(slotArray);
    if (!slots.get()) return VMError::LockFailed;
    procs = slots.get()[slot].procs;
    return VMError::None;
}

// Copies the settings out; a false answer leaves the caller's copy unchanged.
bool FileSystemTable::settingsOf(uint16_t type, BufferingSettings& settings) {
    return visitSettings(type, [&](BufferingSettings& held) { settings = held; });
}

bool FileSystemTable::setSettings(uint16_t type, const BufferingSettings& settings) {
    return visitSettings(type, [&](BufferingSettings& held) { held = settings; });
}

}  // namespace brkvm

using brkvm::toCode;
using brkvm::VMError;

extern "C" {

uint16_t VMAPI FMInstall(const FMFileSystemProcs* procs, int16_t* type) {
    return brkvm::FileSystemTable::install(procs, type).code();
}

uint16_t VMAPI FMUninstall(int16_t type) { return brkvm::FileSystemTable::uninstall(type).code(); }

}  // extern "C"
