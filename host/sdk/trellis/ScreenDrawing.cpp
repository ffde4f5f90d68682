// The graphics data of a drawing pass over the view's pixels: the port, and the
// raster port that knows the view's matrix and keeps a drawing mode.
#include "ScreenDrawing.h"

#include "trellis/inspect/ScreenDrawing.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace trellis {
namespace {

// False until set, and shared by the process: IsOutputPort gives this answer whatever port it is
// asked about.
bool& outputAnswer() {
    static bool output = false;
    return output;
}

// A host object of its own, not a boss part: counted by its holder.
template <class I>
class Counted : public I {
public:
    // Answers for its one interface only, with a reference added for the caller; any other ID
    // gives null.
    ITSUnknown* QueryInterface(TSIID iid) override {
        if (iid != I::kDefaultIID) return nullptr;
        AddRef();
        return this;
    }
    void AddRef() override { ++references_; }
    void Release() override {
        if (--references_ == 0) delete this;
    }

protected:
    virtual ~Counted() = default;

private:
    // Starts at 1 for whoever created the object, so the creator releases it without an AddRef
    // first.
    std::int32_t references_ = 1;
};

class RasterPort final : public Counted<IRasterPort> {
public:
    explicit RasterPort(const TSMatrix& view) : view_(view) {}
    TSMatrix GetViewMatrix() const override { return view_; }
    // Records each mode, even one equal to the current, and returns the mode it replaces. Setting
    // 5 and then 3 returns 0 and then 5, and leaves 5, 3 in the record.
    std::int32_t ExchangeDrawingMode(std::int32_t mode) override {
        modes_.push_back(mode);
        return std::exchange(mode_, mode);
    }
    const std::vector<std::int32_t>& modes() const { return modes_; }

private:
    TSMatrix view_;
    std::int32_t mode_ = 0;
    std::vector<std::int32_t> modes_;
};

class GraphicsData final : public Counted<IGraphicsData> {
public:
    GraphicsData(IGraphicsPort* port, const TSMatrix* view) : port_(port) {
        // The caller keeps its own reference to the port; this one is given back in the
        // destructor. Without a matrix there is no raster port, and GetRasterPort returns null.
        port_->AddRef();
        if (view) raster_ = new RasterPort(*view);
    }
    ~GraphicsData() override {
        if (raster_) raster_->Release();
        port_->Release();
    }
    // This and GetRasterPort add no reference, so a caller that keeps the pointer beyond this
    // object's life must count it itself.
    IGraphicsPort* GetGraphicsPort() const override { return port_; }
    IRasterPort* GetRasterPort() const override { return raster_; }
    RasterPort* raster() const { return raster_; }

private:
    IGraphicsPort* port_;
    RasterPort* raster_ = nullptr;
};

}  // namespace

bool16 DrawOutputUtils::IsOutputPort(IGraphicsPort*) { return outputAnswer() ? kTrue : kFalse; }

void setOutputPortAnswer(bool output) { outputAnswer() = output; }

}  // namespace trellis

IGraphicsData* TrellisNewGraphicsData(IGraphicsPort* port, const TSMatrix* viewMatrix) {
    return port ? new trellis::GraphicsData(port, viewMatrix) : nullptr;
}

std::int32_t TrellisRasterModesSet(IGraphicsData* data, std::int32_t* modes, std::int32_t capacity) {
    auto* ours = dynamic_cast<trellis::GraphicsData*>(data);
    // Null data, data of another class and data made without a matrix all give -1, which sets them
    // apart from a raster port with no modes set, 0.
    if (!ours || !ours->raster()) return -1;
    const auto& set = ours->raster()->modes();
    const auto count = static_cast<std::int32_t>(set.size());
    // Copies no more than fits but returns the full number: five modes with room for three copies
    // the first three and returns 5.
    if (modes && capacity > 0) std::copy_n(set.begin(), std::min(count, capacity), modes);
    return count;
}

void TrellisSetOutputPortAnswer(std::int16_t output) { trellis::setOutputPortAnswer(output != 0); }
