#include "tsmodule/TS65LayerListState.h"

#include "RecordFields.h"
#include "tsmodule/ChildElements.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/ModuleContainers.h"
#include "tsmodule/RecordCopy.h"
#include "tsmodule/TS65Layer.h"
#include "tsmodule/TS65Support.h"

#include <cstring>
#include <new>
#include <utility>

using namespace record_fields;
using tsmodule::OwnedBytes;

namespace {

// The publication's current layer.
constexpr uint32_t kCurrentLayer = 2454;
constexpr uint32_t kLayerFlags = 32;
constexpr uint32_t kDefaultIdentifier = 1;
constexpr char kCopyFailure[] = "Failed to copy a layer record";

// The layers worth a place in the list, last in the table first: a name that
// repeats the one before it (or is empty at the head) is the same layer
// stored again.
tsmodule::ModuleVector<OwnedBytes> KeptLayers(uint32_t count, const auto& read) {
    tsmodule::ModuleVector<OwnedBytes> kept;
    char previous[TS65Layer::kNameSize] = {};
    for (uint32_t rix = 0; rix < count; ++rix) {
        const uint8_t* record = read(rix);
        if (record == nullptr) continue;
        if (std::strncmp(reinterpret_cast<const char*>(record), previous, TS65Layer::kNameSize) != 0)
            kept.insert(kept.begin(), tsmodule::CopyBytes(record, TS65Layer::kRecordSize, kCopyFailure));
        std::memcpy(previous, record, TS65Layer::kNameSize);
    }
    return kept;
}

// The layer every document has, for one that keeps none.
OwnedBytes DefaultLayer() {
    uint8_t record[TS65Layer::kRecordSize] = {};
    std::memcpy(record, "Default", sizeof "Default");
    setU16(record, kLayerFlags, 1);
    setU32(record, TS65Layer::kIdentifier, kDefaultIdentifier);
    return tsmodule::CopyBytes(record, TS65Layer::kRecordSize, kCopyFailure);
}

// A layer over a record it takes, added to the list.
TS65Layer* AddLayer(MVGLayerList* list, OwnedBytes record, uint16_t master, uint16_t active) {
    auto* layer = new (std::nothrow) TS65Layer(record.get(), master, active);
    if (layer != nullptr) record.release();
    return tsmodule::AddNewChild(list, layer, "Failed to make a layer");
}

}  // namespace

void TS65LayerListState::Init(uint16_t tid) {
    BeginInit(tid);
    if (fTID != kNoTable) CountRecords("GetNumRecords() failed for retrieving the number of Layer records");
}

Element* TS65LayerListState::CreateElement() {
    RequireInit();
    auto kept = KeptLayers(fCount, [this](uint32_t rix) { return ReadRecord(rix, "Retrieval of layer record failed"); });
    if (kept.empty()) kept.push_back(DefaultLayer());

    auto* list = new (std::nothrow) MVGLayerList;
    ThrowIfNull(list, "Failed to make the layer list");
    const uint32_t activeBefore = fSupport->GetSpecialIdentifier(TS65Support::kActiveLayer);
    const size_t mappingsBefore = fSupport->GetLayerMappingCount();
    try {
        tsmodule::ModuleVector<uint32_t> masters;
        for (const OwnedBytes& record : kept) {
            OwnedBytes copy = tsmodule::CopyBytes(record.get(), TS65Layer::kRecordSize, kCopyFailure);
            masters.push_back(AddLayer(list, std::move(copy), 1, 0)->GetID());
        }
        const uint32_t current = u32(fSupport->GetPublicationRecord(), kCurrentLayer);
        const uint32_t count = static_cast<uint32_t>(kept.size());
        for (uint32_t i = 0; i < count; ++i) {
            const uint32_t identifier = u32(kept[i].get(), TS65Layer::kIdentifier);
            const uint16_t active = identifier == current ? 1 : 0;
            const TS65Layer* layer = AddLayer(list, std::move(kept[i]), 0, active);
            if (active) fSupport->SetSpecialIdentifier(TS65Support::kActiveLayer, layer->GetID());
            fSupport->AddLayerMapping(identifier, count - 1 - i, masters[i], layer->GetID());
        }
    } catch (...) {
        // The list goes with its layers, so nothing may name one of them:
        // neither as the active layer nor through a mapping that drawing
        // objects and guides would answer.
        fSupport->SetSpecialIdentifier(TS65Support::kActiveLayer, activeBefore);
        fSupport->DropLayerMappingsFrom(mappingsBefore);
        delete list;
        throw;
    }
    return list;
}
