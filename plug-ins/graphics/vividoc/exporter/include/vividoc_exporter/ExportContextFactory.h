// What the exporter asks of an output format: a factory that begins the
// export, opens one export context per page or spread (a drawing port and
// the page matrix), prepares the capture view and finishes the output.
#pragma once

#include "lintel/IDataBase.h"
#include "lintel/TSGeometry.h"
#include "lintel/TSString.h"
#include "lintel/UIDList.h"
#include "vividoc/GraphicsRefCountedObject.h"
#include "vividoc/HostHandles.h"
#include "vividoc_settings/VividocExportOptions.h"

#include <cstdint>

class ITSUnknown;

namespace vividoc {

class AssetManager;

class IVividocExporter : public GraphicsRefCountedObject {
public:
    class ExportContext : public GraphicsRefCountedObject {
    public:
        // The page's drawing port, with a reference of the caller's.
        virtual CROVPort GetPort() = 0;
        virtual TSMatrix GetMatrix() = 0;
        virtual std::int32_t EndContext() = 0;
    };

    class ExportContextFactory : public GraphicsRefCountedObject {
    public:
        virtual std::int32_t BeginExport(const UIDList& items) = 0;
        // A context with the creator's reference on 0; none otherwise.
        virtual std::int32_t ExportPage(const UIDRef& item, GraphicsSmartPtr<ExportContext>& context) = 0;
        virtual void PrepareView(ITSUnknown* view) = 0;
        virtual std::int32_t FinishExport() = 0;
        // Pixels.
        virtual void GetFrameSize(std::uint32_t& width, std::uint32_t& height) = 0;
        virtual void GetOptions(VividocExportOptions& options) = 0;
        // Not counted for the caller.
        virtual AssetManager* GetAssetManager() = 0;
    };

    // 0, 2 when the user cancelled, or an error code.
    virtual std::int32_t RunExport(ExportContextFactory* factory, const UIDList& items, std::int32_t uiFlags,
                                   const TSString& formatName) = 0;
};

}  // namespace vividoc
