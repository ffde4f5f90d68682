// The YRF document's export command: a package, or (with packaged off) the
// document with its assets in a folder beside it. A failed run takes back
// everything it wrote.
#include "VividocExportCommand.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"
#include "vividoc_exporter/YRFExportSteps.h"
#include "vividoc_settings/IVividocExportCommandData.h"
#include "vividoc_settings/IYRFExportCommandData.h"
#include "vividoc_settings/IYRFExportPreferences.h"

using namespace vividoc;

class YRFExportCommand final : public VividocExportCommand {
public:
    using VividocExportCommand::VividocExportCommand;

protected:
    void OnExportFailed() override { steps_.OnExportFailed(); }
    IVividocExporter::ExportContextFactory* CreateContextFactory(const BVFile& outputFile) override {
        const InterfacePtr<IYRFExportCommandData> yrf(Boss(), UseDefaultIID());
        const InterfacePtr<IYRFExportPreferences> preferences(Boss(), UseDefaultIID());
        const InterfacePtr<IVividocExportCommandData> data(Boss(), UseDefaultIID());
        return steps_.CreateContextFactory(outputFile, preferences.get(), yrf && yrf->GetPackaged() != kFalse,
                                           data ? data->GetOutputStream() : nullptr);
    }
    std::int32_t OnExportSucceeded() override { return steps_.OnExportSucceeded(); }

private:
    YRFExportSteps steps_;
};

REGISTER_IMPLEMENTATION(YRFExportCommand, 0x20513, false);
