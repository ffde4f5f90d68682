#pragma once

#include "canvas_drawbot/ResourceManager.h"

#include <windows.h>

namespace zelui::utility {

// The resources and cursors of one module.
class OS_ResourceManager : public ResourceManager {
public:
    explicit OS_ResourceManager(HINSTANCE module) : module_(module) {}

    // Reports "Unable to access resource." when the module lacks it.
    void LoadResourceData(const wchar_t* name, const wchar_t* type,
                          std::vector<std::uint8_t>& bytes) override;
    bool HasResource(const wchar_t* name, const wchar_t* type) override;
    // 0 to 4 are the system's arrow, I-beam, wait, cross and no cursors; any other id a
    // cursor of the module. An id the module lacks leaves the cursor as it is.
    void SetCursor(std::int32_t cursorId) override;

    HINSTANCE GetModule() const { return module_; }

private:
    HINSTANCE module_;
};

}  // namespace zelui::utility
