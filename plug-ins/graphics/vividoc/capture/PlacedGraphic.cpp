#include "vividoc_capture/PlacedGraphic.h"

#include "lintel/KIVClientObjects.h"
#include "vividoc/EPSClientHandles.h"
#include "vividoc/HostObjects.h"
#include "vividoc_capture/PortOperations.h"
#include "vividoc_helpers/PageGeometry.h"

#include <memory>

namespace vividoc {
namespace {

using Rows = kivclient::ROVPortRows;
using Callback = IVividocUtils::EPSPaintCallback;

constexpr KIVInt32 kPlacedGraphicEPSType = 2;

// The host's client of a placed image. It owns the caller's callback. The
// host's EPS client has no operation of its own that asks it: the client asks
// it where the graphics manager plays it into a port (a port of the kind that
// takes placed graphics, on a fill in the client's paint), with the two
// arguments 0, then plays its picture, when it has one.
class Vividoc_ROVEPSClient final : public GenericEPSImageClient<EPSClient> {
public:
    Vividoc_ROVEPSClient(ITSUnknown* shape, KIVContainer image, const IntegerBounds& b, std::int32_t value,
                         std::unique_ptr<Callback> callback)
        : GenericEPSImageClient(shape, image, b.left, b.top, b.right, b.bottom, value, kPlacedGraphicEPSType),
          pictured_(image != nullptr),
          callback_(std::move(callback)) {}

    bool PlayArtwork(const Port& port) override {
        if (callback_) callback_->Check(0, 0);
        return !pictured_ || GenericEPSImageClient::PlayArtwork(port);
    }

    KIVInt32 GetInjectionType() override { return 2; }
    KIVContainerRef GetEPSResourceServer() override { return {}; }
    KIVContainerRef GetOPI() override { return {}; }
    KIVContainerRef GetFontPSStream(KIVContainer) override { return {}; }
    void InjectEPSContent(const CKIVSimpleStream&, KIVInt32) override {}

private:
    bool pictured_;
    std::unique_ptr<Callback> callback_;
};

// The port's saved state, restored on the way out whatever happens.
class SavedState {
public:
    explicit SavedState(const CROVPort& port) : port_(port) { CallPort<Rows::GSave>(port_); }
    ~SavedState() {
        try {
            CallPort<Rows::GRestore>(port_);
        } catch (...) {}
    }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

private:
    const CROVPort& port_;
};

}  // namespace

bool DrawPlacedGraphic(ITSUnknown* shape, KIVContainer image, const CROVPort& port, const TSRect& bounds,
                       std::int32_t value, Callback* callback) {
    std::unique_ptr<Callback> owned(callback);
    if (port.empty() || !owned) return false;
    const IntegerBounds b = RealRectToIntegerBounds({bounds.left, bounds.top, bounds.right, bounds.bottom});
    // The wrapper owns the client from here: it is deleted, callback and all,
    // when the host cannot take it.
    const CROVEPSClient client(new Vividoc_ROVEPSClient(shape, image, b, value, std::move(owned)));
    if (client.empty()) return false;
    const KIVMatrix identity{1, 0, 0, 1, 0, 0};
    const CROVPaint paint = NewROVEPSPaint(client.get(), &identity, 0, 0);
    if (paint.empty()) return false;
    const SavedState saved(port);
    CallPort<Rows::NewPath>(port);
    CallPort<Rows::Rect>(port, float(b.left), float(b.top), float(b.right), float(b.bottom));
    CallPort<Rows::Clip>(port);
    CallPort<Rows::SetColorServer>(port, paint.get(), &identity, KIVInt32(0));
    CallPort<Rows::Fill>(port);
    return true;
}

}  // namespace vividoc
