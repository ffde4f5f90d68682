/*
 * Gives each pair of spread and layer an items part and a guides part, both objects of the
 * database. A table in the model state leads from the pair to the two UIDs, and from each UID back
 * to its spread, layer and kind, which is what a part answers from. Adding and dropping change a
 * copy of the table and put it into the state at the end, so whoever shares the earlier table sees
 * it unchanged.
 */
#include "SpreadLayers.h"

#include "ModelIDs.h"
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "lintel/CreateObject.h"
#include "lintel/ILayers.h"

namespace model {
namespace {

// When no object can be made, the table is left alone and kInvalidUID returned.
UID makeSpreadLayer(SpreadLayerTable& table, IDataBase* database, UID spread, UID layer, bool guides) {
    InterfacePtr<ITSUnknown> boss(CreateObject(database, kSpreadLayerBoss, kBossIID));
    const UID made = boss ? database->GetUID(boss.get()) : kInvalidUID;
    if (made != kInvalidUID) table.records[made] = {spread, layer, guides};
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
        // It is static because record() returns a reference that must outlive the call.
        static const SpreadLayerRecord kNone{};
        const ModelState* state = content();
        const SpreadLayerRecord* found = state ? findRecord(state->spreadLayers->records, uid()) : nullptr;
        return found ? *found : kNone;
    }
};

}  // namespace

bool addSpreadLayers(ModelState& state, IDataBase* database, const std::vector<UID>& spreads,
                     const std::vector<UID>& layers) {
    auto table = std::make_shared<SpreadLayerTable>(*state.spreadLayers);
    for (const UID spread : spreads) {
        for (const UID layer : layers) {
            // Pairs that have their parts keep them, so a repeated call makes no new UIDs.
            if (table->parts.count({spread, layer})) continue;
            const UID items = makeSpreadLayer(*table, database, spread, layer, false);
            const UID guides = makeSpreadLayer(*table, database, spread, layer, true);
            // Leaving here drops the copy, and the state keeps its former table.
            if (items == kInvalidUID || guides == kInvalidUID) return false;
            table->parts[{spread, layer}] = {items, guides};
        }
    }
    state.spreadLayers = std::move(table);
    return true;
}

void dropSpreadLayers(ModelState& state, UID layer) {
    auto table = std::make_shared<SpreadLayerTable>(*state.spreadLayers);
    for (auto parts = table->parts.begin(); parts != table->parts.end();) {
        if (parts->first.second != layer) {
            ++parts;
            continue;
        }
        // The records go first, while the entry that names them still exists.
        table->records.erase(parts->second.items);
        table->records.erase(parts->second.guides);
        parts = table->parts.erase(parts);
    }
    state.spreadLayers = std::move(table);
}

UID spreadLayerOf(const ModelState& state, UID spread, UID layer, bool guides) {
    const auto parts = state.spreadLayers->parts.find({spread, layer});
    if (parts == state.spreadLayers->parts.end()) return kInvalidUID;
    return guides ? parts->second.guides : parts->second.items;
}

bool registerSpreadLayerParts() { return registerPart<SpreadLayer>(kSpreadLayerImpl); }

}  // namespace model
