/*
 * Gathers runs of glyphs and, when the text ends, turns them into either a DefineText tag or a
 * drawn shape. The constructor settles which: with an outline shape, drawOutlines replays each
 * glyph's recorded commands into it, and without one writeTextTag builds the tag from the runs.
 * Runs and bounds therefore have to be set before EndDefinition. Heights, advances and bounds are
 * held in twips.
 */
#include "swf/SwfText.h"

#include "DrawableTwips.h"
#include "swf/ColorByte.h"
#include "swf/DefineTextTag.h"
#include "swf/NewSwfTag.h"
#include "swf/OutOfMemory.h"
#include "swf/RoundToTwips.h"
#include "swf/SwfAnimation.h"
#include "swf/SwfFillStyle.h"
#include "swf/SwfFont.h"
#include "swf/SwfShape.h"

namespace swf {
namespace {

// Outlines come from the host font engine in a 1000-unit em; the text is drawn slightly smaller,
// as the authoring tool draws it.
constexpr double kOutlineEm = 1000;
constexpr double kOutlineShrink = 0.975;

}  // namespace

SwfText::SwfText(SwfAnimation* movie, SwfShapeFactory* shapeFactory, bool asOutlines)
    : SwfCharacter(movie), shapeFactory_(shapeFactory) {
    // Without a factory, or if it gives no shape, the text falls back to a text tag.
    if (!asOutlines || !shapeFactory_) return;
    outlineShape_ = shapeFactory_->NewShape();
    // The shape is opened together with the text object and ended by drawOutlines.
    if (outlineShape_) outlineShape_->BeginDefinition();
}

SwfText::~SwfText() = default;

SwfTextRun* SwfText::NewRun(SwfFont* font, float height) {
    if (state != Open || !font) return nullptr;
    return ReportingOutOfMemory(this, [&] {
        ReserveOneMore(runs_);
        // Heights are kept in twips, so 12 becomes 240. The run is held by pointer, so the one
        // returned stays valid when more runs are added.
        runs_.push_back(std::make_unique<SwfTextRun>(font, height * static_cast<float>(kTwipsPerUnit)));
        return runs_.back().get();
    });
}

void SwfText::SetBounds(double xMin, double yMin, double xMax, double yMax) {
    // Stored as xMin, yMin, xMax, yMax, while the tag takes both x values first; writeTextTag
    // reorders them.
    bounds_ = {BoundTwips(xMin * kTwipsPerUnit), BoundTwips(yMin * kTwipsPerUnit),
               BoundTwips(xMax * kTwipsPerUnit), BoundTwips(yMax * kTwipsPerUnit)};
}

SwfObject* SwfText::NewObject() {
    SwfObject* object = AddObject<SwfObject>();
    // An outlined text has no tag of its own to place, so the object shows the shape instead.
    if (outlineShape_) object->character = outlineShape_;
    return object;
}

void SwfText::writeTextTag() {
    const bool second = movie && (movie->exportFlags & SwfAnimation::kExportText2);
    auto tag = NewSwfTagAs<DefineTextTag>(second ? SwfTagCode::DefineText2 : SwfTagCode::DefineText);
    tag->characterId = characterId;
    tag->SetBounds(bounds_[0], bounds_[2], bounds_[1], bounds_[3]);
    tag->SetMatrix(textMatrix);
    for (const auto& run : runs_) {
        auto& style = tag->NewStyleRecord();
        style.SetFont(run->font);
        // A run that was never given a colour writes none.
        if (run->hasColour) {
            const auto& c = run->colour;
            // Only DefineText2 has an alpha field; for DefineText the run's alpha is dropped.
            if (second) {
                style.SetColorWithAlpha(ColorByte(c[0]), ColorByte(c[1]), ColorByte(c[2]), ColorByte(c[3]));
            } else {
                style.SetColor(ColorByte(c[0]), ColorByte(c[1]), ColorByte(c[2]));
            }
        }
        style.textHeight = RoundToTwips(run->height);
        style.xOffset = RoundToTwips(run->xOffset);
        style.yOffset = RoundToTwips(run->yOffset);
        // Both offsets are flagged even when zero, so every run states its position instead of
        // continuing from the one before.
        style.styleFlags |= TagTextChangeRecord::kHasXOffset | TagTextChangeRecord::kHasYOffset;
        auto& glyphs = tag->NewGlyphRecord();
        glyphs.SetFont(run->font);
        ReportingOutOfMemory(this, [&] { glyphs.entries.reserve(run->glyphs.size()); });
        for (const auto& glyph : run->glyphs) {
            glyphs.AddGlyph(RoundToTwips(glyph.advance), glyph.index, static_cast<int32_t>(glyph.code));
        }
    }
    // Everything that can fail is done: the tag joins the text whole or not at all.
    ReportingOutOfMemory(this, [&] { ReserveOneMore(definitionTags); });
    // Taken before the move; the pointer stays valid because definitionTags then owns the tag.
    textTag_ = tag.get();
    definitionTags.push_back(std::move(tag));
}

// The glyphs go into a new outline that replaces the shape's only when the shape is written, so a
// failure leaves the shape as it was and ending the text again draws it once.
void SwfText::drawOutlines() {
    auto outline = ReportingOutOfMemory(
        this, [&] { return std::make_unique<SwfOutline>(outlineShape_->outline().closesLineStyles()); });
    if (!runs_.empty()) {
        // The first run's colour fills the whole shape.
        const auto& c = runs_.front()->colour;
        SwfSolidFill fill(c[0], c[1], c[2], c[3]);
        fill.fillSide = 0;
        outline->SetFill(fill);
    }
    for (const auto& run : runs_) {
        // The height goes once through drawing units and back in single precision.
        const float height =
            (run->height / static_cast<float>(kTwipsPerUnit)) * static_cast<float>(kTwipsPerUnit);
        // Maps em units to twips: a height of 200 gives 0.195, so a 1000-unit line becomes 195
        // twips.
        const double scale = height * kOutlineShrink / kOutlineEm;
        double pen = 0;
        for (const auto& entry : run->glyphs) {
            const SwfGlyph* glyph = run->font->FindGlyph(static_cast<int32_t>(entry.code));
            if (!glyph) continue;
            for (const auto& command : glyph->commands()) {
                command->SetScale(scale, scale);
                command->SetTranslation(pen, 0);
                command->Apply(*outline, false);
                // The commands belong to the font's glyph and are shared by each use of it, so the
                // scale and shift must not stay on them.
                command->Reset();
            }
            // The pen moves by the glyph's own advance, a fraction of the em, times the height
            // without the shrink. An advance of 0.6 at height 200 moves it 120 twips.
            pen += static_cast<double>(glyph->advance) * height;
        }
    }
    // The shape writes from its current outline, so the new one has to be in place before it ends.
    auto previous = outlineShape_->ReplaceOutline(std::move(outline));
    try {
        outlineShape_->EndDefinition();
    } catch (...) {
        outlineShape_->ReplaceOutline(std::move(previous));
        throw;
    }
}

void SwfText::EndDefinition() {
    if (state != Open) return;
    if (outlineShape_) {
        drawOutlines();
    } else {
        writeTextTag();
    }
    // Set last, so an ending that threw leaves the text open and can be repeated.
    state = Closed;
}

}  // namespace swf
