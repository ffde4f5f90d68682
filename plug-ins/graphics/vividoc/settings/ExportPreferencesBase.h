#pragma once

#include "SettingValues.h"
#include "lintel/CTSUnknown.h"
#include "lintel/ITSStream.h"

namespace vividoc {

// The members the SWF and YRF sets share, in the same places: the first
// (raster compression or raster format) to the text export policy. `Set`
// stores a value only when it differs, announcing the change first.
template <class I>
class ExportPreferencesBase : public CTSUnknown<I> {
public:
    using CTSUnknown<I>::CTSUnknown;

    void SetJPEGQuality(std::int32_t value) override { set(jpegQuality_, value); }
    std::int32_t GetJPEGQuality() const override { return jpegQuality_; }
    void SetRasterResolution(std::int32_t value) override { set(rasterResolution_, value); }
    std::int32_t GetRasterResolution() const override { return rasterResolution_; }
    void SetResamplingType(std::int32_t value) override { set(resamplingType_, value); }
    std::int32_t GetResamplingType() const override { return resamplingType_; }
    void SetResamplingThreshold(std::int32_t value) override { set(resamplingThreshold_, value); }
    std::int32_t GetResamplingThreshold() const override { return resamplingThreshold_; }
    void SetReaderSpreads(bool16 value) override { set(readerSpreads_, value); }
    bool16 GetReaderSpreads() const override { return readerSpreads_; }
    void SetRasterizePages(bool16 value) override { set(rasterizePages_, value); }
    bool16 GetRasterizePages() const override { return rasterizePages_; }
    void SetTextExportPolicy(std::int32_t value) override { set(textExportPolicy_, value); }
    std::int32_t GetTextExportPolicy() const override { return textExportPolicy_; }

protected:
    template <class T>
    void set(T& member, const T& value) {
        if (sameSetting(member, value)) return;
        this->PreDirty();
        member = value;
    }

    // The common part of both sources, through their getters and our setters.
    void copyCommonFrom(const I& source) {
        SetJPEGQuality(source.GetJPEGQuality());
        SetRasterResolution(source.GetRasterResolution());
        SetResamplingType(source.GetResamplingType());
        SetResamplingThreshold(source.GetResamplingThreshold());
        SetReaderSpreads(source.GetReaderSpreads());
        SetRasterizePages(source.GetRasterizePages());
        SetTextExportPolicy(source.GetTextExportPolicy());
    }

    // Transfers 1 to 8 of both formats.
    void transferCommon(ITSStream& stream) {
        stream.XferInt32(first_);
        stream.XferInt32(jpegQuality_);
        stream.XferInt32(rasterResolution_);
        stream.XferInt32(resamplingType_);
        stream.XferInt32(resamplingThreshold_);
        stream.XferBool16(readerSpreads_);
        stream.XferBool16(rasterizePages_);
        stream.XferInt32(textExportPolicy_);
    }

    static void transferFit(ITSStream& stream, FitSettings& fit) {
        stream.XferInt32(fit.method);
        stream.XferInt32(fit.option);
        stream.XferInt32(fit.width);
        stream.XferInt32(fit.height);
        stream.XferReal64(fit.scalePercent);
    }

    std::int32_t first_ = 2;  // raster compression (SWF) or raster format (YRF)

private:
    std::int32_t jpegQuality_ = 2;
    std::int32_t rasterResolution_ = 72;
    std::int32_t resamplingType_ = 3;
    std::int32_t resamplingThreshold_ = 72;
    bool16 readerSpreads_ = kTrue;
    bool16 rasterizePages_ = kFalse;
    std::int32_t textExportPolicy_ = 0;
};

}  // namespace vividoc
