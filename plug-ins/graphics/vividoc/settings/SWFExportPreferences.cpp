// The session's, the commands' and an export's SWF settings.
#include "ExportPreferencesBase.h"
#include "shell/RegisterImplementation.h"
#include "vividoc_settings/ISWFExportPreferences.h"

using vividoc::ExportPreferencesBase;

// One class serves as the session's set, a command's copy and an export's own settings. Setters go
// through the base's `set`, so on a fresh object `SetCurveQuality(5)` does nothing, while
// `SetCurveQuality(7)` calls `PreDirty` and then stores 7.
class SWFExportPreferences final : public ExportPreferencesBase<ISWFExportPreferences> {
public:
    using ExportPreferencesBase::ExportPreferencesBase;

    // In slot order up to view after export; then fit, page transitions and
    // network access.
    void CopyFrom(const ISWFExportPreferences* source) override {
        // A null source leaves every value as it was.
        if (!source) return;
        // `copyCommonFrom` leaves out the first shared member, since its getter has a different
        // name in each set, so it is copied here. A new setting needs its own line in this method,
        // or commands would drop it on the way to the session.
        SetRasterCompression(source->GetRasterCompression());
        copyCommonFrom(*source);
        SetPageCurlSettings(source->GetPageCurlSettings());
        SetCurveQuality(source->GetCurveQuality());
        SetFlattenerStyle(source->GetFlattenerStyle());
        SetIncludeButtons(source->GetIncludeButtons());
        SetIncludeHyperlinks(source->GetIncludeHyperlinks());
        SetGenerateHTML(source->GetGenerateHTML());
        SetViewAfterExport(source->GetViewAfterExport());
        SetFitSettings(source->GetFitSettings());
        SetIncludePageTransitions(source->GetIncludePageTransitions());
        SetUseNetworkAccess(source->GetUseNetworkAccess());
    }

    void SetRasterCompression(std::int32_t value) override { set(first_, value); }
    std::int32_t GetRasterCompression() const override { return first_; }
    // The four page-curl values are compared and replaced as one; to change one, get the struct,
    // edit it and set it back.
    void SetPageCurlSettings(PageCurlSettings value) override { set(pageCurl_, value); }
    PageCurlSettings GetPageCurlSettings() const override { return pageCurl_; }
    void SetCurveQuality(std::int32_t value) override { set(curveQuality_, value); }
    std::int32_t GetCurveQuality() const override { return curveQuality_; }
    void SetFlattenerStyle(const UID& value) override { set(flattenerStyle_, value); }
    UID GetFlattenerStyle() const override { return flattenerStyle_; }
    void SetIncludeButtons(bool16 value) override { set(includeButtons_, value); }
    bool16 GetIncludeButtons() const override { return includeButtons_; }
    void SetIncludeHyperlinks(bool16 value) override { set(includeHyperlinks_, value); }
    bool16 GetIncludeHyperlinks() const override { return includeHyperlinks_; }
    void SetGenerateHTML(bool16 value) override { set(generateHTML_, value); }
    bool16 GetGenerateHTML() const override { return generateHTML_; }
    void SetViewAfterExport(bool16 value) override { set(viewAfterExport_, value); }
    bool16 GetViewAfterExport() const override { return viewAfterExport_; }
    void SetIncludePageTransitions(bool16 value) override { set(includePageTransitions_, value); }
    bool16 GetIncludePageTransitions() const override { return includePageTransitions_; }
    void SetFitSettings(const FitSettings& value) override { set(fit_, value); }
    FitSettings GetFitSettings() const override { return fit_; }
    void SetUseNetworkAccess(bool16 value) override { set(useNetworkAccess_, value); }
    bool16 GetUseNetworkAccess() const override { return useNetworkAccess_; }

    // The whole format: no version, count or padding.
    void ReadWrite(ITSStream* stream, ImplementationID) override {
        // The same calls serve both directions, with the stream deciding whether members are
        // filled or stored. The order is the format and differs from `CopyFrom`: here the buttons
        // come before the curve quality. With no version to tell layouts apart, moving, adding or
        // removing a transfer makes stored settings unreadable. Members are passed directly, so
        // reading does not go through `set` and announces no change.
        transferCommon(*stream);
        stream->XferBool16(pageCurl_.curlEnabled);
        stream->XferBool16(pageCurl_.slopeAtRest);
        stream->XferBool16(pageCurl_.tease);
        stream->XferReal64(pageCurl_.grabPercent);
        stream->XferBool16(includeButtons_);
        stream->XferBool16(includeHyperlinks_);
        stream->XferInt32(curveQuality_);
        // Transferred as a reference, not as a plain number like its neighbours, because it is the
        // UID of another object.
        stream->XferReference(flattenerStyle_);
        stream->XferBool16(generateHTML_);
        stream->XferBool16(includePageTransitions_);
        stream->XferBool16(viewAfterExport_);
        transferFit(*stream, fit_);
        stream->XferBool16(useNetworkAccess_);
    }

private:
    PageCurlSettings pageCurl_;
    bool16 includeButtons_ = kTrue;
    bool16 includeHyperlinks_ = kTrue;
    // The initial values matter beyond a new session: a command starts with them too, until
    // `CopyFrom` replaces them. 5 is the middle of the 0 to 10 range of stored curve qualities.
    std::int32_t curveQuality_ = 5;
    // No flattener style is chosen until one is set.
    UID flattenerStyle_ = kInvalidUID;
    bool16 generateHTML_ = kTrue;
    bool16 includePageTransitions_ = kTrue;
    bool16 viewAfterExport_ = kTrue;
    FitSettings fit_;
    bool16 useNetworkAccess_ = kFalse;
};

REGISTER_IMPLEMENTATION(SWFExportPreferences, 0x20506, true);
