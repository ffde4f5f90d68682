// The SWF and YRF export facades of the utilities boss.
#include "ExportFacadeBase.h"
#include "shell/RegisterImplementation.h"
#include "vividoc_settings/ISparvelSWF_ExportFacade.h"
#include "vividoc_settings/ISparvelYRF_ExportFacade.h"

using vividoc::ExportFacadeBase;

// Adds only the getters that SWF has beyond the shared ones. The fit, page range, spread and text
// getters, CopyPreferences and SetSessionPreferences are not overridden here, so they come from
// the base.
class SparvelSWFExportFacade final
    : public ExportFacadeBase<Facade::ISparvelSWF_ExportFacade, ISWFExportPreferences> {
public:
    // These two identifiers, besides the template arguments, are what set this facade apart from
    // the YRF one; a mixed-up pair would point SWF calls at the YRF command or page range.
    explicit SparvelSWFExportFacade(ITSUnknown* boss)
        : ExportFacadeBase(boss, vividoc::kSetSWFSessionPrefsCmdBoss, vividoc::kSWFExportPageRangeIID) {}

    // The comparison with kFalse turns the stored bool16 into a bool, so a nonzero value other
    // than kTrue also answers true. The other yes/no getters here do the same.
    bool GetGenerateHTML(ITSUnknown* holder) override {
        return read(holder, [](const ISWFExportPreferences& p) { return p.GetGenerateHTML() != kFalse; });
    }
    bool GetViewAfterExport(ITSUnknown* holder) override {
        return read(holder, [](const ISWFExportPreferences& p) { return p.GetViewAfterExport() != kFalse; });
    }
    bool GetIncludeButtons(ITSUnknown* holder) override {
        return read(holder, [](const ISWFExportPreferences& p) { return p.GetIncludeButtons() != kFalse; });
    }
    bool GetIncludeHyperlinks(ITSUnknown* holder) override {
        return read(holder,
                    [](const ISWFExportPreferences& p) { return p.GetIncludeHyperlinks() != kFalse; });
    }
    bool GetIncludePageTransitions(ITSUnknown* holder) override {
        return read(holder,
                    [](const ISWFExportPreferences& p) { return p.GetIncludePageTransitions() != kFalse; });
    }
    // Page curl has no flag of its own in the preferences. The answer is the curlEnabled field of
    // the settings struct; slopeAtRest, tease and grabPercent play no part in it.
    bool GetIncludePageCurl(ITSUnknown* holder) override {
        return read(holder, [](const ISWFExportPreferences& p) {
            return p.GetPageCurlSettings().curlEnabled != kFalse;
        });
    }
    // The number is handed on as stored, without a range check, as in the two quality getters
    // below.
    std::int32_t GetRasterCompression(ITSUnknown* holder) override {
        return read(holder, [](const ISWFExportPreferences& p) { return p.GetRasterCompression(); });
    }
    std::int32_t GetJPEGQuality(ITSUnknown* holder) override {
        return read(holder, [](const ISWFExportPreferences& p) { return p.GetJPEGQuality(); });
    }
    std::int32_t GetCurveQuality(ITSUnknown* holder) override {
        return read(holder, [](const ISWFExportPreferences& p) { return p.GetCurveQuality(); });
    }
};

class SparvelYRFExportFacade final
    : public ExportFacadeBase<Facade::ISparvelYRF_ExportFacade, IYRFExportPreferences> {
public:
    explicit SparvelYRFExportFacade(ITSUnknown* boss)
        : ExportFacadeBase(boss, vividoc::kSetYRFSessionPrefsCmdBoss, vividoc::kYRFExportPageRangeIID) {}

    std::int32_t GetFlattenTransparency(ITSUnknown* holder) override {
        return read(holder, [](const IYRFExportPreferences& p) { return p.GetFlattenTransparency(); });
    }
};

// These numbers are implementation IDs, a separate space from the interface IDs by which callers
// look the facades up, so the two sets need not match.
REGISTER_IMPLEMENTATION(SparvelSWFExportFacade, 0x2051C, false);
REGISTER_IMPLEMENTATION(SparvelYRFExportFacade, 0x2051D, false);
