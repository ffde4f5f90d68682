// A welcome button: its PNG art (the rolled-over variant while the pointer is
// over it) and its label in its own font and colours. The art is loaded on
// the first drawing and kept until the resource, the window or the look of
// the button changes.
#include "ViewDrawing.h"
#include "greetpane/ButtonLook.h"
#include "greetpane/WelcomeIDs.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CControlView.h"
#include "trellis/PNGArt.h"

#include <algorithm>
#include <cmath>
#include <optional>

using namespace greetpane;

namespace {

constexpr double kDisabledArtOpacity = 0.5;
// The hot frame the host's theme draws round a rolled-over button.
constexpr RgbReal kHotFill{225, 230, 240};
constexpr RgbReal kHotFrame{49, 106, 197};

// Kept in place rather than on the heap: the art's destructor is the host's,
// and memory the plug-in allocated must go back through the plug-in.
struct LoadedArt {
    std::optional<PNGArt> normal, alternate, icon;
    std::int32_t resourceID = 0;
    bool loaded = false;

    void drop() {
        normal.reset();
        alternate.reset();
        icon.reset();
        resourceID = 0;
        loaded = false;
    }
};

}  // namespace

class WelcomeButtonView final : public CControlView {
public:
    using CControlView::CControlView;

    void Init(WidgetID widget, const TSRect& frame, std::uint32_t resourceID) override {
        CControlView::Init(widget, frame, resourceID);
        art_.drop();
    }

    void ReadWrite(ITSStream* stream, ImplementationID id) {
        CControlView::ReadWrite(stream, id);
        art_.drop();
    }

    void Draw(IGraphicsPort* port) override {
        const InterfacePtr<IWelcomeButtonFileData> file(Boss(), UseDefaultIID());
        const InterfacePtr<IWelcomeButtonLabelData> label(Boss(), UseDefaultIID());
        const InterfacePtr<IWelcomeButtonTracker> tracker(Boss(), UseDefaultIID());
        if (!file || !label) return;
        const TSRect frame = GetFrame();
        const double width = frame.right - frame.left, height = frame.bottom - frame.top;
        const bool rolledOver = tracker && tracker->IsRolledOver();
        const ButtonDrawType type = IsEnabled() ? ButtonDrawType::Normal : ButtonDrawType::Disabled;

        if (file->GetFlags() & kFillBackground)
            fillByteColour(port, asBytes(file->GetColorReal()), width, height);
        if (showsHotFrame(true, rolledOver, true, file->GetFlags())) {
            fillByteColour(port, kHotFill, width, height);
            setByteColour(port, kHotFrame);
            port->setlinewidth(1);
            port->rectstroke(0, 0, width - 1, height - 1);
        }
        loadArt(file->GetIconID());
        if (art_.normal)
            drawWithArt(port, type, rolledOver, *file.get(), *label.get());
        else
            drawTextOnly(port, type, rolledOver, *label.get(), width, height);
    }

private:
    static RgbReal asBytes(const RgbReal& unit) {
        return {unit.red * 255, unit.green * 255, unit.blue * 255};
    }

    // The stand-in's view blocks carry no resource ID per widget: the button's
    // art is the one its file data names, as the dialog's buttons name the
    // same ID for both.
    void loadArt(std::int32_t resourceID) {
        if (art_.loaded && art_.resourceID == resourceID) return;
        art_.drop();
        art_.loaded = true;
        art_.resourceID = resourceID;
        if (resourceID <= 0) return;
        const auto id = static_cast<std::uint32_t>(resourceID);
        art_.normal.emplace(kGreetpanePlugin, id, kFalse);
        if (!art_.normal->IsValid()) {
            art_.normal.reset();
            return;
        }
        art_.alternate.emplace(kGreetpanePlugin, id, kTrue);
        if (!art_.alternate->IsValid()) art_.alternate.reset();
        art_.icon.emplace(kGreetpanePlugin, id, kFalse);
        if (!art_.icon->IsValid()) art_.icon.reset();
    }

    const PNGArt& chosen(ButtonArt which) const {
        if (which == ButtonArt::Alternate && art_.alternate) return *art_.alternate;
        if (which == ButtonArt::Icon && art_.icon) return *art_.icon;
        return *art_.normal;
    }

    static RgbReal textColour(const IWelcomeButtonLabelData& label, ButtonDrawType type, bool rolledOver) {
        switch (chooseTextColour(type, rolledOver)) {
        case TextColour::Rollover:
            return label.GetRolloverColor();
        case TextColour::Pressed:
            return label.GetPressedColor();
        case TextColour::Normal:
            break;
        }
        return label.GetNormalColor();
    }

    void drawWithArt(IGraphicsPort* port, ButtonDrawType type, bool rolledOver,
                     const IWelcomeButtonFileData& file, const IWelcomeButtonLabelData& label) const {
        port->gsave();
        const TSPoint offset = file.GetIconOffset();
        port->translate(offset.x, offset.y);
        if (type == ButtonDrawType::Disabled) {
            port->setopacity(kDisabledArtOpacity, kFalse);
            art_.normal->Draw(port, TSPoint{0, 0});
            port->grestore();
            return;
        }
        const ArtLoaded loaded{art_.alternate.has_value(), art_.icon.has_value()};
        chosen(chooseArt(type, rolledOver, loaded)).Draw(port, TSPoint{0, 0});
        setByteColour(port, textColour(label, type, rolledOver));
        const double size = std::trunc(label.GetFontSize());
        showLine(port, label.GetFirstLine(), label.GetFirstPosition(), label.GetFontName(), size);
        showLine(port, label.GetSecondLine(), label.GetSecondPosition(), label.GetFontName(), size);
        port->grestore();
    }

    // Without art the first line stands centred in the frame. The port
    // measures no text, so its width is estimated from its length.
    static void drawTextOnly(IGraphicsPort* port, ButtonDrawType type, bool rolledOver,
                             const IWelcomeButtonLabelData& label, double width, double height) {
        constexpr double kAverageCharacterWidth = 0.5;  // of the font size
        const double size = std::trunc(label.GetFontSize());
        TSString line = label.GetFirstLine();
        if (line.IsTranslatable()) line.Translate();
        const double textWidth = line.UnitLength() * size * kAverageCharacterWidth;
        setByteColour(port, textColour(label, type, rolledOver));
        const TSPoint baseline{std::max(0.0, (width - textWidth) / 2), (height + size) / 2 - 1};
        line.SetTranslatable(kFalse);
        showLine(port, line, baseline, label.GetFontName(), size);
    }

    LoadedArt art_;
};

REGISTER_IMPLEMENTATION(WelcomeButtonView, 0x1A50D, true);
