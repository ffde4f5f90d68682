#pragma once

#include "lintel/ICommand.h"
#include "lintel/IExportPageRange.h"
#include "lintel/ScriptProviders.h"
#include "vividoc_scripting/ScriptEnumerations.h"
#include "vividoc_scripting/ScriptFit.h"
#include "vividoc_scripting/ScriptRequest.h"

namespace vividoc {

// What the SWF and YRF preference providers share: the properties common to
// both sets. A read answers the session's value; a write builds a
// session-preference command with a full copy of the session's settings and
// page range, the one value changed, and processes it.
class VividocExportPrefsScriptProvider : public PrefsScriptProvider {
public:
    ErrorCode AccessProperty(ScriptID property, IScriptEventData* data, IScript* parent) override;

    // The session's values, in the order the providers' operations follow
    // the host base's.
    virtual std::int32_t GetJPEGQuality() = 0;
    virtual std::int32_t GetRasterResolution() = 0;
    virtual std::int32_t GetResamplingType() = 0;
    virtual std::int32_t GetResamplingThreshold() = 0;
    virtual std::int32_t GetTextExportPolicy() = 0;
    virtual bool16 GetReaderSpreads() = 0;
    virtual bool16 GetRasterizePages() = 0;
    virtual UID GetFlattenerStyle() = 0;  // kInvalidUID when the session has no set
    virtual std::int32_t GetFitMethod() = 0;
    virtual std::int32_t GetFitOption() = 0;
    virtual void GetFitScale(double* scale) = 0;
    virtual void GetFitSize(std::int32_t* width, std::int32_t* height) = 0;
    virtual IExportPageRange* QueryPageRange() = 0;  // counted, or null
    // Commands carrying the session's settings with one value changed; null
    // when none could be made.
    virtual ICommand* NewJPEGQualityCommand(std::int32_t value) = 0;
    virtual ICommand* NewRasterResolutionCommand(std::int32_t value) = 0;
    virtual ICommand* NewResamplingTypeCommand(std::int32_t value) = 0;
    virtual ICommand* NewResamplingThresholdCommand(std::int32_t value) = 0;
    virtual ICommand* NewTextExportPolicyCommand(std::int32_t value) = 0;
    virtual ICommand* NewReaderSpreadsCommand(bool16 value) = 0;
    virtual ICommand* NewRasterizePagesCommand(bool16 value) = 0;
    virtual ICommand* NewFlattenerStyleCommand(const UID& style) = 0;
    virtual ICommand* NewFitMethodCommand(std::int32_t method) = 0;
    virtual ICommand* NewFitOptionCommand(std::int32_t option, std::int32_t method, std::int32_t width,
                                          std::int32_t height, double scale) = 0;
    virtual ICommand* NewFitScaleCommand(std::int32_t method, std::int32_t width, std::int32_t height,
                                         double scale) = 0;
    virtual ICommand* NewFitSizeCommand(std::int32_t method, std::int32_t width, std::int32_t height,
                                        double scale) = 0;
    virtual ICommand* NewPageRangeCommand(std::int32_t kind, const TSString& text) = 0;

protected:
    VividocExportPrefsScriptProvider(ITSUnknown* boss, ScriptID object, ScriptID property);

    // The shapes of property a provider answers. An enumerator outside the
    // table stores the fallback, or is refused without one; a stored value
    // outside it cannot be read.
    template <class MakeCommand>
    static ErrorCode accessEnumeration(const ScriptRequest& request, ScriptEnumeration table, std::int32_t current,
                                       std::optional<std::int32_t> fallback, MakeCommand make) {
        return handleProperty(
            request,
            [&] {
                const std::optional<ScriptID> id = enumeratorOf(table, current);
                if (!id) return request.refuse();
                ScriptData value;
                value.SetEnumeration(*id);
                return request.answer(value);
            },
            [&](const ScriptData& value) {
                ScriptID id;
                if (value.GetEnumeration(&id) != kSuccess) return request.refuse();
                const std::optional<std::int32_t> stored = valueOf(table, id);
                if (!stored && !fallback) return request.refuse();
                return processScriptCommand(make(stored.value_or(fallback.value_or(0))));
            });
    }
    template <class MakeCommand>
    static ErrorCode accessBoolean(const ScriptRequest& request, bool16 current, MakeCommand make) {
        return handleProperty(
            request,
            [&] {
                ScriptData value;
                value.SetBoolean(current);
                return request.answer(value);
            },
            [&](const ScriptData& value) {
                bool16 written = kFalse;
                if (value.GetBoolean(&written) != kSuccess) return request.refuse();
                return processScriptCommand(make(written));
            });
    }

private:
    ErrorCode accessInteger(const ScriptRequest& request, std::int32_t current, std::int32_t low,
                            std::int32_t high, ICommand* (VividocExportPrefsScriptProvider::*make)(std::int32_t));
    ErrorCode accessFitOption(const ScriptRequest& request);
    ErrorCode accessFitScale(const ScriptRequest& request);
    ErrorCode accessFitSize(const ScriptRequest& request);
    ErrorCode accessPageRange(const ScriptRequest& request);
    ErrorCode accessFlattenerStyle(const ScriptRequest& request);
    FitSettings sessionFit();
    std::optional<PageSize> frontSize();
};

}  // namespace vividoc
