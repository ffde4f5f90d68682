/*
 * Lets scripts read and change the general export settings. AccessProperty picks an accessor by
 * property ID, and the accessor hands handleProperty one closure for reading and one for writing.
 * A write checks the value, has a New... method make the command and runs it through
 * processScriptCommand. The fit option, scale and size share a longer path: stored settings and
 * the measured front document go into a fit calculation, and its results are stored together by
 * one command.
 */
#include "vividoc_scripting/VividocExportPrefsScriptProvider.h"

#include "lintel/ITransparency.h"
#include "lintel/InterfacePtr.h"
#include "lintel/SessionPreferences.h"
#include "vividoc_scripting/FrontPageSize.h"
#include "vividoc_scripting/ScriptFit.h"

#include <climits>

namespace vividoc {
namespace {

// Stands for range kind 0 in both directions, and is the only enumerator the page range accepts.
constexpr ScriptID kAllPages = MakeScriptID("prna");

}  // namespace

VividocExportPrefsScriptProvider::VividocExportPrefsScriptProvider(ITSUnknown* boss, ScriptID object,
                                                                   ScriptID property)
    : PrefsScriptProvider(boss) {
    DefinePreference(object, property, kPrefsScriptObjectBoss);
}

// The Get... calls among the arguments below run for writes as well as reads, since the two part
// only inside handleProperty.
ErrorCode VividocExportPrefsScriptProvider::AccessProperty(ScriptID property, IScriptEventData* data,
                                                           IScript* parent) {
    using Self = VividocExportPrefsScriptProvider;
    const ScriptRequest request{property, data, parent};
    switch (property.Get()) {
    case MakeScriptID("pvjq").Get():
        return accessEnumeration(request, kJPEGQualityEnumeration, GetJPEGQuality(), 2,
                                 [this](std::int32_t value) { return NewJPEGQualityCommand(value); });
    case MakeScriptID("pver").Get():
        // Both bounds are allowed values: 72 and 2400 are accepted, 71 and 2401 refused.
        return accessInteger(request, GetRasterResolution(), 72, 2400, &Self::NewRasterResolutionCommand);
    case MakeScriptID("pvrt").Get():
        return accessEnumeration(request, kResamplingEnumeration, GetResamplingType(), 0,
                                 [this](std::int32_t value) { return NewResamplingTypeCommand(value); });
    case MakeScriptID("pvet").Get():
        // The bounds span the whole integer range, so only a value that is not an integer can be
        // refused here.
        return accessInteger(request, GetResamplingThreshold(), INT_MIN, INT_MAX,
                             &Self::NewResamplingThresholdCommand);
    case MakeScriptID("pvrs").Get():
        return accessBoolean(request, GetReaderSpreads(),
                             [this](bool16 value) { return NewReaderSpreadsCommand(value); });
    case MakeScriptID("pvrp").Get():
        return accessBoolean(request, GetRasterizePages(),
                             [this](bool16 value) { return NewRasterizePagesCommand(value); });
    case MakeScriptID("pvte").Get():
        return accessEnumeration(request, kTextExportEnumeration, GetTextExportPolicy(), 0,
                                 [this](std::int32_t value) { return NewTextExportPolicyCommand(value); });
    case MakeScriptID("pvfs").Get():
        return accessFlattenerStyle(request);
    case MakeScriptID("pvss").Get():
        // Only the method is handed to the command. Size and scale are not worked out again here,
        // unlike with the three fit properties that follow.
        return accessEnumeration(request, kFitMethodEnumeration, GetFitMethod(), 1,
                                 [this](std::int32_t value) { return NewFitMethodCommand(value); });
    case MakeScriptID("ftop").Get():
        return accessFitOption(request);
    case MakeScriptID("dstf").Get():
        return accessFitScale(request);
    case MakeScriptID("ftwh").Get():
        return accessFitSize(request);
    case MakeScriptID("pcty").Get():
        return accessPageRange(request);
    default:
        return PrefsScriptProvider::AccessProperty(property, data, parent);
    }
}

// Shared by the integer settings. The make argument points to the member that builds the command,
// and it is called only once the written number has passed the inclusive range test.
ErrorCode VividocExportPrefsScriptProvider::accessInteger(const ScriptRequest& request, std::int32_t current,
                                                          std::int32_t low, std::int32_t high,
                                                          ICommand* (VividocExportPrefsScriptProvider::*make)(
                                                              std::int32_t)) {
    return handleProperty(
        request,
        [&] {
            ScriptData value;
            value.SetInt32(current);
            return request.answer(value);
        },
        [&](const ScriptData& value) {
            std::int32_t written = 0;
            if (value.GetInt32(&written) != kSuccess || written < low || written > high) return request.refuse();
            return processScriptCommand((this->*make)(written));
        });
}

// The starting point of each fit calculation. Whatever the calculation does not set keeps its
// stored value: with no front document, writing a scale of 150 changes method and scale but leaves
// width and height as they were.
FitSettings VividocExportPrefsScriptProvider::sessionFit() {
    FitSettings fit;
    fit.method = GetFitMethod();
    fit.option = GetFitOption();
    GetFitSize(&fit.width, &fit.height);
    GetFitScale(&fit.scalePercent);
    return fit;
}

// Measured afresh for each fit write, from the page range and reader spreads setting stored at
// that moment. A script that changes those as well should write them first if the fit is to follow
// them.
std::optional<PageSize> VividocExportPrefsScriptProvider::frontSize() {
    const InterfacePtr<IExportPageRange> range(QueryPageRange());
    return frontPageSize(range.get(), GetReaderSpreads() != kFalse);
}

ErrorCode VividocExportPrefsScriptProvider::accessFitOption(const ScriptRequest& request) {
    return accessEnumeration(request, kFitOptionEnumeration, GetFitOption(), std::nullopt,
                             [this](std::int32_t option) {
                                 // This calculation has no refusal. For a page of 612 by 792,
                                 // option 2 (1024 by 768) is limited by the height: the scale is
                                 // 768 / 792, about 96.97 percent, and the size becomes 594 by 768
                                 // because the width of 593.45 is rounded up.
                                 const FitSettings fit = fitToOption(option, sessionFit(), frontSize());
                                 return NewFitOptionCommand(fit.option, fit.method, fit.width, fit.height,
                                                            fit.scalePercent);
                             });
}

ErrorCode VividocExportPrefsScriptProvider::accessFitScale(const ScriptRequest& request) {
    return handleProperty(
        request,
        [&] {
            ScriptData value;
            double scale = 0;
            GetFitScale(&scale);
            value.SetTSReal(scale);
            return request.answer(value);
        },
        [&](const ScriptData& value) {
            double percent = 0;
            if (value.GetTSReal(&percent) != kSuccess) return request.refuse();
            // Empty when the percentage lies outside 1 to 1000 or a resulting side outside 10 to
            // 2880 pixels. A page of 612 by 792 at 300 percent gives 1836 by 2376 and is accepted;
            // at 400 percent the height would be 3168 and the write is refused.
            const std::optional<FitSettings> fit = fitToScale(percent, sessionFit(), frontSize());
            if (!fit) return request.refuse();
            return processScriptCommand(NewFitScaleCommand(fit->method, fit->width, fit->height, fit->scalePercent));
        });
}

ErrorCode VividocExportPrefsScriptProvider::accessFitSize(const ScriptRequest& request) {
    return handleProperty(
        request,
        [&] {
            std::int32_t width = 0;
            std::int32_t height = 0;
            GetFitSize(&width, &height);
            // Width comes first, then height, and the write below expects the same order.
            ScriptData items[2];
            items[0].SetInt32(width);
            items[1].SetInt32(height);
            ScriptData value;
            value.SetList({items[0], items[1]});
            return request.answer(value);
        },
        [&](const ScriptData& value) {
            std::vector<ScriptData> items;
            std::int32_t width = 0;
            std::int32_t height = 0;
            // The count is tested before the items are touched, so a short list is refused rather
            // than read past its end.
            if (value.GetList(&items) != kSuccess || items.size() != 2 || items[0].GetInt32(&width) != kSuccess ||
                items[1].GetInt32(&height) != kSuccess)
                return request.refuse();
            // The written width need not be the stored one. For a page of 612 by 792, writing 500
            // and 396 gives a scale of one half, so 306 by 396 is stored. The 500 must still lie
            // within the pixel bounds.
            const std::optional<FitSettings> fit = fitToSize(width, height, sessionFit(), frontSize());
            if (!fit) return request.refuse();
            return processScriptCommand(NewFitSizeCommand(fit->method, fit->width, fit->height, fit->scalePercent));
        });
}

ErrorCode VividocExportPrefsScriptProvider::accessPageRange(const ScriptRequest& request) {
    return handleProperty(
        request,
        [&] {
            const InterfacePtr<IExportPageRange> range(QueryPageRange());
            if (!range) return kFailure;
            ScriptData value;
            // Kinds 0 and 1 are the two that have a script form, an enumerator and a text. Another
            // kind is refused rather than shown as one of them.
            if (range->GetRangeKind() == 0)
                value.SetEnumeration(kAllPages);
            else if (range->GetRangeKind() == 1)
                value.SetTSString(range->GetRangeText());
            else
                return request.refuse();
            return request.answer(value);
        },
        [&](const ScriptData& value) {
            TSString text;
            ScriptID id;
            // The text is not resolved here, so a range that matches no page of the front document
            // is not refused at this point. When the fit is measured, rangePages then falls back
            // to the whole document.
            if (value.GetTSString(&text) == kSuccess) return processScriptCommand(NewPageRangeCommand(1, text));
            if (value.GetEnumeration(&id) == kSuccess && id == kAllPages)
                return processScriptCommand(NewPageRangeCommand(0, TSString()));
            return request.refuse();
        });
}

ErrorCode VividocExportPrefsScriptProvider::accessFlattenerStyle(const ScriptRequest& request) {
    return handleProperty(
        request,
        [&] {
            IDataBase* workspace = GetWorkspaceDataBase();
            UID style = GetFlattenerStyle();
            // With no style stored, the read answers with the first style of the session list
            // instead of failing.
            if (style == kInvalidUID) {
                const InterfacePtr<IFlattenerStyleList> styles(QuerySessionPreferences<IFlattenerStyleList>());
                if (styles) style = styles->GetNthStyle(0).uid;
            }
            // Both conditions come before the call, so a missing workspace is not dereferenced and
            // an invalid UID is not looked up. The read is refused when no object results.
            const InterfacePtr<IScript> object(
                workspace && style != kInvalidUID ? static_cast<IScript*>(workspace->Instantiate(style, kScriptIID))
                                                  : nullptr);
            if (!object) return request.refuse();
            return request.answer(ScriptData(object.get()));
        },
        [&](const ScriptData& value) {
            TSString name;
            if (value.GetType() == ScriptDataType::Text) {
                if (value.GetTSString(&name) != kSuccess) return request.refuse();
                return processScriptCommand(NewFlattenerStyleCommand(kInvalidUID));
            }
            // A value without an object ends in plain failure, while an object of the wrong type
            // is reported as a refused value.
            const InterfacePtr<IScript> object(value.QueryObject());
            if (!object) return kFailure;
            // Only a style stands for a style: another object's UID would
            // name something else of the workspace, or of no database at all.
            if (object->GetObjectType() != kFlattenerStyleScriptType) return request.refuse();
            // Only the UID is passed on, without its database. The read above looks it up in the
            // workspace, so it must belong there.
            return processScriptCommand(NewFlattenerStyleCommand(object->GetUID()));
        });
}

}  // namespace vividoc
