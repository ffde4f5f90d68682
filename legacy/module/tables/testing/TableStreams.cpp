#include "testing/TableStreams.h"

namespace table_testing {

TableStream::TableStream(const std::string& bytes) : bytes_(new MVMemXferBytes) {
    bytes_->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    bytes_->Seek(0, MVSeekFromStart);
    stream_.reset(MVStreamUtilRef::CreateMemoryStreamRead(bytes_.get()));
}

}  // namespace table_testing
