// The host's colour utilities: the colour object of a document's blend space,
// and its conversion into a graphics-manager colour space, which the colour
// object keeps for as long as it lives.
#include "ModelKIV.h"
#include "ModelRegistration.h"
#include "kiv/kiv_rov.h"
#include "lintel/CTSUnknown.h"
#include "lintel/CreateObject.h"
#include "lintel/IColorObjectUtils.h"
#include "lintel/InterfacePtr.h"

namespace model {
namespace {

inline constexpr ImplementationID kColorObjectUtilsImpl{0xFF032C};
inline constexpr ImplementationID kROVColorConverterImpl{0xFF032D};
inline constexpr ImplementationID kBlendColorObjectImpl{0xFF032E};
// The colour object the colour utilities hand out: a transient boss of the
// model's own, which keeps what the converter made of it.
inline constexpr ClassID kBlendColorBoss{0xFF0131};
inline constexpr TSIID kBlendColorObjectIID{0xFF0132};

class IBlendColorObject : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kBlendColorObjectIID;
    virtual void SetBlendSpace(std::int32_t blendSpace) = 0;
    // Borrowed: made at the first call, kept until the object ends.
    virtual KIVContainer GetROVColorSpace() = 0;

protected:
    ~IBlendColorObject() = default;
};

class BlendColorObject final : public CTSUnknown<IBlendColorObject> {
public:
    using CTSUnknown::CTSUnknown;
    ~BlendColorObject() { releaseROVObject(colorSpace_); }

    void SetBlendSpace(std::int32_t blendSpace) override { blendSpace_ = blendSpace; }
    KIVContainer GetROVColorSpace() override {
        if (!colorSpace_)
            colorSpace_ =
                newROVBaseColorSpace(blendSpace_ == kBlendSpaceDocumentCMYK ? kROVFamilyCMYK : kROVFamilyRGB);
        return colorSpace_;
    }

private:
    std::int32_t blendSpace_ = kBlendSpaceDocumentRGB;
    KIVContainer colorSpace_ = nullptr;
};

class ColorObjectUtils final : public CTSUnknown<IColorObjectUtils> {
public:
    using CTSUnknown::CTSUnknown;
    ITSUnknown* QueryColorObject(std::int32_t kind, IDocument* document, std::int32_t) const override {
        if (kind != kBlendSpaceColorObject || !document) return nullptr;
        const InterfacePtr<ITransparencyPreferences> preferences(document, UseDefaultIID());
        if (!preferences) return nullptr;
        IBlendColorObject* made = CreateObject<IBlendColorObject>(kBlendColorBoss);
        if (made) made->SetBlendSpace(preferences->GetBlendSpace());
        return made;
    }
};

class ROVColorConverter final : public CTSUnknown<IROVColorConverter> {
public:
    using CTSUnknown::CTSUnknown;
    KIVContainer ToROVObject(ITSUnknown* colorObject, std::int32_t kind, std::int32_t) override {
        if (kind != kConvertToROVColorSpace || !colorObject) return nullptr;
        const InterfacePtr<IBlendColorObject> color(colorObject, UseDefaultIID());
        return color ? color->GetROVColorSpace() : nullptr;
    }
};

}  // namespace

bool registerColorObjectParts() {
    return registerPart<BlendColorObject>(kBlendColorObjectImpl) &&
           registerPart<ColorObjectUtils>(kColorObjectUtilsImpl) &&
           registerPart<ROVColorConverter>(kROVColorConverterImpl) &&
           defineClass(kUtilsBoss, {{kColorObjectUtilsIID, kColorObjectUtilsImpl},
                                    {kROVColorConverterIID, kROVColorConverterImpl}}) &&
           defineClass(kBlendColorBoss, {{kBlendColorObjectIID, kBlendColorObjectImpl}});
}

}  // namespace model
