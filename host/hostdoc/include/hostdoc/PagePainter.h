// The host's page painter: draws a page of a document into a port the way the
// host's graphics manager does, through the rows any client binds, and logs
// every port call. Rectangles, paths and groups with their fills, shadings,
// graphic frames' images, and texts shown through the host's font engine:
// text items, and the stories' characters that text frames hold.
#pragma once

#include "hostdoc/Document.h"
#include "kiv/kiv_types.h"

#include <string>
#include <vector>

namespace hostdoc {

// A text frame's characters, as its lines lay out the frame's share of its story.
class FrameText {
public:
    // Shows the characters of story indices [start, start + length) that the frame holds.
    virtual void draw(std::int32_t start, std::int32_t length) = 0;
    // Shows every character the frame holds, line by line.
    virtual void drawAll() = 0;

protected:
    ~FrameText() = default;
};

// Told of every item the painter draws, once its GSave and matrix are in force
// and again before its GRestore: how the host's drawing manager reaches an
// exporting plug-in at the document's structure.
class PainterHooks {
public:
    virtual void beginItem(const Item& item) = 0;
    virtual void endItem(const Item& item) = 0;
    // The state a button is drawn in: the live document's, which drawing a
    // button's states one after another changes.
    virtual std::int32_t buttonState(const Item& button) { return button.button.active; }
    // Shows a text frame's characters, between the frame's beginItem and
    // endItem: the drawing manager shows them span by span as it tells the
    // exporting view of the frame's lines, runs and spans.
    virtual void drawFrameText(const Item& frame, FrameText& text) {
        (void)frame;
        text.drawAll();
    }

protected:
    ~PainterHooks() = default;
};

struct PainterOptions {
    // Concatenated first: [1 0 0 -1 0 h] lets a port that flips its page itself receive page points.
    Matrix initial;
    // One line per port call, when given.
    std::vector<std::string>* log = nullptr;
    PainterHooks* hooks = nullptr;
};

// Draws page pageIndex into the port container. Stops after the first top-level
// item that leaves an error on the port, closing what it opened, and answers
// that error with a reference for the caller; null when the page was drawn.
KIVErr DrawPage(KIVAcquireProc acquire, KIVContainer port, const Document& document, int pageIndex,
                const PainterOptions& options);

// Draws one item of the document as DrawPage draws it on its page, a button in
// the state the hooks report (its own active state without hooks); answers as
// DrawPage does.
KIVErr DrawItem(KIVAcquireProc acquire, KIVContainer port, const Document& document, const Item& item,
                const PainterOptions& options);

}  // namespace hostdoc
