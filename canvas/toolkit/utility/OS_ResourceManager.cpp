/*
 * Reads resources out of one module and sets the mouse cursor by number. Ids 0 to 4 pick system
 * cursors from a table, and higher ids are looked up in the module.
 */
#include "canvas_utility/OS_ResourceManager.h"

#include "canvas_utility/UtilityError.h"

#include <cstring>
#include <iterator>

namespace zelui::utility {

namespace {

// The index is the cursor id, so the order must not change.
const LPCWSTR kSystemCursors[] = {IDC_ARROW, IDC_IBEAM, IDC_WAIT, IDC_CROSS, IDC_NO};

}  // namespace

void OS_ResourceManager::LoadResourceData(const wchar_t* name, const wchar_t* type,
                                          std::vector<std::uint8_t>& bytes) {
    HRSRC found = FindResourceW(module_, name, type);
    if (!found) return reportUtilityError(UtilityError::UnableToAccessResource, false);
    HGLOBAL loaded = LoadResource(module_, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return reportUtilityError(UtilityError::UnableToAccessResource, false);
    // Resized only once the data is at hand, so a failed lookup leaves the caller's bytes as they
    // were.
    bytes.resize(SizeofResource(module_, found));
    if (!bytes.empty()) std::memcpy(bytes.data(), data, bytes.size());
    FreeResource(loaded);
}

bool OS_ResourceManager::HasResource(const wchar_t* name, const wchar_t* type) {
    return FindResourceW(module_, name, type) != nullptr;
}

void OS_ResourceManager::SetCursor(std::int32_t cursorId) {
    if (cursorId >= 0 && cursorId < static_cast<std::int32_t>(std::size(kSystemCursors))) {
        ::SetCursor(LoadCursorW(nullptr, kSystemCursors[cursorId]));
        return;
    }
    // Beyond a word an id would be read as the address of a resource name.
    if (cursorId <= 0 || cursorId > 0xFFFF) return;
    // An id the module lacks loads as null; passing that on would hide the cursor.
    if (HCURSOR cursor = LoadCursorW(module_, MAKEINTRESOURCEW(cursorId))) ::SetCursor(cursor);
}

}  // namespace zelui::utility
