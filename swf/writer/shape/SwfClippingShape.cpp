/*
 * Begins a shape definition with a preset solid red fill and thin line style, after the base
 * class's own setup.
 */
#include "swf/SwfClippingShape.h"

#include "swf/OutOfMemory.h"

namespace swf {

void SwfClippingShape::BeginDefinition() {
    SwfShape::BeginDefinition();
    SwfSolidFill red(1, 0, 0, 1);
    red.fillSide = 1;
    SetFillStyle(red);
    auto hairline = ReportingOutOfMemory(this, [] { return std::make_unique<SwfLineStyle>(); });
    hairline->width = 0.05f;
    hairline->alpha = 255.0f;
    ReportingOutOfMemory(this, [&] { ownedLineStyles.push_back(std::move(hairline)); });
    // Taken from the list because the move left hairline null.
    mutableOutline().SetLineStyle(ownedLineStyles.back().get());
}

}  // namespace swf
