#pragma once

#include "ZipByteCodec.h"
#include "ZipEntryDataCheck.h"
#include "pkg/Forward.h"

#include <exception>
#include <memory>
#include <streambuf>

namespace pkg::zip {

class ZipPkgFile;

// The stream buffer of one entry stream: reads or writes the entry's bytes in the package file or
// in the entry's temporary file, keeps the CRC-32 and the sizes, writes the local header lazily and
// finishes the entry's records when closed.
class ZipPkgStreamBuf : public std::streambuf {
public:
    ZipPkgStreamBuf(ZipPkgFile* entry, int mode, bool raw, bool temporary);
    ~ZipPkgStreamBuf() override;

    // Finishes the stream once; later calls do nothing. A write into the output that is given up
    // (giveUp), or that cannot be finished, leaves the entry as it was before the stream opened.
    void Close(bool giveUp = false);
    // The entry goes away first: the stream stops without finishing anything.
    void Detach();
    ZipPkgFile* Entry() const { return entry_; }
    bool IsOpen() const { return open_; }

protected:
    int_type overflow(int_type c) override;
    int_type underflow() override;
    std::streamsize xsgetn(char* data, std::streamsize count) override;
    std::streamsize xsputn(const char* data, std::streamsize count) override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir way, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

private:
    static constexpr size_t kPutback = 4;
    static constexpr size_t kGetArea = 6;

    void SetUpWrite();
    void WriteLocalHeader();
    void SetUpRead();
    void SetUpTemporary();
    void ExpandForSeeking();
    void FinishWrite();
    void FinishEntry();
    uint32_t StoredDataCrc();
    void Withdraw(std::exception_ptr failure);
    std::streamsize Put(const char* data, std::streamsize count);
    void KeepPutback(const char* data, size_t count);
    size_t ReadData(char* data, size_t count);

    ZipPkgFile* entry_ = nullptr;
    int mode_ = 0;
    bool raw_ = false;
    bool open_ = true;
    bool temporary_ = false;
    bool headerWritten_ = false;
    bool rewritten_ = false;  // a write stream that sought: written out of order
    char getArea_[kPutback + kGetArea] = {};
    uint64_t position_ = 0;
    uint64_t size_ = 0;
    std::unique_ptr<ZipByteCodec> codec_;
    // Checks the plain bytes of an entry read from the package file, while they are read in order.
    std::unique_ptr<ZipEntryDataCheck> check_;
    // The first error of a write, which the stream itself only shows as its bad state.
    std::exception_ptr writeFailure_;
    // A deflated entry that is sought is expanded into a file of the stream's own.
    IPkgFSFilePtr expanded_;
};

}  // namespace pkg::zip
