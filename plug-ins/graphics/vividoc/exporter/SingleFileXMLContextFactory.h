// The factory of an export that writes one XML authoring document: a single
// capture port writes the whole document, and each page is drawn into it
// through a fresh drawing port. The traits name the port, how it is made and
// the settings it reads.
#pragma once

#include "BaseContextFactory.h"
#include "lintel/IXMLOutStream.h"
#include "vividoc_yrf/XMLContext.h"
#include "vividoc_yrfwriter/YRFPort.h"

class IYRFExportPreferences;

namespace vividoc {

struct YRFTraits {
    using Port = YRFPort;
    using Preferences = IYRFExportPreferences;
    static GraphicsSmartPtr<YRFPort> NewPort(XMLContext* document, IYRFExportPreferences* preferences,
                                             AssetManager* assets) {
        return NewYRFPort(document, preferences, assets);
    }
};

template <class Traits>
class SingleFileXMLContextFactory final : public BaseContextFactory {
public:
    using Preferences = typename Traits::Preferences;

    // One page: a drawing port over the factory's capture port, and the page
    // matrix in the document's own orientation.
    class ExportContext final : public IVividocExporter::ExportContext {
    public:
        ExportContext(CROVPort port, const TSMatrix& matrix) : port_(std::move(port)), matrix_(matrix) {}
        CROVPort GetPort() override { return port_; }
        TSMatrix GetMatrix() override { return matrix_; }
        std::int32_t EndContext() override;

    private:
        CROVPort port_;
        TSMatrix matrix_;
    };

    // The capture port writes through the XML stream; without a port the
    // export cannot begin. The factory keeps the stream to learn at the end
    // whether every byte of the document reached the output.
    SingleFileXMLContextFactory(IXMLOutStream* xml, GraphicsSmartPtr<AssetManager> assets,
                                const VividocExportOptions& options, Preferences* preferences);

    std::int32_t BeginExport(const UIDList& items) override;
    std::int32_t ExportPage(const UIDRef& item,
                            GraphicsSmartPtr<IVividocExporter::ExportContext>& context) override;
    // The document has no interactive content to announce to the view.
    void PrepareView(ITSUnknown*) override {}
    // A document the output did not take whole is no success: 0x20503.
    std::int32_t FinishExport() override;

private:
    InterfacePtr<IXMLOutStream> xml_;
    InterfacePtr<Preferences> preferences_;
    GraphicsSmartPtr<typename Traits::Port> port_;
};

extern template class SingleFileXMLContextFactory<YRFTraits>;
using YRFContextFactory = SingleFileXMLContextFactory<YRFTraits>;

}  // namespace vividoc
