// The SWF movie's export command: its factory writes the movie; a success
// writes the HTML page the preferences ask for.
#include "VividocExportCommand.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"
#include "vividoc_exporter/SWFExportSteps.h"

using namespace vividoc;

class SWFExportCommand final : public VividocExportCommand {
public:
    using VividocExportCommand::VividocExportCommand;

protected:
    void OnExportFailed() override { steps_.OnExportFailed(); }
    IVividocExporter::ExportContextFactory* CreateContextFactory(const BVFile& outputFile) override {
        const InterfacePtr<ISWFExportPreferences> preferences(Boss(), UseDefaultIID());
        return steps_.CreateContextFactory(outputFile, preferences.get());
    }
    std::int32_t OnExportSucceeded() override { return steps_.OnExportSucceeded(GetTarget()); }

private:
    SWFExportSteps steps_;
};

REGISTER_IMPLEMENTATION(SWFExportCommand, 0x20509, false);
