#include "lintel/Product.h"

std::int32_t Product::Get() { return kDesktopProduct; }

TSString Product::GetVersionString() {
    // The same version the plug-ins' version resources carry.
    TSString version(L"6.0");
    version.SetTranslatable(kFalse);
    return version;
}
