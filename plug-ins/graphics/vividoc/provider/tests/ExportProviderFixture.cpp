/*
 * Gives the export tests a running host and one way to provoke an export and see what it left.
 * Documents are written as JSON text and built by the harness, and the list of them is kept so
 * that TearDown can close them. Page ranges go into the session's preferences, where an export
 * finds them, so a test sets the range first and then calls exportTo. That call turns the host's
 * running logs of alerts and checks into the records of a single export and leaves the global
 * error code cleared for the next one.
 */
#include "ExportProviderFixture.h"

#include "FontToolsGlyphIds.h"
#include "lintel/ErrorUtils.h"
#include "lintel/IExportPageRange.h"
#include "lintel/IServiceRegistry.h"
#include "lintel/ISession.h"
#include "lintel/SessionPreferences.h"
#include "vividoc_settings/VividocIDs.h"

#include <gtest/gtest.h>

namespace vividoc_testing {

void ExportProviderTest::SetUp() {
    VividocHostTest::SetUp();
    startHost();
    ASSERT_EQ(vividoc().state, kLintelPluginStarted) << vividoc().error;
}

// Documents are closed while the session still stands, so this loop has to stay ahead of the base
// class's TearDown.
void ExportProviderTest::TearDown() {
    for (const harness::BuiltDocument& document : documents_) harness::DocumentBuilder::Close(document);
    documents_.clear();
    VividocHostTest::TearDown();
}

// Asks the registered export services in turn and returns the first that accepts SWF. Without a
// registry the loop never runs and the result is an empty pointer, which callers have to check.
InterfacePtr<IExportProvider> ExportProviderTest::provider() {
    const InterfacePtr<IServiceRegistry> registry(GetExecutionContextSession(), UseDefaultIID());
    for (std::int32_t i = 0; registry && i < registry->GetServiceProviderCount(kExportProviderService); ++i) {
        const InterfacePtr<ITSUnknown> boss(registry->QueryNthServiceProvider(kExportProviderService, i));
        InterfacePtr<IExportProvider> candidate(boss.get(), UseDefaultIID());
        if (candidate && candidate->CanExportThisFormat(nullptr, nullptr, TSString(L"SWF"))) return candidate;
    }
    return {};
}

IDataBase* ExportProviderTest::build(int pages, bool transparent, const std::string& blendSpace,
                                     const std::string& shown) {
    // The paints object is left open here. With text, the next piece closes it and leaves the
    // fonts object open instead, so the single brace before "pages" closes whichever one is open.
    std::string json = R"({"hostdoc": 1, "name": "Export", "blendSpace": ")" + blendSpace +
                       R"(", "paints": {"Red": {"rgb": [1, 0, 0]})";
    if (!shown.empty())
        json += std::string(R"(, "Black": {"rgb": [0, 0, 0]}}, "fonts": {"Sans": {"file": ")") +
                kLiberationSansHostPath + R"(", "face": "Liberation Sans"})";
    json += R"(}, "pages": [)";
    for (int page = 0; page < pages; ++page) {
        // Page uids start at 10, rectangles at 100 and texts at 200, so uids stay distinct up to
        // 90 pages; a 91st page would get uid 100, the first rectangle's.
        const std::string uid = std::to_string(10 + page);
        json += std::string(page ? ", " : "") + R"({"uid": )" + uid + R"(, "name": ")" +
                std::to_string(page + 1) + R"(", "bounds": [0, 0, 200, 100], "items": [{"uid": )" +
                std::to_string(100 + page) + R"(, "rect": [0, 0, 50, 50], "fill": "Red")" +
                (transparent && page == 0 ? R"(, "alpha": 0.5, "needsFlattening": true)" : "") + "}";
        if (!shown.empty())
            json += R"(, {"uid": )" + std::to_string(200 + page) + R"(, "text": ")" + shown +
                    R"(", "font": "Sans", "size": 20, "fill": "Black", "at": [10, 80]})";
        json += "]}";
    }
    return buildText(json + "]}");
}

IDataBase* ExportProviderTest::buildText(const std::string& json) {
    harness::BuiltDocument document;
    std::string error;
    EXPECT_TRUE(harness::DocumentBuilder::Build(json, "export.json", document, error)) << error;
    documents_.push_back(document);
    return document.database;
}

void ExportProviderTest::setSessionRange(std::int32_t kind, const std::wstring& text, bool swf) {
    const InterfacePtr<IExportPageRange> range(static_cast<IExportPageRange*>(
        QuerySessionPreferences(swf ? vividoc::kSWFExportPageRangeIID : vividoc::kYRFExportPageRangeIID)));
    ASSERT_TRUE(range);
    range->SetRangeKind(kind);
    range->SetRangeText(TSString(text.c_str()));
}

ExportOutcome ExportProviderTest::exportTo(IDataBase* document, const std::string& format,
                                           const std::filesystem::path& file, std::int32_t uiFlags) {
    // The host's logs span the whole session, so the counts taken here mark where this export's
    // own entries begin.
    const std::int32_t alertsBefore = LintelAlertCount();
    const std::int32_t checksBefore = LintelExportCheckCount();
    ExportOutcome outcome;
    outcome.result = session_->Export(document, format, file, uiFlags);
    for (std::int32_t i = alertsBefore; i < LintelAlertCount(); ++i) {
        LintelAlertRecord alert{};
        LintelAlertAt(i, &alert);
        (alert.kind == kLintelErrorAlert ? outcome.errorAlerts : outcome.warningAlerts)
            .push_back(alert.message);
    }
    for (std::int32_t i = checksBefore; i < LintelExportCheckCount(); ++i) {
        LintelExportCheckRecord check{};
        LintelExportCheckAt(i, &check);
        outcome.checks.push_back(check);
    }
    outcome.fileExists = std::filesystem::exists(file);
    outcome.errorCode = LintelGlobalErrorCode();
    // The host clears the code before its next action, as its event loop would.
    TSSetGlobalErrorCode(kSuccess);
    return outcome;
}

}  // namespace vividoc_testing
