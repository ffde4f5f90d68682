// The document's place cursor: the layers its loaded snippet needs, kept by
// the document's store apart from its versions (loading is no step to undo).
// The layer utilities report a needed layer's usage with the place cursor's bit.
#include "ModelIDs.h"
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "lintel/IPlaceCursor.h"

#include <algorithm>

namespace model {
namespace {

class PlaceCursor final : public ModelPart<IPlaceCursor> {
public:
    using ModelPart::ModelPart;
    bool16 IsLoaded() const override {
        const DocumentStore* found = store();
        return found && !found->placeCursorLayers().empty() ? kTrue : kFalse;
    }
    bool16 NeedsLayer(UID layer) const override {
        const DocumentStore* found = store();
        if (!found) return kFalse;
        const auto& needed = found->placeCursorLayers();
        return std::find(needed.begin(), needed.end(), layer) != needed.end() ? kTrue : kFalse;
    }
    void Load(const UID* neededLayers, std::int32_t count) override {
        if (DocumentStore* found = store())
            found->setPlaceCursorLayers(
                std::vector<UID>(neededLayers, neededLayers + (neededLayers && count > 0 ? count : 0)));
    }
};

}  // namespace

bool registerPlaceCursorPart() {
    return registerPart<PlaceCursor>(kPlaceCursorImpl) &&
           defineClass(kDocumentBoss, {{IPlaceCursor::kDefaultIID, kPlaceCursorImpl}});
}

}  // namespace model
