#include "lintel/Product.h"

#include "Host.h"
#include "HostVersion.h"
#include "lintel/inspect/ProductControl.h"

namespace {

// The product tests make the host run as; the desktop editor unless they say.
std::int32_t runningProduct = kDesktopProduct;

}  // namespace

std::int32_t Product::Get() { return runningProduct; }

void LintelSetProduct(std::int32_t product) { runningProduct = product; }

TSString Product::GetVersionString() {
    TSString version = TSString::FromUTF8(lintel::kHostVersionText);
    version.SetTranslatable(kFalse);
    return version;
}

std::uint32_t Product::GetLocale() {
    const lintel::Host* host = lintel::Host::current();
    if (!host) return 0;
    return static_cast<std::uint32_t>(host->locale().featureSet) << 16 | host->locale().language;
}
