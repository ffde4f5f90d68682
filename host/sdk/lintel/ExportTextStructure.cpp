/*
 * Reports a text frame's lines, runs and spans, or a table's rows and cells, to a document context
 * as nested Begin and End calls. For text, AnnounceTextLines opens a line, announceRuns picks the
 * runs that start in it, and spanStarts cuts each run around its anchored items; the caller's show
 * callback runs inside each open span. A table needs no callback, as its cells are computed from
 * the bounds and the two counts.
 */
#include "ExportTextStructure.h"

#include "lintel/ITextModel.h"
#include "lintel/InterfacePtr.h"

#include <vector>

namespace lintel {
namespace {

// A run is drawn as one span, cut around each item anchored in it: an item's
// one character is a span of its own.
std::vector<std::int32_t> spanStarts(const IOwnedItemStrand* strand, std::int32_t start, std::int32_t end) {
    // For a run [10, 20) with an item at 14 the result is {10, 14, 15}: spans 10-14, 14-15 and
    // 15-20. Without a strand or an item it stays {start}, so back() is valid below.
    std::vector<std::int32_t> starts{start};
    for (std::int32_t at = strand ? strand->GetNextOwnedIndex(start) : -1; at != -1 && at < end;
         at = strand->GetNextOwnedIndex(at + 1)) {
        // An item right at the last cut, such as a run's first character or the second of two
        // neighbouring items, adds no start here; a repeated start would make an empty span.
        if (at > starts.back()) starts.push_back(at);
        if (at + 1 < end) starts.push_back(at + 1);
    }
    return starts;
}

// The runs are cut at the lines, so a run belongs to the line its start lies in.
void announceRuns(IVividocContext* context, ITSUnknown* frame, IFrameRuns* runs, ITextModel* model,
                  std::int32_t lineStart, std::int32_t lineLength, const ShowText& show) {
    const InterfacePtr<IOwnedItemStrand> strand(model ? model->QueryOwnedItemStrand() : nullptr);
    for (std::int32_t index = 0; runs && index < runs->GetRunCount(); ++index) {
        std::int32_t start = 0, length = 0;
        if (!runs->GetRun(index, &start, &length) || start < lineStart || start >= lineStart + lineLength)
            continue;
        const InterfacePtr<IFrameRuns> run(runs->QueryRun(index));
        context->BeginTextRun(run.get(), 0);
        const std::vector<std::int32_t> starts = spanStarts(strand.get(), start, start + length);
        for (std::size_t span = 0; span < starts.size(); ++span) {
            VividocTextSpan record{};
            record.object = frame;
            record.textModel = model;
            record.index = starts[span];
            context->BeginTextSpan(record);
            show(starts[span], (span + 1 < starts.size() ? starts[span + 1] : start + length) - starts[span]);
            context->EndTextSpan();
        }
        context->EndTextRun();
    }
}

}  // namespace

bool AnnounceTextLines(IVividocContext* context, ITSUnknown* frame, std::int32_t footnotes, const ShowText& show) {
    const InterfacePtr<IFrameLines> lines(frame, UseDefaultIID());
    if (!context || !lines) return false;
    const InterfacePtr<IFrameRuns> runs(frame, UseDefaultIID());
    const InterfacePtr<ITextModel> model(lines->QueryTextModel());
    const std::int32_t count = lines->GetLineCount();
    const std::int32_t firstFootnote = footnotes > 0 && footnotes <= count ? count - footnotes : count;
    for (std::int32_t index = 0; index < count; ++index) {
        if (index == firstFootnote) context->BeginFootnote();
        std::int32_t start = 0, length = 0;
        lines->GetLine(index, &start, &length);
        // A line without a value of its own is described from the text model.
        const InterfacePtr<IFrameLines> line(lines->QueryLine(index));
        context->BeginTextLine(line.get(), 0);
        announceRuns(context, frame, runs.get(), model.get(), start, length, show);
        context->EndTextLine();
    }
    if (firstFootnote < count) context->EndFootnote();
    return true;
}

void AnnounceTableCells(IVividocContext* context, const TSRect& bounds, std::int32_t rows, std::int32_t columns) {
    if (!context) return;
    const double height = rows > 0 ? (bounds.bottom - bounds.top) / rows : 0;
    const double width = columns > 0 ? (bounds.right - bounds.left) / columns : 0;
    for (std::int32_t row = 0; row < rows; ++row) {
        context->BeginTableRow(row + 1);
        for (std::int32_t column = 0; column < columns; ++column) {
            // Edges are multiplied out from the bounds, not summed up, so neighbours agree on
            // their shared edge: at a width of 300 with 3 columns, column 1 runs from 100 to 200
            // past the left side.
            const TSRect cell{bounds.left + column * width, bounds.top + row * height,
                              bounds.left + (column + 1) * width, bounds.top + (row + 1) * height};
            context->BeginTableCell(nullptr, &cell);
            context->EndTableCell();
        }
        context->EndTableRow();
    }
    context->BeginTableStrokesAndFill();
    context->EndTableStrokesAndFill();
}

}  // namespace lintel
