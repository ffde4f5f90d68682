// What a YRF export remembers until its main document is written: the pages
// with their symbols, the bitmaps and the symbol files of the library, and
// the symbol files themselves as XML contexts.
#pragma once

#include "lintel/IXMLOutStream.h"
#include "lintel/TSString.h"
#include "vividoc/GraphicsRefCountedObject.h"
#include "vividoc_yrf/AssetManager.h"
#include "vividoc_yrf/XMLContext.h"

#include <cstdint>
#include <vector>

namespace vividoc {

// A library entry of the main document that writes its own element.
class ExternalObject : public GraphicsRefCountedObject {
public:
    virtual void Write(XMLContext& context) = 0;
};

// "Include" of a symbol file at its relative path.
GraphicsSmartPtr<ExternalObject> CreateSymbolObject(const TSString& href);
// "DOMBitmapItem"; raster format 0 is JPEG ("photo"), any other "lossless".
GraphicsSmartPtr<ExternalObject> CreateBitmapObject(const TSString& name, const TSString& href,
                                                    std::int32_t rasterFormat);

struct PageEntry {
    std::int32_t frameIndex = 0;
    TSString symbolName;
    bool layer = false;
};

struct YRFDocumentModel {
    GraphicsSmartPtr<XMLContext> mainContext;
    GraphicsSmartPtr<AssetManager> assetManager;
    std::vector<PageEntry> pages;
    std::vector<GraphicsSmartPtr<ExternalObject>> media;
    std::vector<GraphicsSmartPtr<ExternalObject>> symbolIncludes;
};

// One symbol file: its header is written when it is made and its elements
// stay open for the drawing, until they are closed or the symbol goes.
class Symbol : public XMLContext {
public:
    Symbol(IXMLOutStream* output, const TSString& libraryName, const TSString& path);

    const TSString& GetLibraryName() const { return libraryName_; }
    const TSString& GetPath() const { return path_; }

private:
    TSString libraryName_;
    TSString path_;
};

// A new symbol file through the model's asset manager, its "Include" added to
// the model; null, recording nothing, when no stream or XML writer is had.
GraphicsSmartPtr<Symbol> NewSymbol(YRFDocumentModel& model, const TSString& baseName);
// The same for a page, which also gets its frame in the main timeline.
GraphicsSmartPtr<Symbol> NewPageSymbol(YRFDocumentModel& model, const TSString& baseName, std::int32_t frameIndex,
                                       bool layer);

// The whole main document on the model's main context.
void WriteMainDocument(const YRFDocumentModel& model, std::int32_t width, std::int32_t height);

}  // namespace vividoc
