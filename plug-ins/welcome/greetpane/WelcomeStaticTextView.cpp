// A welcome static text: its text in its own font and colour, over its own
// background unless it is transparent.
#include "ViewDrawing.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CControlView.h"
#include "trellis/IControlData.h"

#include <cmath>

using namespace greetpane;

class WelcomeStaticTextView final : public CControlView {
public:
    using CControlView::CControlView;

    void Draw(IGraphicsPort* port) override {
        const InterfacePtr<IWelcomeTextData> look(Boss(), UseDefaultIID());
        if (!look) return;
        const TSRect frame = GetFrame();
        if (!look->GetTransparent())
            fillByteColour(port, asByteReal(look->GetBackgroundColor()), frame.right - frame.left,
                           frame.bottom - frame.top);
        const InterfacePtr<ITextControlData> text(Boss(), UseDefaultIID());
        if (!text) return;
        setByteColour(port, asByteReal(look->GetTextColor()));
        // The view holds the text's key, as a dialog's title; what a stream
        // reads is not taken for one.
        TSString key = text->GetString();
        key.SetTranslatable(kTrue);
        showLine(port, key, look->GetTextPosition(), look->GetFontName(), std::trunc(look->GetFontSize()));
    }

private:
    static RgbReal asByteReal(const RgbInt& c) {
        return {static_cast<double>(c.red), static_cast<double>(c.green), static_cast<double>(c.blue)};
    }
};

REGISTER_IMPLEMENTATION(WelcomeStaticTextView, 0x1A513, true);
