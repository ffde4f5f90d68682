// The layer suite on the text selection: selected text shown in a text frame
// on the layer leaves the selection when the layer must let go of its items.
#include "ILayerSuite.h"
#include "LayerSelection.h"
#include "lintel/CTSUnknown.h"
#include "lintel/ISelection.h"
#include "lintel/ITextModel.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"

using namespace stratafold;

namespace {

// The frames a range of the story runs through, from the one holding its
// start to the one holding its end; an end past the placed text runs to the
// last frame.
std::vector<UID> framesOfRange(IDataBase* database, UID story, std::int32_t start, std::int32_t end) {
    const InterfacePtr<ITextModel> text(
        static_cast<ITextModel*>(database->Instantiate(story, kTextModelIID)));
    std::vector<UID> frames;
    if (!text) return frames;
    const UID first = text->FindFrame(start);
    const UID last = text->FindFrame(end);
    bool inside = false;
    for (std::int32_t i = 0; first != kInvalidUID && i < text->GetFrameCount(); ++i) {
        const UID frame = text->GetNthFrameUID(i);
        inside = inside || frame == first;
        if (!inside) continue;
        frames.push_back(frame);
        if (frame == last) break;
    }
    return frames;
}

}  // namespace

class LayerSuiteTextCSB final : public CTSUnknown<ILayerSuite> {
public:
    using CTSUnknown::CTSUnknown;

    void CollectLayers(LayerUIDList&) override {}
    void DeselectOnLayer(UID layer, ITSUnknown* view, bool16 guides) override {
        const InterfacePtr<ITextSelection> selection(Boss(), ITextSelection::kDefaultIID);
        IDataBase* database = selection ? selection->GetDataBase() : nullptr;
        if (!view || !database) return;
        for (std::int32_t i = 0; i < selection->CountRanges(); ++i) {
            UID story = kInvalidUID;
            std::int32_t start = 0, end = 0;
            if (!selection->GetRange(i, &story, &start, &end)) continue;
            for (const UID frame : framesOfRange(database, story, start, end))
                if (liesOnLayerOfViewSpread(database, layer, guides != kFalse, frame))
                    return deselectAll(database);
        }
    }
    void SelectOnLayer(UID, ITSUnknown*, bool16, std::int32_t) override {}
    ErrorCode MoveOrCopy(UID, UID, ITSUnknown*, std::int32_t, bool16) override { return kSuccess; }
};

REGISTER_IMPLEMENTATION(LayerSuiteTextCSB, 0x483C, false);
