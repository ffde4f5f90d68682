/*
 * Supplies colour spaces to the export as container references. One path asks the host for the
 * document's blend-space colour object and converts it, giving an empty reference as soon as a
 * utility or the object is lacking, so a caller has to test the result. The other reads the sRGB
 * profile bytes out of the colour engine and wraps them in a calibrated space, with a plain RGB
 * space as the fallback.
 */
#include "vividoc_helpers/ExportColors.h"

#include "kiv/kiv_plugin.h"
#include "lintel/CreateObject.h"
#include "lintel/IColorObjectUtils.h"
#include "lintel/InterfacePtr.h"
#include "vividoc/HostObjects.h"

#include <vector>

namespace vividoc {
namespace {

template <class I>
InterfacePtr<I> Utility() {
    return InterfacePtr<I>(static_cast<I*>(UtilsBoss::QueryUtils(I::kDefaultIID)));
}

constexpr KIVUInt32 kSRGBCode = 0x73524742;  // 'sRGB'
constexpr KIVInt32 kRGBFamily = 1;

// The ICC bytes of the engine's sRGB profile; empty without colour management.
std::vector<unsigned char> SRGBProfileData() {
    HostTable<WURRows>* engine = GetWURInterface2();
    if (!engine || engine->proc<WURRows::EngineCount>()() <= 0) return {};
    // The engine's own handle, referenced once for the caller.
    const void* profile = nullptr;
    // A status of zero means success. Leaving here needs no release, since no usable handle has
    // been received.
    if (engine->proc<WURRows::ProfileFromCode>()(kSRGBCode, &profile) != 0 || !profile) return {};
    std::vector<unsigned char> data(engine->proc<WURRows::ProfileSize>()(profile));
    // The size is tested first, so the engine is never asked to fill an empty buffer. The outcome
    // is kept in a flag instead of returning at once, because the handle must be released on
    // failure too.
    const bool read = !data.empty() && engine->proc<WURRows::ProfileData>()(
                                           profile, data.data(), static_cast<KIVUInt32>(data.size())) == 0;
    // Balances the reference taken by ProfileFromCode; an early return added above this line would
    // leak it.
    engine->proc<WURRows::UnReferenceProfile>()(profile);
    return read ? data : std::vector<unsigned char>{};
}

}  // namespace

KIVContainerRef GetFlattenerColorObject(IDocument* document) {
    const auto colors = Utility<IColorObjectUtils>();
    if (!colors) return {};
    const InterfacePtr<ITSUnknown> object(colors->QueryColorObject(kBlendSpaceColorObject, document, 1));
    if (!object) return {};
    const auto converter = Utility<IROVColorConverter>();
    if (!converter) return {};
    return KIVContainerRef(converter->ToROVObject(object.get(), kConvertToROVColorSpace, 0));
}

CROVColorSpace MakeExportRGBColorSpace() {
    const std::vector<unsigned char> data = SRGBProfileData();
    if (!data.empty()) {
        const KIVContainerRef profile =
            NewROVICCColorProfile(data.data(), static_cast<KIVUInt32>(data.size()), 0, 0);
        // A profile container that could not be made falls through to the plain RGB space.
        if (profile) return NewROVCalColorSpace(profile.get(), false, false, false, false, false);
    }
    return NewROVBaseColorSpace(kRGBFamily, false, true, false, false, false);
}

}  // namespace vividoc
