#pragma once

#include "../mervlib/RefCountedObject.h"
#include "pkg/Forward.h"

#include <cstdint>
#include <utility>

namespace ucfpkg {

// The package a script has open, with the mode it was created with.
class UCFPackageRef : public mervlib::RefCountedObject {
public:
    UCFPackageRef(pkg::IPackagePtr package, std::int32_t openMode)
        : package_(std::move(package)), openMode_(openMode) {}

    const pkg::IPackagePtr& Package() const { return package_; }
    std::int32_t OpenMode() const { return openMode_; }

private:
    [[maybe_unused]] std::int32_t reserved_ = 0;
    pkg::IPackagePtr package_;
    std::int32_t openMode_;
};

}  // namespace ucfpkg
