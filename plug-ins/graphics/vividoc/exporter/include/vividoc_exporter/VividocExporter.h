// The export's page loop and the helpers that draw an item through the
// plug-in's capture view.
#pragma once

#include "kivclient/KIV_NT_NMT.h"
#include "lintel/InterfacePtr.h"
#include "vividoc_exporter/ExportContextFactory.h"

namespace vividoc {

// A new exporter with a count of 1, for the caller's GraphicsSmartPtr.
IVividocExporter* NewVividocExporter();

// Runs one export with a new exporter: the factory's pages drawn in order.
std::int32_t RunExport(IVividocExporter::ExportContextFactory* factory, const UIDList& items,
                       std::int32_t uiFlags, const TSString& formatName);

// Draw modes the capture view's drawing options are given.
enum VividocDrawMode : std::int32_t {
    kDrawModeNormal = 0,
    kDrawModeButton = 1,
    kDrawModeFlattening = 2,
    kDrawModeSecondPass = 3
};

// Points the capture view (made when `view` is null; the caller holds the
// reference it gets) at the port and configures it for the item. 0 when a
// view exists, 1 when there is neither port nor view.
std::int32_t DrawItemThroughViewPort(const UIDRef& item, const CROVPort& port, InterfacePtr<ITSUnknown>& view,
                                     const VividocExportOptions& options, std::int32_t mode);

// The error the port the view draws into holds, as the plug-in's code.
std::int32_t GetViewPortErrorCode(ITSUnknown* view);
// A port's or a bound procedure's error as the plug-in's code: the capture
// port's own ("BvD") by its identifier, the host's 1 as 259, 2 as cancelled
// (2), anything else as the export error; 0 for none.
std::int32_t ErrorCodeOfKIVError(const KIV_NT_NMT::CKIVError& error);

// A flattening port of the page when it needs one and the options flatten;
// empty otherwise.
CROVFlatteningPort PrepareFlatteningPort(const UIDRef& page, const VividocExportOptions& options,
                                         bool& needsFlattening);

}  // namespace vividoc

extern "C" {
// The button code's entry: a graphics port over the target port, set up to
// draw the item's containing spread (draw mode 1). 0 or an error code; the
// graphics port (a reference of the caller's) is the capture view.
std::int32_t DrawItemThroughViewPortEx(const UIDRef* item, KIVContainer targetPort,
                                       ITSUnknown** outGraphicsPort, const VividocExportOptions* options,
                                       void* reserved);
}
