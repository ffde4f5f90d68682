// A button's adornment on screen: its outline highlighted and, at one corner,
// a white tag with the icon of its field kind, at screen size and upright
// whatever the button's rotation, flip and the view's zoom.
#include "LabelTagPlacement.h"
#include "lintel/CTSUnknown.h"
#include "lintel/CreateObject.h"
#include "lintel/IDataBase.h"
#include "lintel/IFormFieldLabels.h"
#include "lintel/IHierarchy.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"
#include "trellis/PNGArt.h"

namespace {

using knobwell::LabelTag;

// Set on the raster port only while the adornment is drawn; Draw puts the former mode back at its
// end.
constexpr std::int32_t kHighlightDrawingMode = 3;
constexpr double kAdornmentOpacity = 0.6;
// A drawing colour this light gets a black box behind its icon, any other a white one.
constexpr double kLightColour = 0.95;

// Adornments need their own flag set and both the printing and preview flags clear:
// kDrawAdornments together with kDrawPrinting gives false. Draw uses the data and its port without
// further tests because this has checked both.
bool wantsAdornments(IGraphicsData* data, std::int32_t flags) {
    return data && data->GetGraphicsPort() && (flags & kDrawAdornments) &&
           !(flags & (kDrawPrinting | kDrawForPreview));
}

// Asks the port itself, apart from the flags wantsAdornments tests. Without the utilities the port
// counts as no output port and drawing goes on.
bool drawsForOutput(IGraphicsPort* port) {
    const InterfacePtr<IDrawOutputUtils> utils(
        static_cast<IDrawOutputUtils*>(UtilsBoss::QueryUtils(IDrawOutputUtils::kDefaultIID)));
    return utils && utils->IsOutputPort(port);
}

// The item stands in a document: an adornment of a loose object has nowhere to show.
bool inDocument(ITSUnknown* item) {
    // The database's root object is asked for its document interface; an item without a database,
    // or with a root that is no document, fails the test.
    IDataBase* database = GetDataBase(item);
    if (!database) return false;
    const InterfacePtr<ITSUnknown> document(database->Instantiate(database->GetRootUID(), kDocumentIID));
    return document.get() != nullptr;
}

// Suppression stops only the outline; Draw still goes on to the tag. The highlighter starts with
// the black colour and the opacity Draw has set, and the saved state keeps its own port changes
// from the tag's matrices.
void drawHighlight(ITSUnknown* item, IGraphicsData* data, std::int32_t flags) {
    if (const InterfacePtr<IHighlightSuppression> quiet(item, IHighlightSuppression::kDefaultIID);
        quiet && quiet->IsHighlightSuppressed())
        return;
    const InterfacePtr<IItemHighlighter> highlighter(item, IItemHighlighter::kDefaultIID);
    if (!highlighter) return;
    IGraphicsPort* port = data->GetGraphicsPort();
    port->gsave();
    highlighter->DrawHighlight(data, flags);
    port->grestore();
}

void drawIcon(ITSUnknown* item, IGraphicsPort* port) {
    const InterfacePtr<IFieldKindIcon> kind(item, IFieldKindIcon::kDefaultIID);
    // Starts invalid so that a kind which names an icon but no plug-in draws neither box nor icon.
    PluginID plugin = kInvalidPlugin;
    const std::uint32_t icon = kind ? kind->GetIconResource(&plugin) : 0;
    if (icon == 0 || plugin == kInvalidPlugin) return;

    const TSPoint origin = knobwell::kTagIconOrigin;
    port->gsave();
    port->newpath();
    port->setlinewidth(0);
    // The box reaches one unit beyond the icon on every side, so it measures kTagIconWidth + 2 by
    // kTagIconHeight + 2.
    port->moveto(origin.x - 1, origin.y - 1);
    port->lineto(origin.x + knobwell::kTagIconWidth + 1, origin.y - 1);
    port->lineto(origin.x + knobwell::kTagIconWidth + 1, origin.y + knobwell::kTagIconHeight + 1);
    port->lineto(origin.x - 1, origin.y + knobwell::kTagIconHeight + 1);
    port->closepath();
    double red = 0, green = 0, blue = 0;
    // The colour must be read before the box colour replaces it. All three parts must exceed 0.95
    // for a black box: 1, 1, 0.9 still gives a white one, and so does the black that Draw sets.
    port->currentrgbcolor(red, green, blue);
    const double box = red > kLightColour && green > kLightColour && blue > kLightColour ? 0 : 1;
    port->setrgbcolor(box, box, box);
    port->fill();
    // Brings back the drawing colour before the icon is drawn; otherwise the port would still hold
    // the colour of the box.
    port->grestore();
    ColorizedIcon(plugin, icon).Draw(port, origin);
}

class FormFieldLabelDrawer final : public CTSUnknown<IFormFieldLabelDrawer> {
public:
    using CTSUnknown::CTSUnknown;

    // All tests that can end the drawing come before the port's state is saved. The highlight is
    // drawn in the item's own coordinates, and only then does the port move to the tag's place.
    void Draw(ITSUnknown* item, ITSUnknown*, IGraphicsData* data, std::int32_t flags) override {
        if (!item || !wantsAdornments(data, flags)) return;
        IGraphicsPort* port = data->GetGraphicsPort();
        if (drawsForOutput(port)) return;
        const InterfacePtr<IHierarchy> hierarchy(item, IHierarchy::kDefaultIID);
        const InterfacePtr<IGeometry> geometry(item, IGeometry::kDefaultIID);
        const InterfacePtr<ITransform> transform(item, kPasteboardTransformIID);
        if (!hierarchy || !geometry || !transform || !inDocument(item)) return;

        const knobwell::MatrixParts parts = knobwell::decomposeMatrix(transform->InnerToPasteboardMatrix());
        IRasterPort* raster = data->GetRasterPort();
        // Only the horizontal scale of the view matrix serves as the zoom; without a raster port
        // the zoom is 1.
        const double zoom = raster ? knobwell::decomposeMatrix(raster->GetViewMatrix()).xScale : 1;
        const std::optional<LabelTag> tag =
            knobwell::placeLabelTag(geometry->GetBounds(kInnerBounds), parts, zoom);
        // No placement means no adornment at all, the highlight included.
        if (!tag) return;

        port->gsave();
        // The mode belongs to the raster port and is restored by a second exchange, not left to
        // grestore. A return added between here and the end would skip both.
        const std::int32_t formerMode = raster ? raster->ExchangeDrawingMode(kHighlightDrawingMode) : 0;
        port->setopacity(kAdornmentOpacity, kFalse);
        port->setrgbcolor(0, 0, 0);
        drawHighlight(item, data, flags);
        // Each concat acts inside the ones before it, so a point of the tag is first oriented,
        // then scaled, then moved to the anchor. Another order would scale or turn the anchor's
        // offset too.
        port->concat(TSMatrix{1, 0, 0, 1, tag->anchor.x, tag->anchor.y});
        port->concat(tag->scale);
        if (tag->orientation) port->concat(*tag->orientation);
        if (tag->icon) drawIcon(item, port);
        if (raster) raster->ExchangeDrawingMode(formerMode);
        port->grestore();
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(FormFieldLabelDrawer, 0x146A1, false);
