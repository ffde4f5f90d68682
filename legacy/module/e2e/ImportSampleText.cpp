/*
 * Supplies a small 7J publication as description text, which the fixture parser turns into a
 * document.
 */
#include "tsmodule/ImportSampleText.h"

const char* importSampleDescription() {
    return R"(
layout 7J
publication
set leftPage.x0 -11906
set leftPage.y0 -8419
set leftPage.y1 8419
set rightPage.x1 11906
set rightPage.y0 -8419
set rightPage.y1 8419
set sectionText "Demo"
set horizontalUnits 6
)";
}
