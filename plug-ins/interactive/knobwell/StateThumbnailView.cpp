// A state row's thumbnail: the state's look reduced into the cell, or a
// checkerboard where the state gives no picture. The preview is made anew
// for every paint; the Buttons panel ignores what making it stirs up.
#include "FormFieldUIUtils.h"
#include "StateRowParts.h"
#include "StateThumbnailGeometry.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CControlView.h"

#include <memory>

namespace {

using namespace knobwell;

class StateThumbnailView final : public CControlView {
public:
    using CControlView::CControlView;

    void Draw(IGraphicsPort* port) override {
        if (!port || !HaveFrontViewAndDocument()) return;
        // Made before the preview, so it is destroyed after it: making, painting and deleting the
        // preview all happen while the guard is held.
        const PanelUpdateScope guard;
        const std::unique_ptr<IStatePreview> preview(QueryRowPreview());
        std::optional<TSRect> bounds;
        if (preview) bounds = preview->GetBounds();
        // Without a preview, bounds stays empty and the placement is that of the placeholder.
        const auto placed = PlaceThumbnail(GetThumbnailBox(), bounds);
        if (!placed) return;
        const TSRect& r = placed->target;
        port->gsave();
        // The same test PlaceThumbnail makes, so the branch taken matches the picture the target
        // was scaled for. Bounds has a value whenever there is a preview.
        if (preview && IsDrawablePreview(*bounds)) {
            port->setrgbcolor(1, 1, 1);
            port->rectfill(r.left, r.top, WidthOf(r), HeightOf(r));
            // The scale is the same both ways, and the offset starts the picture one unit inside
            // the target's corner.
            const std::unique_ptr<IStateDrawable> drawable(
                preview->MakeDrawable({placed->scale, 0, 0, placed->scale, r.left + 1, r.top + 1}));
            if (drawable) drawable->Paint(port);
            // The outline comes after the picture, which would otherwise paint over it.
            port->setrgbcolor(0, 0, 0);
            port->setlinewidth(1);
            port->rectstroke(r.left, r.top, WidthOf(r), HeightOf(r));
        } else {
            const bool highlighted = StateRowHighlighted(StateRowOf(Boss()));
            if (highlighted)
                port->setrgbcolor(1, 1, 1);
            else
                SetInterfaceColour(port, 3);
            port->rectfill(r.left, r.top, WidthOf(r), HeightOf(r));
            // DrawCheckerboard sets no colour of its own, so this one serves for its squares and
            // its outline.
            SetInterfaceColour(port, 3, highlighted ? 0.95 : 0.9);
            DrawCheckerboard(port, r);
        }
        port->grestore();
    }

    TSRect GetThumbnailBox() const { return ThumbnailBox(GetFrame()); }

    // The row state's preview, owned by the caller; null when the state gives none.
    IStatePreview* QueryRowPreview() const {
        const auto states = QueryButtonSuite();
        const std::int32_t state = StateOfRow(Boss());
        // Starts as null so that the delete on failure is harmless when the suite handed nothing
        // back.
        IStatePreview* preview = nullptr;
        if (!states || state < 0) return nullptr;
        if (states->GetStatePreview(state, static_cast<std::int32_t>(kPreviewSide),
                                    static_cast<std::int32_t>(kPreviewSide), &preview) != kSuccess) {
            delete preview;
            return nullptr;
        }
        return preview;
    }

    static void DrawCheckerboard(IGraphicsPort* port, const TSRect& r) {
        port->gsave();
        port->rectclip(r.left, r.top, WidthOf(r), HeightOf(r));
        // The squares are relative to the rectangle's top left, so the origin moves there.
        port->translate(r.left, r.top);
        for (const TSRect& square : CheckerboardSquares(WidthOf(r), HeightOf(r)))
            port->rectfill(square.left, square.top, WidthOf(square), HeightOf(square));
        // Ends the clip and the shift before the outline, which is given in the outer coordinates
        // and whose outer half the clip would cut away.
        port->grestore();
        port->setlinewidth(1);
        port->rectstroke(r.left, r.top, WidthOf(r), HeightOf(r));
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(StateThumbnailView, 0x1462F, true);
