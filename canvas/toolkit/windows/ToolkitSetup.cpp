/*
 * Installs the process-wide objects the toolkit works with and removes them again. The node
 * manager is owned here, while the others are handed to their install functions, which shutdown
 * calls with null.
 */
#include "canvas_windows/ToolkitSetup.h"

#include "canvas_binding/ZELErrorManager.h"
#include "canvas_binding/ZELLocalizer.h"
#include "canvas_core/xml/DocParserFactory.h"
#include "canvas_windows/ActionRecorder.h"
#include "canvas_windows/OS_NodeManager.h"
#include "canvas_windows/WindowClass.h"

#include <memory>

namespace zelui::ui {

namespace {

// The canvas's own node manager class.
class ZELOSNodeManager : public OS_NodeManager {
public:
    ~ZELOSNodeManager() override = default;
};

// Created on first use and returned by reference, so that setup and shutdown can both replace what
// it holds.
std::unique_ptr<ZELOSNodeManager>& nodeManager() {
    static std::unique_ptr<ZELOSNodeManager> manager;
    return manager;
}

}  // namespace

void RegisterNativeToolkitWindows() {
    // The old manager goes first: a manager uninstalls itself when it goes.
    nodeManager().reset();
    nodeManager() = std::make_unique<ZELOSNodeManager>();
    RegisterToolkitWindowClasses();
    zelcore::config::install_error_manager(std::make_unique<tolvo::tamsel_canvas::ZELErrorManager>());
    zelcore::config::install_localizer(std::make_unique<tolvo::tamsel_canvas::ZELLocalizer>());
    zelcore::xml::install_doc_parser_factory(std::make_unique<zelcore::xml::MSXMLParserFactory>());
}

// The window classes stay registered, and the action recorder is cleared although setup does not
// install one.
void ShutdownNativeToolkitWindows() {
    zelcore::config::install_error_manager(nullptr);
    zelcore::config::install_localizer(nullptr);
    nodeManager().reset();
    zelcore::xml::install_doc_parser_factory(nullptr);
    InstallActionRecorder(nullptr);
}

}  // namespace zelui::ui
