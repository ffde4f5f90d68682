// The packaged YRF export preferences as scripts see them: the object 'yrfe'
// under the application's property 'yrfp'.
#include "shell/RegisterImplementation.h"
#include "vividoc_scripting/ExportPrefsScriptProviderOf.h"
#include "vividoc_settings/IYRFExportPreferences.h"

namespace vividoc {
namespace {

// Listed as 'SEpg' in the raster format table. It is used only when there are no session
// preferences to read a format from.
constexpr std::int32_t kPNGFormat = 2;

}  // namespace

// Adds two properties to those of the shared base class. Both read from session() and write
// through a NewCommand callback that sets one value on the preferences object it is given.
class YRFExportPrefsScriptProvider final : public ExportPrefsScriptProviderOf<IYRFExportPreferences> {
public:
    explicit YRFExportPrefsScriptProvider(ITSUnknown* boss)
        : ExportPrefsScriptProviderOf(boss, MakeScriptID("yrfe"), MakeScriptID("yrfp"), kSetYRFSessionPrefsCmdBoss,
                                      kYRFExportPageRangeIID) {}

    ErrorCode AccessProperty(ScriptID property, IScriptEventData* data, IScript* parent) override {
        using P = IYRFExportPreferences;
        const ScriptRequest request{property, data, parent};
        const InterfacePtr<P> current = session();
        switch (property.Get()) {
        case MakeScriptID("pvth").Get():
            // The setting is a number but scripts see a flag. Only 1 reads as true; other numbers,
            // and missing preferences, read as false. A write stores 1 or 0.
            return accessBoolean(request, current && current->GetFlattenTransparency() == 1 ? kTrue : kFalse,
                                 [this](bool16 flatten) {
                                     return NewCommand([&](P& p) { p.SetFlattenTransparency(flatten ? 1 : 0); });
                                 });
        case MakeScriptID("pyrf").Get():
            return accessEnumeration(request, kRasterFormatEnumeration,
                                     current ? current->GetRasterFormat() : kPNGFormat, std::nullopt,
                                     [this](std::int32_t format) {
                                         // The callback refers to format on this lambda's stack,
                                         // so it is valid only until NewCommand returns.
                                         return NewCommand([&](P& p) { p.SetRasterFormat(format); });
                                     });
        default:
            return ExportPrefsScriptProviderOf::AccessProperty(property, data, parent);
        }
    }
};

}  // namespace vividoc

using vividoc::YRFExportPrefsScriptProvider;
REGISTER_IMPLEMENTATION(YRFExportPrefsScriptProvider, 0x20518, false);
