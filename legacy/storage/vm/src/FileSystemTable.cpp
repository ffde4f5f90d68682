#include "FileSystemTable.h"

#include "LockedBlock.h"
#include "brkvm/BRKVM32CJK.h"

namespace brkvm {

namespace {

struct FileSystemSlot {
    FMFileSystemProcs procs;
    uint32_t inUse;
    BufferingSettings buffering;
};

constexpr uint32_t kNoSlot = 0xFFFFFFFF;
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

uint32_t* fixedRecordOf(uint16_t type) {
    if (type == kTables) return &tablesSlot;
    if (type == kCompound) return &compoundSlot;
    return nullptr;
}

uint16_t takeSlot(uint32_t& slot) {
    if (!slotArray) {
        slotArray = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, sizeof(FileSystemSlot));
        if (!slotArray) return VM_ERR_NO_MEMORY;
        slotCount = 1;
        slot = 0;
        return VM_OK;
    }
    {
        LockedSlots slots(slotArray);
        if (!slots.get()) return VM_ERR_LOCK;
        for (uint32_t i = 0; i < slotCount; ++i) {
            if (slots.get()[i].inUse == 0) {
                slot = i;
                return VM_OK;
            }
        }
    }
    HGLOBAL grown = slotArray;
    const uint16_t error = MMResizeHandle(&grown, (slotCount + 1) * sizeof(FileSystemSlot));
    if (error != VM_OK) return error;
    slotArray = grown;
    slot = slotCount++;
    return VM_OK;
}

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
    if (MMResizeHandle(&shrunk, remaining * sizeof(FileSystemSlot)) != VM_OK) return;
    slotArray = shrunk;
    slotCount = remaining;
}

uint16_t slotOf(uint16_t type, uint32_t& slot) {
    if (const uint32_t* fixed = fixedRecordOf(type)) {
        if (*fixed == kNoSlot) return VM_ERR_NOT_INSTALLED;
        slot = *fixed;
    } else {
        const int16_t number = static_cast<int16_t>(type);
        if (number < 1) return VM_ERR_TYPE_RANGE;
        slot = static_cast<uint32_t>(number) - 1;
    }
    if (slot >= slotCount) return VM_ERR_TYPE_RANGE;
    LockedSlots slots(slotArray);
    if (!slots.get()) return VM_ERR_LOCK;
    return slots.get()[slot].inUse ? VM_OK : VM_ERR_NOT_INSTALLED;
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
    if (slotOf(type, slot) != VM_OK) return false;
    LockedSlots slots(slotArray);
    if (!slots.get()) return false;
    visit(slots.get()[slot].buffering);
    return true;
}

}  // namespace

uint16_t FileSystemTable::install(const FMFileSystemProcs* procs, int16_t* type) {
    if (!procs || !type) return VM_ERR_OTHER;
    uint32_t slot = 0;
    const uint16_t error = takeSlot(slot);
    if (error != VM_OK) return error;
    {
        LockedSlots slots(slotArray);
        if (!slots.get()) return VM_ERR_LOCK;
        FileSystemSlot& entry = slots.get()[slot];
        entry.procs = *procs;
        entry.inUse = 1;
        entry.buffering = BufferingSettings{};
    }
    if (uint32_t* fixed = fixedRecordOf(static_cast<uint16_t>(*type))) {
        *fixed = slot;
        return VM_OK;
    }
    *type = static_cast<int16_t>(slot + 1);
    return VM_OK;
}

uint16_t FileSystemTable::uninstall(int16_t type) {
    uint32_t slot = kNoSlot;
    if (uint32_t* fixed = fixedRecordOf(static_cast<uint16_t>(type))) {
        slot = *fixed;
        *fixed = kNoSlot;
    } else if (type >= 1) {
        slot = static_cast<uint32_t>(type) - 1;
    }
    if (slot == kNoSlot || slot >= slotCount) return VM_ERR_NOT_INSTALLED;
    {
        LockedSlots slots(slotArray);
        if (!slots.get()) return VM_ERR_LOCK;
        slots.get()[slot].inUse = 0;
    }
    if (slot == slotCount - 1) dropTrailingFreeSlots();
    return VM_OK;
}

uint16_t FileSystemTable::procsOf(uint16_t type, FMFileSystemProcs& procs) {
    uint32_t slot = 0;
    const uint16_t error = slotOf(type, slot);
    if (error != VM_OK) return error;
    // A copy, so that a procedure may itself install or uninstall types while
    // it runs.
    LockedSlots slots(slotArray);
    if (!slots.get()) return VM_ERR_LOCK;
    procs = slots.get()[slot].procs;
    return VM_OK;
}

bool FileSystemTable::settingsOf(uint16_t type, BufferingSettings& settings) {
    return visitSettings(type, [&](BufferingSettings& held) { settings = held; });
}

bool FileSystemTable::setSettings(uint16_t type, const BufferingSettings& settings) {
    return visitSettings(type, [&](BufferingSettings& held) { held = settings; });
}

}  // namespace brkvm

extern "C" {

uint16_t VMAPI FMInstall(const FMFileSystemProcs* procs, int16_t* type) {
    return brkvm::FileSystemTable::install(procs, type);
}

uint16_t VMAPI FMUninstall(int16_t type) { return brkvm::FileSystemTable::uninstall(type); }

}  // extern "C"
