/*
 * Passes package creation and entry name normalisation on to the single ZipPackageFactory
 * instance, so callers depend on two plain functions, not on the factory.
 */
#include "PackageFactoryLink.h"

#include "pkg/ZipPackageFactory.h"

namespace halvorn {

pkg::IPackagePtr OpenNewPackage(const std::string& path) {
    return pkg::zip::ZipPackageFactory::Instance().OpenPackage(path, kScriptPackageOpenMode, nullptr,
                                                               nullptr);
}

std::string NormalizedEntryName(const std::string& name) {
    return pkg::zip::ZipPackageFactory::Instance().NormalizeEntryName(name);
}

}  // namespace halvorn
