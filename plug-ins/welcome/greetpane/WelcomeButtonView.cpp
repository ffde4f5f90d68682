// A welcome button: its PNG art (the rolled-over variant while the pointer is
// over it) and its label in its own font and colours, or without art a system
// icon. The art is loaded on the first drawing and kept until the resource,
// the window, the look of the button or the system's colour scheme changes.
#include "ViewDrawing.h"
#include "greetpane/ButtonLook.h"
#include "greetpane/IconBits.h"
#include "greetpane/SystemIcon.h"
#include "greetpane/WelcomeIDs.h"
#include "lintel/ISession.h"
#include "lintel/InterfaceColors.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CButtonEventHandler.h"
#include "trellis/CControlView.h"
#include "trellis/IInterfaceColorState.h"
#include "trellis/IThemeService.h"
#include "trellis/PNGArt.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

using namespace greetpane;

namespace {

constexpr double kDisabledArtOpacity = 0.5;
// The host's interface colours of the focus frame's bevel.
constexpr int kBevelLightColour = 2;
constexpr int kBevelShadowColour = 6;
// Under the theme's hot frame (its button style), the field background.
constexpr int kHotFillColour = 3;
constexpr std::int32_t kButtonHotFrame = 2;

// Kept in place rather than on the heap: the art's destructor is the host's,
// and memory the plug-in allocated must go back through the plug-in.
struct LoadedArt {
    std::optional<PNGArt> normal, alternate, icon;
    std::int32_t resourceID = 0;
    bool loaded = false;
    // Without art: the system icon and its pressed (tint 1) and disabled
    // (tint 3) looks, empty where the tint changes nothing.
    LoadedIcon systemIcon, pressedIcon, disabledIcon;

    void drop() {
        normal.reset();
        alternate.reset();
        icon.reset();
        resourceID = 0;
        loaded = false;
        systemIcon = {};
        pressedIcon = {};
        disabledIcon = {};
    }
};

LoadedIcon tinted(const LoadedIcon& icon, int tint) {
    const HICON made = tintIcon(icon.get(), tint, systemButtonColours());
    return made ? LoadedIcon(made, true) : LoadedIcon();
}

}  // namespace

class WelcomeButtonView final : public CControlView {
public:
    using CControlView::CControlView;

    void Init(WidgetID widget, const TSRect& frame, std::uint32_t resourceID) override {
        CControlView::Init(widget, frame, resourceID);
        art_.drop();
        placementDue_ = true;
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
        const ButtonDrawType type = drawType();

        if (HasKeyboardFocus(Boss())) drawFocusFrame(port, width, height);
        if (file->GetFlags() & kFillBackground)
            fillByteColour(port, asBytes(file->GetColorReal()), width, height);
        const InterfacePtr<IThemeService> theme(GetExecutionContextSession(), UseDefaultIID());
        if (theme && showsHotFrame(true, rolledOver, theme->IsHotTracking(), file->GetFlags())) {
            setInterfaceColour(port, InterfaceColorNumbered(kHotFillColour));
            port->rectfill(0, 0, width, height);
            theme->DrawHotFrame(port, TSRect{0, 0, width, height}, kButtonHotFrame);
        }
        dropArtForNewColours();
        loadArt(file->GetIconID());
        if (art_.normal)
            drawWithArt(port, type, rolledOver, *file.get(), *label.get());
        else if (const HICON icon = systemIcon(type))
            drawSystemIcon(port, icon, width, height);
        else
            drawTextOnly(port, type, rolledOver, *label.get(), width, height);
    }

    void SetFrame(const TSRect& frame) override {
        CControlView::SetFrame(frame);
        placementDue_ = true;
    }

private:
    // Art made under another colour scheme is made again.
    void dropArtForNewColours() {
        const InterfacePtr<IInterfaceColorState> colours(GetExecutionContextSession(), UseDefaultIID());
        const std::int32_t state = colours ? colours->GetColorState() : 0;
        if (state == colourState_) return;
        colourState_ = state;
        art_.drop();
    }

    ButtonDrawType drawType() const {
        if (!IsEnabled()) return ButtonDrawType::Disabled;
        return IsButtonPressed(Boss()) ? ButtonDrawType::Pressed : ButtonDrawType::Normal;
    }

    // A small button's frame stands one unit in and has no bevel. Lines run
    // on pixels, whose centres stand at whole units.
    static void drawFocusFrame(IGraphicsPort* port, double width, double height) {
        constexpr double kSmallButton = 18.99999999;
        const bool small = height < kSmallButton;
        const double inset = small ? 1 : 3;
        const double left = inset, top = inset, right = width - inset - 1, bottom = height - inset - 1;
        if (right <= left || bottom <= top) return;
        port->gsave();
        port->setlinewidth(1);
        setInterfaceColour(port, kInterfaceFrame);
        port->rectstroke(left, top, right - left, bottom - top);
        if (!small) {
            setInterfaceColour(port, InterfaceColorNumbered(kBevelLightColour));
            strokeLines(port, {{left, bottom - 1}, {left, top}, {right, top}});
            setInterfaceColour(port, InterfaceColorNumbered(kBevelShadowColour));
            strokeLines(port, {{left, bottom}, {right, bottom}, {right, top}});
        }
        port->grestore();
    }

    static void strokeLines(IGraphicsPort* port, std::initializer_list<TSPoint> points) {
        port->newpath();
        bool first = true;
        for (const TSPoint& at : points) {
            if (first)
                port->moveto(at.x, at.y);
            else
                port->lineto(at.x, at.y);
            first = false;
        }
        port->stroke();
    }

    static void setInterfaceColour(IGraphicsPort* port, const InterfaceColor& colour) {
        setByteColour(port, RgbReal{double(colour.red), double(colour.green), double(colour.blue)});
    }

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
        placementDue_ = true;
        const auto id = static_cast<std::uint32_t>(std::max(resourceID, 0));
        if (id != 0) art_.normal.emplace(kGreetpanePlugin, id, kFalse);
        if (!art_.normal || !art_.normal->IsValid()) {
            art_.normal.reset();
            art_.systemIcon = loadButtonIcon(id, hostIconModules());
            art_.pressedIcon = tinted(art_.systemIcon, 1);
            art_.disabledIcon = tinted(art_.systemIcon, 3);
            return;
        }
        art_.alternate.emplace(kGreetpanePlugin, id, kTrue);
        if (!art_.alternate->IsValid()) art_.alternate.reset();
        art_.icon.emplace(kGreetpanePlugin, id, kFalse);
        if (!art_.icon->IsValid()) art_.icon.reset();
    }

    HICON systemIcon(ButtonDrawType type) const {
        if (type == ButtonDrawType::Disabled && art_.disabledIcon) return art_.disabledIcon.get();
        if (type == ButtonDrawType::Pressed && art_.pressedIcon) return art_.pressedIcon.get();
        return art_.systemIcon.get();
    }

    // The icon stands centred on its opaque part; its place is worked out
    // again only when the button's frame or icon changed.
    void drawSystemIcon(IGraphicsPort* port, HICON icon, double width, double height) {
        if (placementDue_) {
            const auto opaque = iconOpaqueBounds(art_.systemIcon.get());
            const IconFrame frame{0, 0, static_cast<int>(width), static_cast<int>(height)};
            iconPosition_ = opaque ? placeIcon(frame, *opaque, std::nullopt) : IconPosition{};
            placementDue_ = false;
        }
        const auto pixels = iconPixels(icon);
        if (!pixels) return;
        port->image(pixels->data(), kIconCell, kIconCell, kIconCell * 4, iconPosition_.x, iconPosition_.y,
                    kIconCell, kIconCell);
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
    std::int32_t colourState_ = 0;
    bool placementDue_ = true;
    IconPosition iconPosition_;
};

REGISTER_IMPLEMENTATION(WelcomeButtonView, 0x1A50D, true);
