/*
 * Records a glyph's drawing steps and turns them into shape records when the glyph ends. MoveTo,
 * LineTo, CurveTo and ClosePath only queue commands; EndDefinition replays them into an outline,
 * writes that into a shape body and hands the records to the shape. The commands stay afterwards,
 * because SwfText replays them when it draws text as outlines. Steps count only while the glyph is
 * open.
 */
#include "swf/SwfGlyph.h"

#include "DrawableTwips.h"
#include "swf/OutOfMemory.h"
#include "swf/RoundToTwips.h"

#include <initializer_list>

namespace swf {
namespace {

// One value out of range rejects the whole set, so a step is recorded complete or not at all.
bool drawable(std::initializer_list<float> values) {
    for (float value : values) {
        if (!IsDrawableTwips(RoundToTwips(value))) return false;
    }
    return true;
}

// Call only after drawable has accepted the value, since the cast to 32 bits has no check of its
// own.
int32_t whole(float value) { return static_cast<int32_t>(RoundToTwips(value)); }

template <typename Command, typename... Args>
std::unique_ptr<SwfPathCommand> made(const void* source, Args&&... args) {
    return ReportingOutOfMemory(source,
                                [&] { return std::make_unique<Command>(std::forward<Args>(args)...); });
}

}  // namespace

SwfGlyph::SwfGlyph(std::unique_ptr<TagShape> shape)
    : outline_(ReportingOutOfMemory(this, [] { return std::make_unique<SwfOutline>(false); })),
      shape_(std::move(shape)) {
    // A glyph is open from construction and needs no BeginDefinition.
    state = Open;
}

SwfGlyph::~SwfGlyph() = default;

void SwfGlyph::append(std::unique_ptr<SwfPathCommand> command) {
    ReportingOutOfMemory(this, [&] {
        ReserveOneMore(commands_);
        commands_.push_back(std::move(command));
    });
}

void SwfGlyph::MoveTo(float x, float y) {
    if (state != Open || !drawable({x, y})) return;
    append(made<SwfMoveTo>(this, whole(x), whole(y)));
}

void SwfGlyph::LineTo(float x, float y) {
    if (state != Open || !drawable({x, y})) return;
    append(made<SwfLineTo>(this, whole(x), whole(y)));
}

void SwfGlyph::CurveTo(float x1, float y1, float x2, float y2, float x3, float y3) {
    if (state != Open || !drawable({x1, y1, x2, y2, x3, y3})) return;
    // The points are checked as rounded twips but kept unrounded.
    append(made<SwfCubicCurveTo>(this, std::array<double, 6>{x1, y1, x2, y2, x3, y3}, curveTolerance));
}

void SwfGlyph::ClosePath() {
    if (state != Open) return;
    append(made<SwfClosePath>(this));
}

void SwfGlyph::EndDefinition() {
    if (state != Open) return;
    // The steps go into a new outline and body first, so a failure leaves the glyph as it was.
    auto outline = ReportingOutOfMemory(this, [] { return std::make_unique<SwfOutline>(false); });
    TagShape body(false, false);
    for (const auto& command : commands_) command->Apply(*outline, true);
    outline->Write(body);
    body.AppendEnd();
    // All the work that can fail is behind; the records and outline are now moved over.
    shape_->records = std::move(body.records);
    outline_ = std::move(outline);
    state = Closed;
}

}  // namespace swf
