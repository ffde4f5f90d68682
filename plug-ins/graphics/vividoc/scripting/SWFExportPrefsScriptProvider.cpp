// The SWF export preferences as scripts see them: the object 'swfe' under the
// application's property 'swfp'.
#include "shell/RegisterImplementation.h"
#include "vividoc_scripting/ExportPrefsScriptProviderOf.h"
#include "vividoc_settings/ISWFExportPreferences.h"

namespace vividoc {
namespace {

// Listed as 'srac' in the raster compression table. It stands in for the stored compression when
// there are no session preferences to read.
constexpr std::int32_t kAutomaticCompression = 2;

}  // namespace

// Ties each SWF property to a getter and a setter of ISWFExportPreferences. Reads take their value
// from session(); writes go through NewCommand, whose callback sets the value on the preferences
// object it is handed. Properties not listed here go to the shared base class.
class SWFExportPrefsScriptProvider final : public ExportPrefsScriptProviderOf<ISWFExportPreferences> {
public:
    explicit SWFExportPrefsScriptProvider(ITSUnknown* boss)
        : ExportPrefsScriptProviderOf(boss, MakeScriptID("swfe"), MakeScriptID("swfp"), kSetSWFSessionPrefsCmdBoss,
                                      kSWFExportPageRangeIID) {}

    ErrorCode AccessProperty(ScriptID property, IScriptEventData* data, IScript* parent) override {
        using P = ISWFExportPreferences;
        const ScriptRequest request{property, data, parent};
        // This may be null, so each case that reads from it has to test it and name a value to use
        // instead.
        const InterfacePtr<P> current = session();
        // Case labels must be compile-time constants, which is why MakeScriptID has to stay
        // constexpr. Two labels with the same ID would not compile.
        switch (property.Get()) {
        case MakeScriptID("psrc").Get():
            return accessEnumeration(request, kRasterCompressionEnumeration,
                                     current ? current->GetRasterCompression() : kAutomaticCompression,
                                     kAutomaticCompression, [this](std::int32_t value) {
                                         // The inner callback holds a reference to value, which
                                         // lives only as long as this lambda runs, so it must not
                                         // be kept for use after NewCommand returns.
                                         return NewCommand([&](P& p) { p.SetRasterCompression(value); });
                                     });
        case MakeScriptID("psib").Get():
            return accessFlag(request, &P::GetIncludeButtons, &P::SetIncludeButtons);
        case MakeScriptID("inHL").Get():
            return accessFlag(request, &P::GetIncludeHyperlinks, &P::SetIncludeHyperlinks);
        case MakeScriptID("pseh").Get():
            return accessFlag(request, &P::GetGenerateHTML, &P::SetGenerateHTML);
        case MakeScriptID("psva").Get():
            return accessFlag(request, &P::GetViewAfterExport, &P::SetViewAfterExport);
        case MakeScriptID("psit").Get():
            return accessFlag(request, &P::GetIncludePageTransitions, &P::SetIncludePageTransitions);
        case MakeScriptID("psun").Get():
            return accessFlag(request, &P::GetUseNetworkAccess, &P::SetUseNetworkAccess);
        case MakeScriptID("psip").Get():
            return accessBoolean(request, current ? current->GetPageCurlSettings().curlEnabled : kFalse,
                                 [this](bool16 enabled) {
                                     return NewCommand([&](P& p) {
                                         // The curl flag is one member of a settings struct, so
                                         // the whole struct is fetched from p, changed and put
                                         // back. Building a fresh one would reset its other
                                         // members.
                                         PageCurlSettings curl = p.GetPageCurlSettings();
                                         curl.curlEnabled = enabled;
                                         p.SetPageCurlSettings(curl);
                                     });
                                 });
        case MakeScriptID("pscq").Get():
            return accessCurveQuality(request, current ? current->GetCurveQuality() : 0);
        default:
            return ExportPrefsScriptProviderOf::AccessProperty(property, data, parent);
        }
    }

private:
    // Pointers to member functions let the six plain flags share this one body. The page curl flag
    // cannot use it, since it has no getter and setter of its own. Without session preferences a
    // flag reads as false.
    ErrorCode accessFlag(const ScriptRequest& request, bool16 (ISWFExportPreferences::*get)() const,
                         void (ISWFExportPreferences::*set)(bool16)) {
        const InterfacePtr<ISWFExportPreferences> current = session();
        return accessBoolean(request, current ? (current.get()->*get)() : kFalse, [&](bool16 value) {
            return NewCommand([&](ISWFExportPreferences& p) { (p.*set)(value); });
        });
    }

    // The stored quality (0 to 10) reads as the nearest of five steps, so a
    // read never fails; a write stores the step's own value.
    ErrorCode accessCurveQuality(const ScriptRequest& request, std::int32_t stored) {
        return handleProperty(
            request,
            [&] {
                ScriptData value;
                // Reading and writing are not exact inverses: a stored 6 reads as 'enHi', and
                // writing 'enHi' back stores 7.
                value.SetEnumeration(curveQualityEnumerator(stored));
                return request.answer(value);
            },
            [&](const ScriptData& value) {
                ScriptID id;
                // A value that is no enumeration and an enumerator missing from the table both end
                // up empty here, so one test refuses them before a command is built.
                const std::optional<std::int32_t> quality =
                    value.GetEnumeration(&id) == kSuccess ? valueOf(kCurveQualityWrites, id) : std::nullopt;
                if (!quality) return request.refuse();
                return processScriptCommand(
                    NewCommand([&](ISWFExportPreferences& p) { p.SetCurveQuality(*quality); }));
            });
    }
};

}  // namespace vividoc

using vividoc::SWFExportPrefsScriptProvider;
REGISTER_IMPLEMENTATION(SWFExportPrefsScriptProvider, 0x20517, false);
