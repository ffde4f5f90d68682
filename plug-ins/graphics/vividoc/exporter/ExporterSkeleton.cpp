/*
 * Fixed answers for the exporter's entry points, which ignore their inputs and draw nothing. The
 * maker returns null, the drawing and export calls return a constant 0x20501 or 1, and the
 * flattening call returns a default port with needsFlattening set to false.
 */
#include "vividoc/VividocExporter.h"

namespace vividoc {

IVividocExporter* NewVividocExporter() { return nullptr; }

std::int32_t RunExport(IVividocExporter::ExportContextFactory*, const UIDList&, std::int32_t, const TSString&) {
    return 0x20501;
}

std::int32_t DrawItemThroughViewPort(const UIDRef&, const CROVPort&, InterfacePtr<ITSUnknown>&,
                                     const VividocExportOptions&, std::int32_t) {
    return 1;
}

std::int32_t GetViewPortErrorCode(ITSUnknown*) { return 0x20501; }

CROVFlatteningPort PrepareFlatteningPort(const UIDRef&, const VividocExportOptions&, bool& needsFlattening) {
    needsFlattening = false;
    return {};
}

}  // namespace vividoc

extern "C" std::int32_t DrawItemThroughViewPortEx(const UIDRef*, KIVContainer, ITSUnknown**,
                                                  const VividocExportOptions*, void*) {
    return 0x20501;
}
