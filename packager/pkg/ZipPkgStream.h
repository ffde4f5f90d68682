/*
 * Wraps the stream buffer of an entry as a package stream, which owns it and closes it when
 * destroyed.
 */
#pragma once

#include "pkg/IPkgStream.h"

#include <memory>

namespace pkg::zip {

class ZipPkgStreamBuf;

class ZipPkgStream : public IPkgStream {
public:
    explicit ZipPkgStream(std::unique_ptr<ZipPkgStreamBuf> buffer);
    ~ZipPkgStream() override;

    void Close() override;
    IPkgFilePtr GetPkgFile() override;

private:
    std::unique_ptr<ZipPkgStreamBuf> buffer_;
};

}  // namespace pkg::zip
