/*
 * Gives access to the full set of SWF export settings through getter and setter pairs, with
 * CopyFrom to carry a whole set from one object to another and ReadWrite to pass it through a
 * stream. The session, the export command and the session-preference command share this interface,
 * so a set can move between them unchanged. The raster, spread and text settings have counterparts
 * in IYRFExportPreferences.
 */
#pragma once

#include "lintel/ITSStream.h"
#include "vividoc_settings/ExportSettings.h"
#include "vividoc_settings/VividocIDs.h"

// The settings of SWF export: on the session workspace, the SWF export command
// and the SWF session-preference command. Setters mark the data dirty only on
// a change; nothing is clamped.
class ISWFExportPreferences : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = vividoc::kSWFExportPreferencesIID;

    // A new setting has to be covered by the implementation's copy too, or it would be lost on the
    // way from the session to a command.
    virtual void CopyFrom(const ISWFExportPreferences* source) = 0;
    // 0 JPEG, 1 lossless, 2 automatic.
    virtual void SetRasterCompression(std::int32_t value) = 0;
    virtual std::int32_t GetRasterCompression() const = 0;
    virtual void SetJPEGQuality(std::int32_t value) = 0;
    virtual std::int32_t GetJPEGQuality() const = 0;
    // Resolution and threshold are whole numbers here but doubles in VividocExportOptions, so 72
    // becomes 72.0 there.
    virtual void SetRasterResolution(std::int32_t value) = 0;
    virtual std::int32_t GetRasterResolution() const = 0;
    virtual void SetResamplingType(std::int32_t value) = 0;
    virtual std::int32_t GetResamplingType() const = 0;
    virtual void SetResamplingThreshold(std::int32_t value) = 0;
    virtual std::int32_t GetResamplingThreshold() const = 0;
    virtual void SetReaderSpreads(bool16 value) = 0;
    virtual bool16 GetReaderSpreads() const = 0;
    virtual void SetRasterizePages(bool16 value) = 0;
    virtual bool16 GetRasterizePages() const = 0;
    virtual void SetTextExportPolicy(std::int32_t value) = 0;
    virtual std::int32_t GetTextExportPolicy() const = 0;
    // The struct is replaced whole. To change one field, get the settings, alter that field and
    // set them back; a freshly made struct would reset the others to their defaults, such as a
    // grabPercent of 10.
    virtual void SetPageCurlSettings(PageCurlSettings value) = 0;
    virtual PageCurlSettings GetPageCurlSettings() const = 0;
    virtual void SetCurveQuality(std::int32_t value) = 0;
    virtual std::int32_t GetCurveQuality() const = 0;
    virtual void SetFlattenerStyle(const UID& value) = 0;
    virtual UID GetFlattenerStyle() const = 0;
    virtual void SetIncludeButtons(bool16 value) = 0;
    virtual bool16 GetIncludeButtons() const = 0;
    virtual void SetIncludeHyperlinks(bool16 value) = 0;
    virtual bool16 GetIncludeHyperlinks() const = 0;
    virtual void SetGenerateHTML(bool16 value) = 0;
    virtual bool16 GetGenerateHTML() const = 0;
    virtual void SetViewAfterExport(bool16 value) = 0;
    virtual bool16 GetViewAfterExport() const = 0;
    virtual void SetIncludePageTransitions(bool16 value) = 0;
    virtual bool16 GetIncludePageTransitions() const = 0;
    // Also replaced whole: a new FitSettings with only method set to 1 asks for 1024 x 768 pixels,
    // the default width and height.
    virtual void SetFitSettings(const FitSettings& value) = 0;
    virtual FitSettings GetFitSettings() const = 0;
    virtual void SetUseNetworkAccess(bool16 value) = 0;
    virtual bool16 GetUseNetworkAccess() const = 0;
    virtual void ReadWrite(ITSStream* stream, ImplementationID id) = 0;

protected:
    ~ISWFExportPreferences() = default;
};
