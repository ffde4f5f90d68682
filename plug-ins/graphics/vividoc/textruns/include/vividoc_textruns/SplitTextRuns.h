// A font-engine text cut into the static-text runs of the YRF document: the
// gate, the check that the text yields characters, the walk, and each run's
// font, style and placement; ProcessTextForYRF packs the runs for the writer.
#pragma once

#include "kiv/kiv_types.h"
#include "lintel/IDataBase.h"
#include "lintel/IHostFonts.h"
#include "lintel/TSGeometry.h"
#include "lintel/TSString.h"
#include "vividoc_capture/VividocPort.h"
#include "vividoc_textruns/GlyphFallback.h"
#include "vividoc_textruns/TextRunAttributes.h"

#include <vector>

namespace vividoc {

// One entry per run in each list, in run order.
struct TextRunLists {
    std::vector<WideString> text;
    std::vector<double> left, top;
    std::vector<TSString> face;
    std::vector<double> size;
    std::vector<bool> unusedFlag, bold, italic;
    std::vector<TSMatrix> matrix;
    std::vector<double> letterSpacing;
    std::vector<TSString> characterPosition;
};

struct TextRunRequest {
    KIVContainer textList = nullptr;
    const TSMatrix* coordinateMatrix = nullptr;  // after the text's and the state's transforms; may be null
    VividocPort::GState* gs = nullptr;
    IDataBase* document = nullptr;  // may be null
    bool vertical = false;
    TextRunFallback fallback;
};

// The host's fonts come from the session's font service (0x3E01); the verdict
// on each glyph from the document root's (0x3E15), else the session's (0x3E13),
// when a document is given.
// False when the text must be drawn another way (no text, no glyphs, a font
// the host does not know, the gate refuses, or no characters). Errors of the
// font engine or the fallback are raised, leaving the lists partly filled.
bool SplitTextRuns(const TextRunRequest& request, TextRunLists& runs);

// The runs appended to out, each with the fill's colour and effective alpha.
bool ProcessTextForYRF(const TextRunRequest& request, std::vector<TextRunAttributes>& out);

}  // namespace vividoc
