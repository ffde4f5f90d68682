#pragma once

#include "lintel/TSString.h"

#include <cstdint>
#include <span>

namespace vividoc {

// One format the export provider offers.
struct ExportFormat {
    const wchar_t* name;  // also its string key
    const wchar_t* extension;
    ClassID commandClass;
    bool packaged;
    ScriptID scriptID;
};

std::span<const ExportFormat> exportFormats();
// The first row of that name (compared as the host compares strings); null for none.
const ExportFormat* findExportFormat(const TSString& name);

}  // namespace vividoc
