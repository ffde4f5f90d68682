/*
 * Builds the XML documents of the output: one for each symbol and a main one that refers to them.
 * NewSymbol opens an asset and returns a Symbol whose constructor has already written everything
 * down to an open "elements", ready for content; the XMLContext destructor closes it. Meanwhile
 * the model collects includes, media and pages. WriteMainDocument reads those lists once, so it
 * must run after the last symbol and bitmap have been registered.
 */
#include "vividoc_yrfwriter/YRFDocumentModel.h"

#include "lintel/CreateObject.h"
#include "lintel/InterfacePtr.h"
#include "swf/YRFNames.h"
#include "vividoc_helpers/CreatorTexts.h"
#include "vividoc_yrfwriter/YRFAttributes.h"

#include <new>

namespace vividoc {
namespace {

// The layer colour of every timeline the writer makes.
constexpr std::uint32_t kLayerColor = 0x4FFF4F;

TSString Ascii(const char* text) { return TSString::FromUTF8(text); }

// The main document's entry for one symbol file; it holds only the path, so it does not depend on
// the Symbol's lifetime.
class SymbolMedia : public ExternalObject {
public:
    explicit SymbolMedia(const TSString& href) : href_(href) {}
    void Write(XMLContext& context) override {
        XMLAttributeList attributes;
        AddStringAttribute(attributes, L"href", href_);
        WriteEmptyElement(context, L"Include", attributes);
    }

private:
    TSString href_;
};

class BitmapMedia : public ExternalObject {
public:
    BitmapMedia(const TSString& name, const TSString& href, std::int32_t rasterFormat)
        : name_(name), href_(href), rasterFormat_(rasterFormat) {}
    void Write(XMLContext& context) override {
        XMLAttributeList attributes;
        AddStringAttribute(attributes, L"name", name_);
        // Only kAssetJPEG is marked "photo"; every other format counts as lossless.
        AddTextAttribute(attributes, L"originalCompressionType", rasterFormat_ == kAssetJPEG ? L"photo" : L"lossless");
        AddStringAttribute(attributes, L"href", href_);
        WriteEmptyElement(context, L"DOMBitmapItem", attributes);
    }

private:
    TSString name_;
    TSString href_;
    std::int32_t rasterFormat_;
};

// "DOMTimeline" named as given down to the "elements" of its one frame, left open.
void OpenSingleFrameTimeline(XMLContext& context, const TSString& name) {
    XMLAttributeList timeline;
    AddStringAttribute(timeline, L"name", name);
    OpenElement(context, L"DOMTimeline", timeline);
    OpenElement(context, L"layers");
    XMLAttributeList layer;
    AddTextAttribute(layer, L"name", L"Layer 1");
    AddColorAttribute(layer, L"color", kLayerColor, true);
    OpenElement(context, L"DOMLayer", layer);
    // "frames" is the innermost element left open. The callers add the DOMFrame elements: one for
    // a symbol, one for each page in the main document.
    OpenElement(context, L"frames");
}

void WriteEntries(XMLContext& context, const wchar_t* listName,
                  const std::vector<GraphicsSmartPtr<ExternalObject>>& entries) {
    // An empty list writes no element at all, not an empty one. Entries are used without a null
    // test, so only objects that were really created may be put in the lists.
    if (entries.empty()) return;
    const ScopedElement list(context, listName);
    for (const auto& entry : entries) entry->Write(context);
}

// Writes one page as a frame that holds an instance of the page's symbol. The scopes close in
// reverse order of declaration, so the order of these locals is the nesting of the elements.
void WritePageFrame(XMLContext& context, const PageEntry& page, std::int32_t width, std::int32_t height) {
    XMLAttributeList frame;
    AddIntAttribute(frame, L"index", page.frameIndex);
    const ScopedElement frameElement(context, L"DOMFrame", frame);
    const ScopedElement elements(context, L"elements");
    XMLAttributeList instance;
    AddStringAttribute(instance, L"libraryItemName", page.symbolName);
    if (page.layer) AddTextAttribute(instance, L"blendMode", L"layer");
    const ScopedElement instanceElement(context, L"DOMSymbolInstance", instance);
    const ScopedElement point(context, L"transformationPoint");
    XMLAttributeList center;
    // Halves the page size and drops the remainder: a width of 595 gives 297.
    AddIntAttribute(center, L"x", static_cast<std::int32_t>(static_cast<std::uint32_t>(width) >> 1));
    AddIntAttribute(center, L"y", static_cast<std::int32_t>(static_cast<std::uint32_t>(height) >> 1));
    WriteEmptyElement(context, L"Point", center);
}

}  // namespace

// Empty when the object cannot be allocated; callers test for that before adding it to the model.
GraphicsSmartPtr<ExternalObject> CreateSymbolObject(const TSString& href) {
    return GraphicsSmartPtr<ExternalObject>(new (std::nothrow) SymbolMedia(href));
}

GraphicsSmartPtr<ExternalObject> CreateBitmapObject(const TSString& name, const TSString& href,
                                                    std::int32_t rasterFormat) {
    return GraphicsSmartPtr<ExternalObject>(new (std::nothrow) BitmapMedia(name, href, rasterFormat));
}

// Leaves eight elements open, from DOMSymbolItem to "elements", so whatever the caller writes next
// lands in the symbol's only frame. The base context must be constructed first, because the body
// already writes through it.
Symbol::Symbol(IXMLOutStream* output, const TSString& libraryName, const TSString& path)
    : XMLContext(output), libraryName_(libraryName), path_(path) {
    XMLAttributeList item;
    AddStringAttribute(item, L"xmlns", Ascii(swf::yrf::kNamespace));
    AddStringAttribute(item, L"name", libraryName_);
    OpenElement(*this, L"DOMSymbolItem", item);
    OpenElement(*this, L"timeline");
    OpenSingleFrameTimeline(*this, libraryName_);
    XMLAttributeList frame;
    AddIntAttribute(frame, L"index", 0);
    OpenElement(*this, L"DOMFrame", frame);
    OpenElement(*this, L"elements");
}

// Empty when the asset manager, stream, writer or an allocation is lacking. The library name and
// path are filled in by OpenXMLAsset.
GraphicsSmartPtr<Symbol> NewSymbol(YRFDocumentModel& model, const TSString& baseName) {
    if (!model.assetManager) return {};
    TSString libraryName, path;
    // These pointers hold the stream and writer only during this function; the Symbol's context
    // keeps its own.
    const InterfacePtr<ITSStream> stream(model.assetManager->OpenXMLAsset(baseName, libraryName, path));
    if (!stream) return {};
    const InterfacePtr<IXMLUtils> utils(static_cast<IXMLUtils*>(UtilsBoss::QueryUtils(kXMLUtilsIID)));
    const InterfacePtr<IXMLOutStream> xml(utils ? utils->CreateXMLOutStream(stream.get(), kXMLEncodingUTF8, 1)
                                                : nullptr);
    if (!xml) return {};
    GraphicsSmartPtr<Symbol> symbol(new (std::nothrow) Symbol(xml.get(), libraryName, path));
    GraphicsSmartPtr<ExternalObject> include = CreateSymbolObject(path);
    // Both objects must exist before the model is touched, so a failure here leaves no include for
    // a symbol the caller never got.
    if (!symbol || !include) return {};
    model.symbolIncludes.push_back(include);
    return symbol;
}

GraphicsSmartPtr<Symbol> NewPageSymbol(YRFDocumentModel& model, const TSString& baseName, std::int32_t frameIndex,
                                       bool layer) {
    GraphicsSmartPtr<Symbol> symbol = NewSymbol(model, baseName);
    // The page refers to the symbol by its library name, not by baseName, since that is the name
    // written into the symbol's own file.
    if (symbol) model.pages.push_back({frameIndex, symbol->GetLibraryName(), layer});
    return symbol;
}

// Does nothing without a main context. Sizes go to the root element and also give each page's
// transformation point.
void WriteMainDocument(const YRFDocumentModel& model, std::int32_t width, std::int32_t height) {
    if (!model.mainContext) return;
    XMLContext& context = *model.mainContext;
    XMLAttributeList root;
    AddIntAttribute(root, L"width", width);
    AddIntAttribute(root, L"height", height);
    AddStringAttribute(root, L"xmlns", Ascii(swf::yrf::kNamespace));
    AddStringAttribute(root, L"xmlns:xsi", Ascii(swf::yrf::kSchemaInstanceNamespace));
    AddStringAttribute(root, L"xsi:schemaLocation", Ascii(swf::yrf::kSchemaLocationValue));
    AddStringAttribute(root, L"versionInfo", MakeSavedByString());
    AddRealAttribute(root, L"yrfVersion", 1.0);
    AddStringAttribute(root, L"creatorInfo", GetApplicationNameAndVersion());
    OpenElement(context, L"DOMDocument", root);
    WriteEntries(context, L"media", model.media);
    WriteEntries(context, L"symbols", model.symbolIncludes);
    OpenElement(context, L"timelines");
    OpenSingleFrameTimeline(context, TSString(L"Scene 1"));
    // Frames come out in the order the pages were added; each carries its own frameIndex, and
    // nothing is sorted here.
    for (const PageEntry& page : model.pages) WritePageFrame(context, page, width, height);
    // Ends the six elements opened above, from "frames" out to DOMDocument.
    CloseAllElements(context);
}

}  // namespace vividoc
