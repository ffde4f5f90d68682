/*
 * Reads single SWF settings from a holder without the caller fetching the preferences interface,
 * and hands a whole set over in either direction. The fit method tells which other fit getter
 * matters: 0 the option, 1 the size, 2 the scale.
 */
#pragma once

#include "lintel/IExportPageRange.h"
#include "vividoc_settings/ISWFExportPreferences.h"

namespace Facade {

// One-call access to the SWF settings held on an object (the session
// workspace or a command), and the replacement of the session's settings
// through a command. Found on the utilities boss.
class ISparvelSWF_ExportFacade : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = vividoc::kSparvelSWFExportFacadeIID;

    virtual std::int32_t GetFitMethod(ITSUnknown* holder) = 0;
    virtual std::int32_t GetFitOption(ITSUnknown* holder) = 0;
    virtual void GetFitSize(ITSUnknown* holder, std::int32_t* width, std::int32_t* height) = 0;
    virtual double* GetFitScale(ITSUnknown* holder, double* scale) = 0;
    // The page range is not part of ISWFExportPreferences, which is why SetSessionPreferences
    // takes it as a separate argument.
    virtual void GetPageRange(ITSUnknown* holder, TSString& text, std::int32_t& kind) = 0;
    virtual bool GetReaderSpreads(ITSUnknown* holder) = 0;
    virtual bool GetRasterizePages(ITSUnknown* holder) = 0;
    virtual bool GetGenerateHTML(ITSUnknown* holder) = 0;
    virtual bool GetViewAfterExport(ITSUnknown* holder) = 0;
    virtual std::int32_t GetTextExportPolicy(ITSUnknown* holder) = 0;
    virtual bool GetIncludeButtons(ITSUnknown* holder) = 0;
    virtual bool GetIncludeHyperlinks(ITSUnknown* holder) = 0;
    virtual bool GetIncludePageTransitions(ITSUnknown* holder) = 0;
    // Tells only whether the curl is on; its other settings need CopyPreferences.
    virtual bool GetIncludePageCurl(ITSUnknown* holder) = 0;
    virtual std::int32_t GetRasterCompression(ITSUnknown* holder) = 0;
    virtual std::int32_t GetJPEGQuality(ITSUnknown* holder) = 0;
    virtual std::int32_t GetCurveQuality(ITSUnknown* holder) = 0;
    // The way to settings without a getter here, such as the raster resolution, the resampling
    // values and the flattener style.
    virtual void CopyPreferences(ITSUnknown* holder, ISWFExportPreferences* target) = 0;
    virtual ErrorCode SetSessionPreferences(const ISWFExportPreferences* preferences,
                                            const IExportPageRange* range) = 0;

protected:
    ~ISparvelSWF_ExportFacade() = default;
};

}  // namespace Facade
