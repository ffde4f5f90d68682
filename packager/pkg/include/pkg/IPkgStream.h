#pragma once

#include "pkg/Forward.h"

#include <iostream>

namespace pkg {

// A byte stream over one entry's data. Errors inside the standard read and write operations set the
// stream's bad state; Close reports its own errors. A write stream closed in the bad state (after a
// failed write, or set bad by its writer to give up) does not finish its entry: the entry stays as
// it was before the stream opened, and Close reports the write's error, if there was one.
class IPkgStream : public std::iostream {
public:
    IPkgStream() : std::iostream(nullptr) {}
    virtual void Close() = 0;
    virtual IPkgFilePtr GetPkgFile() = 0;
};

}  // namespace pkg
