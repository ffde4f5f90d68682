// The session's, the commands' and an export's YRF settings.
#include "ExportPreferencesBase.h"
#include "shell/RegisterImplementation.h"
#include "vividoc_settings/IYRFExportPreferences.h"

using vividoc::ExportPreferencesBase;

class YRFExportPreferences final : public ExportPreferencesBase<IYRFExportPreferences> {
public:
    using ExportPreferencesBase::ExportPreferencesBase;

    // A null source leaves the settings as they are. Values go through the setters or
    // copyCommonFrom, so a field added to this class must be added here as well as to ReadWrite,
    // or copies would silently lose it.
    void CopyFrom(const IYRFExportPreferences* source) override {
        if (!source) return;
        SetRasterFormat(source->GetRasterFormat());
        copyCommonFrom(*source);
        SetFlattenTransparency(source->GetFlattenTransparency());
        SetFlattenerStyle(source->GetFlattenerStyle());
        SetFitSettings(source->GetFitSettings());
    }

    // The base's first_ member holds the raster format here.
    void SetRasterFormat(std::int32_t value) override { set(first_, value); }
    std::int32_t GetRasterFormat() const override { return first_; }
    void SetFlattenTransparency(std::int32_t value) override { set(flattenTransparency_, value); }
    std::int32_t GetFlattenTransparency() const override { return flattenTransparency_; }
    void SetFlattenerStyle(const UID& value) override { set(flattenerStyle_, value); }
    UID GetFlattenerStyle() const override { return flattenerStyle_; }
    void SetFitSettings(const FitSettings& value) override { set(fit_, value); }
    FitSettings GetFitSettings() const override { return fit_; }

    // The order of these transfers is the layout of the stored data, so moving or inserting one
    // would misread settings saved earlier. The values go straight into the members, not through
    // set as in the setters.
    void ReadWrite(ITSStream* stream, ImplementationID) override {
        transferCommon(*stream);
        stream->XferInt32(flattenTransparency_);
        stream->XferReference(flattenerStyle_);
        transferFit(*stream, fit_);
    }

private:
    // A fresh object starts from 0, whereas VividocExportOptions starts from 1 until the
    // preferences are applied.
    std::int32_t flattenTransparency_ = 0;
    UID flattenerStyle_ = kInvalidUID;
    FitSettings fit_;
};

// The number must stay equal to kYRFExportPreferencesImpl in VividocIDs.h.
REGISTER_IMPLEMENTATION(YRFExportPreferences, 0x20512, true);
