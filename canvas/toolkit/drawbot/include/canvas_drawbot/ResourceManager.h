#pragma once

#include <cstdint>
#include <vector>

namespace zelui::utility {

// The module's resources and the cursors, for the toolkit.
class ResourceManager {
public:
    virtual ~ResourceManager() = default;
    // Fills `bytes` with the resource, or leaves it empty when there is none.
    virtual void LoadResourceData(const wchar_t* name, const wchar_t* type,
                                  std::vector<std::uint8_t>& bytes) = 0;
    virtual bool HasResource(const wchar_t* name, const wchar_t* type) = 0;
    // 0 arrow, 1 I-beam, 2 wait, 3 cross, 4 no; any other id names a cursor resource.
    virtual void SetCursor(std::int32_t cursorId) = 0;
};

}  // namespace zelui::utility
