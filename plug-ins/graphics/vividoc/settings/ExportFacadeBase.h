/*
 * Gives facades access to export settings on whatever object carries them, and a way to replace
 * the session's. Each getter asks its `holder` afresh for the settings or page range and keeps
 * nothing afterwards, so the two IDs from the constructor are the only state. Writing goes the
 * other way: `SetSessionPreferences` makes a command, fills it from the given sets and processes
 * it.
 */
#pragma once

#include "lintel/CTSUnknown.h"
#include "lintel/CmdUtils.h"
#include "lintel/IExportPageRange.h"
#include "lintel/InterfacePtr.h"
#include "vividoc_settings/ExportSettings.h"

#include <utility>

namespace vividoc {

// What the SWF and YRF facades share: reading one value of the settings a
// holder carries, the fit and page-range getters, and replacing the session's
// settings through a command. A holder without settings answers zeros and
// leaves out values as they were.
template <class Facade, class Preferences>
class ExportFacadeBase : public CTSUnknown<Facade> {
public:
    using CTSUnknown<Facade>::CTSUnknown;

    std::int32_t GetFitMethod(ITSUnknown* holder) override {
        return read(holder, [](const Preferences& p) { return p.GetFitSettings().method; });
    }
    std::int32_t GetFitOption(ITSUnknown* holder) override {
        return read(holder, [](const Preferences& p) { return p.GetFitSettings().option; });
    }
    void GetFitSize(ITSUnknown* holder, std::int32_t* width, std::int32_t* height) override {
        InterfacePtr<Preferences> preferences(holder, UseDefaultIID());
        if (!preferences) return;
        const FitSettings fit = preferences->GetFitSettings();
        if (width) *width = fit.width;
        if (height) *height = fit.height;
    }
    double* GetFitScale(ITSUnknown* holder, double* scale) override {
        InterfacePtr<Preferences> preferences(holder, UseDefaultIID());
        // The result is the caller's own pointer, null if null was passed, so a non-null result
        // does not show that a scale was found.
        if (preferences && scale) *scale = preferences->GetFitSettings().scalePercent;
        return scale;
    }
    void GetPageRange(ITSUnknown* holder, TSString& text, std::int32_t& kind) override {
        InterfacePtr<IExportPageRange> range(holder, rangeIID_);
        if (!range) return;
        text = range->GetRangeText();
        kind = range->GetRangeKind();
    }
    bool GetReaderSpreads(ITSUnknown* holder) override {
        // Comparing with `kFalse` turns the host's `bool16` into a real `bool`, and makes `read`
        // answer false for a holder without settings.
        return read(holder, [](const Preferences& p) { return p.GetReaderSpreads() != kFalse; });
    }
    bool GetRasterizePages(ITSUnknown* holder) override {
        return read(holder, [](const Preferences& p) { return p.GetRasterizePages() != kFalse; });
    }
    std::int32_t GetTextExportPolicy(ITSUnknown* holder) override {
        return read(holder, [](const Preferences& p) { return p.GetTextExportPolicy(); });
    }
    void CopyPreferences(ITSUnknown* holder, Preferences* target) override {
        InterfacePtr<Preferences> preferences(holder, UseDefaultIID());
        if (preferences && target) target->CopyFrom(preferences.get());
    }

    // No command made is a failure, not the success a 0 would report.
    ErrorCode SetSessionPreferences(const Preferences* preferences, const IExportPageRange* range) override {
        // A null argument does not mean "keep the session's": that part of the command stays at
        // its initial values, and the session commands copy whatever they carry. Pass both sets to
        // keep both.
        InterfacePtr<ICommand> command(CmdUtils::CreateCommand(commandClass_));
        if (!command) return kFailure;
        {
            // The inner block lets go of the command's settings and range before the command is
            // processed.
            InterfacePtr<Preferences> own(command.get(), UseDefaultIID());
            if (own && preferences) own->CopyFrom(preferences);
            InterfacePtr<IExportPageRange> ownRange(command.get(), rangeIID_);
            if (ownRange && range) {
                // The kind goes before the text, the same order in which the session command
                // copies them on.
                ownRange->SetRangeKind(range->GetRangeKind());
                ownRange->SetRangeText(range->GetRangeText());
            }
        }
        return CmdUtils::ProcessCommand(command.get());
    }

protected:
    ExportFacadeBase(ITSUnknown* boss, ClassID commandClass, TSIID rangeIID)
        : CTSUnknown<Facade>(boss), commandClass_(commandClass), rangeIID_(rangeIID) {}

    // The return type is that of the lambda, so `{}` becomes 0 or false to match. Lambdas should
    // return by value, since the settings are released when this returns.
    template <class Read>
    static auto read(ITSUnknown* holder, Read value) -> decltype(value(std::declval<const Preferences&>())) {
        InterfacePtr<Preferences> preferences(holder, UseDefaultIID());
        if (!preferences) return {};
        return value(*preferences.get());
    }

private:
    ClassID commandClass_;
    TSIID rangeIID_;
};

}  // namespace vividoc
