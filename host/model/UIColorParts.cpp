// The host's UI-colour utilities: a document's colour as the panels show it.
#include "LayerColors.h"
#include "ModelIDs.h"
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "lintel/IUIColorUtils.h"

namespace model {
namespace {

class UIColorUtils final : public CTSUnknown<IUIColorUtils> {
public:
    using CTSUnknown::CTSUnknown;
    // Returns 3 for a known colour even when components is null or capacity is smaller, so a
    // caller can ask for the size first; 0 means no such colour. The value is packed as 0xRRGGBB:
    // 0xFF8000 gives 1.0, about 0.502 and 0.0.
    std::int32_t GetComponents(const UIDRef& color, double* components, std::int32_t capacity) const override {
        const std::uint32_t* rgb = valueOf(color);
        if (!rgb) return 0;
        for (std::int32_t i = 0; components && i < capacity && i < 3; ++i)
            components[i] = static_cast<double>(*rgb >> (16 - 8 * i) & 0xFF) / 255.0;
        return 3;
    }
    TSString GetColorName(const UIDRef& color) const override {
        const std::uint32_t* rgb = valueOf(color);
        if (!rgb) return TSString();
        // Only an exact match gets a name, and the first entry with that value wins.
        for (const LayerColor& known : kLayerColors)
            if (known.rgb == *rgb) return TSString(known.name);
        return TSString(L"Custom");
    }
    std::int32_t CountLayerColors() const override { return kLayerColorCount; }
    std::uint32_t GetLayerColor(std::int32_t index) const override {
        // An index out of range gives 0, which is also the value of black, so callers should stay
        // below CountLayerColors.
        return index >= 0 && index < kLayerColorCount ? kLayerColors[index].rgb : 0;
    }
    TSString GetLayerColorName(std::int32_t index) const override {
        return index >= 0 && index < kLayerColorCount ? TSString(kLayerColors[index].name) : TSString();
    }
    UID GetLayerColorUID(IDataBase* document, std::int32_t index) const override {
        DocumentStore* store = storeOf(document);
        return store ? store->layerColor(index) : kInvalidUID;
    }
    std::int32_t GetNextLayerColor(IDataBase* document) const override {
        const DocumentStore* store = storeOf(document);
        // The number of layers already there picks the colour; a database without a store counts
        // as having none.
        return nextLayerColorIndex(store ? store->state().layers.size() : 0);
    }

private:
    // Null when the database has no store or the store knows no such colour; callers must test it.
    static const std::uint32_t* valueOf(const UIDRef& color) {
        const DocumentStore* store = storeOf(color.database);
        return store ? store->colorValue(color.uid) : nullptr;
    }
};

}  // namespace

bool registerUIColorParts() { return registerPart<UIColorUtils>(kUIColorUtilsImpl); }

}  // namespace model
