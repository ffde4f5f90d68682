#pragma once

#include "VividocSession.h"
#include "harness/DocumentBuilder.h"
#include "lintel/IExportProvider.h"
#include "lintel/InterfacePtr.h"
#include "lintel/inspect/ExportControl.h"
#include "lintel/inspect/ServicesControl.h"
#include "support/TempDir.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vividoc_testing {

// What an export left: its answer, the alerts and checks it brought, and the file.
struct ExportOutcome {
    std::uint32_t result = 0;
    std::uint32_t errorCode = 0;             // the global error code the export left
    std::vector<std::string> errorAlerts;    // texts of the error alerts
    std::vector<std::string> warningAlerts;  // texts of the other alerts
    std::vector<LintelExportCheckRecord> checks;
    bool fileExists = false;
};

// A started host with Vividoc, a scratch folder, and documents built from
// short descriptions.
class ExportProviderTest : public VividocHostTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The export provider that has SWF among the session's export services.
    InterfacePtr<IExportProvider> provider();
    // A document of `pages` pages, one spread each unless `spreads` pairs them,
    // with one item needing flattening on the first page when `transparent`,
    // in the blend space given ("rgb" or "cmyk"); each page also shows the
    // text `shown` in black Liberation Sans when it is not empty.
    IDataBase* build(int pages, bool transparent = false, const std::string& blendSpace = "rgb",
                     const std::string& shown = "");
    IDataBase* buildText(const std::string& json);
    // The session's page range of SWF (or YRF) exports.
    void setSessionRange(std::int32_t kind, const std::wstring& text, bool swf = true);

    ExportOutcome exportTo(IDataBase* document, const std::string& format, const std::filesystem::path& file,
                           std::int32_t uiFlags);
    std::filesystem::path file(const std::wstring& name) const { return folder_ / name; }

    testing_support::TempDir folder_{L"export"};
    std::vector<harness::BuiltDocument> documents_;
};

}  // namespace vividoc_testing
