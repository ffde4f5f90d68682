/*
 * Offers the same kind of access for YRF settings: single values read from a holder, a whole set
 * copied out, and the session's set replaced together with its page range. As with SWF, the fit
 * method decides which of option, size and scale applies.
 */
#pragma once

#include "lintel/IExportPageRange.h"
#include "vividoc_settings/IYRFExportPreferences.h"

namespace Facade {

// The YRF counterpart of ISparvelSWF_ExportFacade.
class ISparvelYRF_ExportFacade : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = vividoc::kSparvelYRFExportFacadeIID;

    virtual std::int32_t GetFitMethod(ITSUnknown* holder) = 0;
    virtual std::int32_t GetFitOption(ITSUnknown* holder) = 0;
    virtual void GetFitSize(ITSUnknown* holder, std::int32_t* width, std::int32_t* height) = 0;
    virtual double* GetFitScale(ITSUnknown* holder, double* scale) = 0;
    virtual void GetPageRange(ITSUnknown* holder, TSString& text, std::int32_t& kind) = 0;
    virtual bool GetReaderSpreads(ITSUnknown* holder) = 0;
    virtual bool GetRasterizePages(ITSUnknown* holder) = 0;
    // Has no SWF counterpart; the interactive SWF getters are absent here in turn.
    virtual std::int32_t GetFlattenTransparency(ITSUnknown* holder) = 0;
    virtual std::int32_t GetTextExportPolicy(ITSUnknown* holder) = 0;
    // Raster format and JPEG quality have no getter here and are read from the copied set.
    virtual void CopyPreferences(ITSUnknown* holder, IYRFExportPreferences* target) = 0;
    virtual ErrorCode SetSessionPreferences(const IYRFExportPreferences* preferences,
                                            const IExportPageRange* range) = 0;

protected:
    ~ISparvelYRF_ExportFacade() = default;
};

}  // namespace Facade
