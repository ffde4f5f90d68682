#include "PackageFactoryLink.h"

#include "pkg/ZipPackageFactory.h"

namespace halvorn {

pkg::IPackagePtr OpenNewPackage(const std::string& path) {
    return pkg::zip::ZipPackageFactory::Instance().OpenPackage(path, kScriptPackageOpenMode, nullptr,
                                                               nullptr);
}

}  // namespace halvorn
