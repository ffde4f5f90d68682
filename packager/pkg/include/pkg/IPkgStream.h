#pragma once

#include "pkg/Forward.h"

#include <iostream>

namespace pkg {

// A byte stream over one entry's data. Errors inside the standard read and write operations set the
// stream's bad state; Close reports its own errors.
class IPkgStream : public std::iostream {
public:
    IPkgStream() : std::iostream(nullptr) {}
    virtual void Close() = 0;
    virtual IPkgFilePtr GetPkgFile() = 0;
};

}  // namespace pkg
