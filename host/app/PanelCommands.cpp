#include "PanelCommands.h"

#include "CommandRegistry.h"
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "harness/Ui.h"
#include "support/HostTool.h"

#include <fstream>
#include <ostream>
#include <sstream>

namespace brivane {

std::optional<std::string> readDescription(const std::string& argument, std::ostream& out) {
    std::ifstream file(pathArgument(argument), std::ios::binary);
    if (!file) {
        out << "cannot read " << argument << "\n";
        return std::nullopt;
    }
    std::ostringstream description;
    description << file.rdbuf();
    return description.str();
}

bool renderPanel(const harness::Ui& ui, std::uint32_t panel, const std::filesystem::path& png, std::ostream& out) {
    if (ui.Render(panel, png)) return true;
    out << "cannot write " << pathText(png) << "\n";
    return false;
}

bool closeAndStop(harness::BuiltDocument& built, harness::HostSession& session, std::ostream& out) {
    if (built.database) harness::DocumentBuilder::Close(built);
    const std::string problems = session.Stop();
    if (!problems.empty()) out << "shut-down: " << problems << "\n";
    return problems.empty();
}

bool pngcheckAccepts(const std::filesystem::path& png, std::ostream& out) {
    const auto checked = testing_support::runHostTool("pngcheck -q " + testing_support::hostPath(png));
    if (checked.exitCode != 0) out << "pngcheck: " << checked.output << "\n";
    return checked.exitCode == 0;
}

}  // namespace brivane
