#include "lintel/Product.h"

#include "Host.h"

std::int32_t Product::Get() { return kDesktopProduct; }

TSString Product::GetVersionString() {
    // The same version the plug-ins' version resources carry.
    TSString version(L"6.0");
    version.SetTranslatable(kFalse);
    return version;
}

std::uint32_t Product::GetLocale() {
    const lintel::Host* host = lintel::Host::current();
    if (!host) return 0;
    return static_cast<std::uint32_t>(host->locale().featureSet) << 16 | host->locale().language;
}
