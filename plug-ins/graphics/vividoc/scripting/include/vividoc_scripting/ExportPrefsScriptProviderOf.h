/*
 * Answers a provider's reads from the session and builds its write commands, for whichever
 * settings interface is given as `Preferences`. A read fetches the session's set anew, takes one
 * value and lets go of it. A write goes through `NewCommand`, which fills a fresh command from the
 * session and then changes that copy; fit writes reach it through `NewFitCommand`. Nothing here
 * processes a command, so the session keeps its old values until the caller does so.
 */
#pragma once

#include "lintel/CmdUtils.h"
#include "lintel/InterfacePtr.h"
#include "lintel/SessionPreferences.h"
#include "vividoc_scripting/VividocExportPrefsScriptProvider.h"

namespace vividoc {

// The common operations over one kind of settings: the session's set, and
// the session-preference command of that kind. A session without a set reads
// as zeros.
template <class Preferences>
class ExportPrefsScriptProviderOf : public VividocExportPrefsScriptProvider {
public:
    std::int32_t GetJPEGQuality() override { return read(&Preferences::GetJPEGQuality); }
    std::int32_t GetRasterResolution() override { return read(&Preferences::GetRasterResolution); }
    std::int32_t GetResamplingType() override { return read(&Preferences::GetResamplingType); }
    std::int32_t GetResamplingThreshold() override { return read(&Preferences::GetResamplingThreshold); }
    std::int32_t GetTextExportPolicy() override { return read(&Preferences::GetTextExportPolicy); }
    bool16 GetReaderSpreads() override { return read(&Preferences::GetReaderSpreads); }
    bool16 GetRasterizePages() override { return read(&Preferences::GetRasterizePages); }
    UID GetFlattenerStyle() override { return read(&Preferences::GetFlattenerStyle); }
    std::int32_t GetFitMethod() override { return fit().method; }
    std::int32_t GetFitOption() override { return fit().option; }
    void GetFitScale(double* scale) override {
        if (scale) *scale = fit().scalePercent;
    }
    void GetFitSize(std::int32_t* width, std::int32_t* height) override {
        // One copy of the fit serves both values, so width and height come from the same moment.
        const FitSettings current = fit();
        if (width) *width = current.width;
        if (height) *height = current.height;
    }
    // The caller gets a counted pointer and must release it, as `NewCommand` does by holding it in
    // an `InterfacePtr`.
    IExportPageRange* QueryPageRange() override {
        return static_cast<IExportPageRange*>(QuerySessionPreferences(rangeIID_));
    }

    ICommand* NewJPEGQualityCommand(std::int32_t value) override {
        return NewCommand([&](Preferences& p) { p.SetJPEGQuality(value); });
    }
    ICommand* NewRasterResolutionCommand(std::int32_t value) override {
        return NewCommand([&](Preferences& p) { p.SetRasterResolution(value); });
    }
    ICommand* NewResamplingTypeCommand(std::int32_t value) override {
        return NewCommand([&](Preferences& p) { p.SetResamplingType(value); });
    }
    ICommand* NewResamplingThresholdCommand(std::int32_t value) override {
        return NewCommand([&](Preferences& p) { p.SetResamplingThreshold(value); });
    }
    ICommand* NewTextExportPolicyCommand(std::int32_t value) override {
        return NewCommand([&](Preferences& p) { p.SetTextExportPolicy(value); });
    }
    ICommand* NewReaderSpreadsCommand(bool16 value) override {
        return NewCommand([&](Preferences& p) { p.SetReaderSpreads(value); });
    }
    ICommand* NewRasterizePagesCommand(bool16 value) override {
        return NewCommand([&](Preferences& p) { p.SetRasterizePages(value); });
    }
    ICommand* NewFlattenerStyleCommand(const UID& style) override {
        return NewCommand([&](Preferences& p) { p.SetFlattenerStyle(style); });
    }
    ICommand* NewFitMethodCommand(std::int32_t method) override {
        return NewFitCommand([&](FitSettings& f) { f.method = method; });
    }
    ICommand* NewFitOptionCommand(std::int32_t option, std::int32_t method, std::int32_t width, std::int32_t height,
                                  double scale) override {
        // The braces follow the member order of `FitSettings`, method before option, while the
        // parameters have option first. Both are plain integers, so the compiler would not notice
        // a swap.
        return NewFitCommand([&](FitSettings& f) { f = {method, option, width, height, scale}; });
    }
    ICommand* NewFitScaleCommand(std::int32_t method, std::int32_t width, std::int32_t height,
                                 double scale) override {
        // The option is not among the parameters and is kept: the braced list is built before the
        // assignment, so `f.option` still holds the value copied from the session.
        return NewFitCommand([&](FitSettings& f) { f = {method, f.option, width, height, scale}; });
    }
    ICommand* NewFitSizeCommand(std::int32_t method, std::int32_t width, std::int32_t height,
                                double scale) override {
        // A size write and a scale write store the same four values and keep the option; which one
        // led and which was worked out is settled before the call.
        return NewFitScaleCommand(method, width, height, scale);
    }
    ICommand* NewPageRangeCommand(std::int32_t kind, const TSString& text) override {
        // The page range is a separate interface on the command, not part of `Preferences`, so the
        // settings change is empty. The new kind and text then replace the range copied from the
        // session.
        ICommand* command = NewCommand([](Preferences&) {});
        const InterfacePtr<IExportPageRange> range(command, rangeIID_);
        if (range) {
            range->SetRangeKind(kind);
            range->SetRangeText(text);
        }
        return command;
    }

protected:
    // The one `rangeIID` finds the page range both in the session and on the command, so
    // `commandClass` must carry its range under that same ID.
    ExportPrefsScriptProviderOf(ITSUnknown* boss, ScriptID object, ScriptID property, ClassID commandClass,
                                TSIID rangeIID)
        : VividocExportPrefsScriptProvider(boss, object, property), commandClass_(commandClass), rangeIID_(rangeIID) {}

    InterfacePtr<Preferences> session() const {
        return InterfacePtr<Preferences>(QuerySessionPreferences<Preferences>());
    }

    // The session-preference command with a copy of the session's settings and
    // page range, changed by `change`; null when none could be made.
    template <class Change>
    ICommand* NewCommand(Change change) {
        ICommand* command = CmdUtils::CreateCommand(commandClass_);
        if (!command) return nullptr;
        const InterfacePtr<Preferences> own(command, UseDefaultIID());
        const InterfacePtr<Preferences> current = session();
        // The copy must be complete, because the session command copies its whole set back.
        // Without this step, writing only the JPEG quality in a session with raster resolution 150
        // would also put the command's initial 72 there.
        if (own && current) own->CopyFrom(current.get());
        const InterfacePtr<IExportPageRange> ownRange(command, rangeIID_);
        const InterfacePtr<IExportPageRange> sessionRange(QueryPageRange());
        if (ownRange && sessionRange) ownRange->CopyFrom(sessionRange.get());
        // Runs after the copy, which would otherwise overwrite the new value, and before this
        // method returns, so callers' lambdas may capture their parameters by reference.
        if (own) change(*own.get());
        // Ownership passes to the caller; `processScriptCommand` both processes and releases it.
        return command;
    }

private:
    template <class T>
    T read(T (Preferences::*getter)() const) const {
        // `T` follows the getter's return type, so one helper serves integers, flags and UIDs,
        // each with its own empty value.
        const InterfacePtr<Preferences> current = session();
        return current ? (current.get()->*getter)() : T{};
    }
    FitSettings fit() const {
        const InterfacePtr<Preferences> current = session();
        return current ? current->GetFitSettings() : FitSettings{};
    }
    template <class Change>
    ICommand* NewFitCommand(Change change) {
        return NewCommand([&](Preferences& p) {
            // Works on the command's copy, not the session's set. The fit is stored only as a
            // whole, so it is read, changed and put back; changing the method leaves option,
            // width, height and scale as they were.
            FitSettings fit = p.GetFitSettings();
            change(fit);
            p.SetFitSettings(fit);
        });
    }

    ClassID commandClass_;
    TSIID rangeIID_;
};

}  // namespace vividoc
