#include "SpreadLayers.h"

#include "ModelIDs.h"
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "lintel/CreateObject.h"
#include "lintel/ILayers.h"

namespace model {
namespace {

UID makeSpreadLayer(ModelState& state, IDataBase* database, UID spread, UID layer, bool guides) {
    InterfacePtr<ITSUnknown> boss(CreateObject(database, kSpreadLayerBoss, kBossIID));
    const UID made = boss ? database->GetUID(boss.get()) : kInvalidUID;
    if (made != kInvalidUID) state.spreadLayers[made] = {spread, layer, guides};
    return made;
}

class SpreadLayer final : public ModelPart<ISpreadLayer> {
public:
    using ModelPart::ModelPart;
    UID GetDocLayerUID() const override { return record().layer; }
    UID GetSpreadUID() const override { return record().spread; }
    bool16 IsGuideLayer() const override { return record().guides; }

private:
    // One whose layer left the document answers as none.
    const SpreadLayerRecord& record() const {
        static const SpreadLayerRecord kNone{};
        const ModelState* state = content();
        const SpreadLayerRecord* found = state ? findRecord(state->spreadLayers, uid()) : nullptr;
        return found ? *found : kNone;
    }
};

}  // namespace

bool addSpreadLayers(ModelState& state, IDataBase* database, const std::vector<UID>& spreads,
                     const std::vector<UID>& layers) {
    for (const UID spread : spreads) {
        for (const UID layer : layers) {
            auto& parts = state.spreads[spread].layerParts;
            if (parts.count(layer)) continue;
            const UID items = makeSpreadLayer(state, database, spread, layer, false);
            const UID guides = makeSpreadLayer(state, database, spread, layer, true);
            if (items == kInvalidUID || guides == kInvalidUID) return false;
            state.spreads[spread].layerParts[layer] = {items, guides};
        }
    }
    return true;
}

void dropSpreadLayers(ModelState& state, UID layer) {
    for (auto& [uid, spread] : state.spreads) {
        const auto parts = spread.layerParts.find(layer);
        if (parts == spread.layerParts.end()) continue;
        state.spreadLayers.erase(parts->second.items);
        state.spreadLayers.erase(parts->second.guides);
        spread.layerParts.erase(parts);
    }
}

UID spreadLayerOf(const ModelState& state, UID spread, UID layer, bool guides) {
    const SpreadRecord* record = findRecord(state.spreads, spread);
    const LayerParts* parts = record ? findRecord(record->layerParts, layer) : nullptr;
    return parts ? (guides ? parts->guides : parts->items) : kInvalidUID;
}

bool registerSpreadLayerParts() { return registerPart<SpreadLayer>(kSpreadLayerImpl); }

}  // namespace model
