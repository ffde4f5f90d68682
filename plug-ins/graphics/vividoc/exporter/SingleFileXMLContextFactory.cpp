/*
 * Writes all pages into one XML document through a single capture port made in the constructor.
 * BeginExport opens the document, ExportPage wraps the capture port in a new drawing port for each
 * page, and FinishExport closes the document and checks the stream. If the capture port could not
 * be made, BeginExport and ExportPage report the failure.
 */
#include "SingleFileXMLContextFactory.h"

#include "vividoc_capture/TextConversionPort.h"
#include "vividoc_capture/VividocROVPort.h"
#include "vividoc_settings/IYRFExportPreferences.h"

#include <new>
#include <utility>

namespace vividoc {
namespace {

constexpr std::int32_t kExportFailure = std::int32_t(kVividoc_ExportFailureError.Get());

}  // namespace

template <class Traits>
SingleFileXMLContextFactory<Traits>::SingleFileXMLContextFactory(IXMLOutStream* xml,
                                                                 GraphicsSmartPtr<AssetManager> assets,
                                                                 const VividocExportOptions& options,
                                                                 Preferences* preferences)
    : BaseContextFactory(std::move(assets), options) {
    if (xml) xml->AddRef();
    xml_ = InterfacePtr<IXMLOutStream>(xml);
    if (preferences) preferences->AddRef();
    preferences_ = InterfacePtr<Preferences>(preferences);
    // The port keeps the context (and the stream under it) as long as it writes.
    const GraphicsSmartPtr<XMLContext> document(new (std::nothrow) XMLContext(xml));
    // If the allocation fails, port_ stays empty and BeginExport turns that into an error, as a
    // constructor has no result to return.
    if (document) port_ = Traits::NewPort(document.get(), preferences, assets_.get());
}

template <class Traits>
std::int32_t SingleFileXMLContextFactory<Traits>::BeginExport(const UIDList& items) {
    if (!port_) return kExportFailure;
    IDataBase* database = items.database;
    const UIDRef document{database, database ? database->GetRootUID() : kInvalidUID};
    MeasureFrame(items);
    // The count is of the items given, so in an export of spreads it is the number of spreads, not
    // of pages.
    port_->BeginDocument(&document, KIVInt32(width_), KIVInt32(height_), KIVInt32(items.Length()));
    return 0;
}

template <class Traits>
std::int32_t
SingleFileXMLContextFactory<Traits>::ExportPage(const UIDRef& item,
                                                GraphicsSmartPtr<IVividocExporter::ExportContext>& context) {
    context = {};
    if (!port_) return kExportFailure;
    const PagePlacement page = PlacePage(item);
    const KIVContainer made = NewVividocROVPort(port_.get());
    if (made == nullptr) return kExportFailure;
    CROVPort port(made, true);
    // The document is written the right way up: no flip as for a movie.
    const TSMatrix matrix{scale_, 0, 0, scale_, page.offset, 0};
    context = GraphicsSmartPtr<IVividocExporter::ExportContext>(new ExportContext(std::move(port), matrix));
    return 0;
}

template <class Traits>
std::int32_t SingleFileXMLContextFactory<Traits>::FinishExport() {
    if (!port_) return 0;
    // The document is ended before the flush, so that whatever EndDocument writes is covered by
    // the stream check too.
    const CKIVError error(port_->EndDocument());
    if (error.handle() != nullptr) return kExportFailure;
    // A full disk or a lost share shows only in the writer's state.
    if (!xml_) return 0;
    xml_->Flush();
    return xml_->IsGood() != kFalse ? 0 : kVividoc_OpenFileError;
}

template <class Traits>
std::int32_t SingleFileXMLContextFactory<Traits>::ExportContext::EndContext() {
    // Only the page's drawing port is let go; the factory still holds the capture port, into which
    // the next page is written.
    port_ = {};
    matrix_ = TSMatrix{};
    return 0;
}

// The member bodies are in this source file and the header declares the instantiation extern, so
// another traits type needs a line of its own here to link.
template class SingleFileXMLContextFactory<YRFTraits>;

}  // namespace vividoc
