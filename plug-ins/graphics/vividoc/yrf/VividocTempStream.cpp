// The temporary stream and its data: bytes go to a temporary file, and
// closing hands a read stream over the finished file to the callback that
// was set before opening.
#include "lintel/CTSUnknown.h"
#include "lintel/FileUtils.h"
#include "lintel/InterfacePtr.h"
#include "lintel/StreamUtil.h"
#include "shell/RegisterImplementation.h"
#include "vividoc_yrf/IVividocTempStreamData.h"

#include <optional>

namespace {

using Callback = IVividocTempStreamData::Callback;
using vividoc::GraphicsSmartPtr;

constexpr std::int32_t kReadMode = kStreamOpenRead;

constexpr std::uint32_t kAnyCode = 0x3F3F3F3F;  // "????"

class VividocTempStreamData final : public CTSUnknown<IVividocTempStreamData> {
public:
    using CTSUnknown::CTSUnknown;

    void SetCallback(Callback* callback) override { callback_ = GraphicsSmartPtr<Callback>::shared(callback); }
    Callback* GetCallback() const override { return callback_.get(); }

private:
    GraphicsSmartPtr<Callback> callback_;
};

// A stream of the host's kind whose count and other interfaces are its boss's.
class VividocTempStream final : public VividocTempStreamBase {
public:
    explicit VividocTempStream(ITSUnknown* boss) : boss_(boss) {
        file_.SetTemporaryFile(TSString(L"ID_Vividoc.tmp"));
    }
    ~VividocTempStream() override { Close(); }

    ITSUnknown* QueryInterface(TSIID iid) override { return boss_->QueryInterface(iid); }
    void AddRef() override { boss_->AddRef(); }
    void Release() override { boss_->Release(); }

    bool Open() override {
        if (open_) return false;
        const InterfacePtr<IVividocTempStreamData> data(boss_, UseDefaultIID());
        callback_ = GraphicsSmartPtr<Callback>::shared(data ? data->GetCallback() : nullptr);
        if (!file_.SetUniqueName()) return false;
        // In place: the transfer object is the host's, and so would be the delete of a heap copy.
        bytes_.emplace(file_.GetSysFile(), kFileXferWriteExisting);  // made new and empty by the utility
        open_ = bytes_->IsOpen() != kFalse;
        if (open_)
            Attach(&*bytes_, kStreamWriting);
        else
            bytes_.reset();
        return open_;
    }

    void Close() override {
        if (!open_) return;
        // A write that failed left the file short: its bytes count as lost.
        const bool complete = GetState() == kStreamGood;
        // Detached without the host stream's flush to disk: the file is read
        // back at once and removed, so nothing is gained by waiting for the disk.
        Attach(nullptr, kStreamWriting);
        bytes_->Close();
        bytes_.reset();
        open_ = false;
        const BVFile file = file_.GetSysFile();
        if (callback_) {
            const InterfacePtr<ITSStream> finished(
                complete ? StreamUtil::CreateFileStreamRead(file, kReadMode, kAnyCode, kAnyCode) : nullptr);
            // Content that cannot be read back is reported as missing, never dropped silently.
            callback_->StreamClosed(finished.get());
            if (finished) finished->Close();
        }
        WFileUtility::RemoveTemporaryFile(file);
    }

private:
    ITSUnknown* boss_;
    bool open_ = false;
    WFileUtility file_;
    std::optional<FileXferBytes> bytes_;
    GraphicsSmartPtr<Callback> callback_;
};

}  // namespace

REGISTER_IMPLEMENTATION(VividocTempStream, 0x2051F, false);
REGISTER_IMPLEMENTATION(VividocTempStreamData, 0x20520, false);
