/*
 * Gives access to the YRF export settings through getter and setter pairs, with CopyFrom for
 * moving a whole set and ReadWrite for storing it. ExportYRFFolder uses CopyFrom to put the
 * caller's settings into its command, and without settings leaves the command's own values in
 * place.
 */
#pragma once

#include "lintel/ITSStream.h"
#include "vividoc_settings/ExportSettings.h"
#include "vividoc_settings/VividocIDs.h"

// The settings of packaged YRF export; the first eight members are the SWF
// set's, with the raster format in the place of the raster compression.
class IYRFExportPreferences : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = vividoc::kYRFExportPreferencesIID;

    virtual void CopyFrom(const IYRFExportPreferences* source) = 0;
    // 0 JPEG, 1 GIF, 2 PNG, 3 automatic.
    virtual void SetRasterFormat(std::int32_t value) = 0;
    // The codes differ from the SWF raster compression: 1 is GIF here but lossless there, and
    // automatic is 3 here but 2 there, so a value must not be passed from one set to the other
    // unconverted.
    virtual std::int32_t GetRasterFormat() const = 0;
    virtual void SetJPEGQuality(std::int32_t value) = 0;
    virtual std::int32_t GetJPEGQuality() const = 0;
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
    virtual void SetFlattenTransparency(std::int32_t value) = 0;
    virtual std::int32_t GetFlattenTransparency() const = 0;
    virtual void SetFlattenerStyle(const UID& value) = 0;
    virtual UID GetFlattenerStyle() const = 0;
    // Replaces all five fit fields at once, so start from GetFitSettings when only one is to
    // change.
    virtual void SetFitSettings(const FitSettings& value) = 0;
    virtual FitSettings GetFitSettings() const = 0;
    virtual void ReadWrite(ITSStream* stream, ImplementationID id) = 0;

protected:
    ~IYRFExportPreferences() = default;
};
