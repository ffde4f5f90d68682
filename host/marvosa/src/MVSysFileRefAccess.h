#pragma once

#include "marvosa/MVFileRef.h"

// The parts of a file reference only the framework itself uses.
struct MVSysFileRefAccess {
    static MVSysFileRef makeUnicode(const wchar_t* path);
    // Null for an ANSI or empty reference.
    static const wchar_t* widePath(const MVSysFileRef& file);
};
