#include "ZipPkgStream.h"

#include "ZipPkgFile.h"
#include "ZipPkgStreamBuf.h"

namespace pkg::zip {

ZipPkgStream::ZipPkgStream(std::unique_ptr<ZipPkgStreamBuf> buffer) : buffer_(std::move(buffer)) {
    init(buffer_.get());
}

ZipPkgStream::~ZipPkgStream() {
    try {
        Close();
    } catch (...) {}
}

// A stream left bad by a failed write does not finish its entry.
void ZipPkgStream::Close() { buffer_->Close(bad()); }

IPkgFilePtr ZipPkgStream::GetPkgFile() {
    ZipPkgFile* entry = buffer_->Entry();
    return entry ? IPkgFilePtr(entry) : IPkgFilePtr();
}

}  // namespace pkg::zip
