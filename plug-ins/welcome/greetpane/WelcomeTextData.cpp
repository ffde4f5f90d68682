// A welcome static text's font, place and colours, and whether its panel
// shows through behind it.
#include "LookTransfer.h"
#include "shell/RegisterImplementation.h"

using namespace greetpane;

namespace {

// The text's look, with the values it has before anything is set or read: Tahoma at size 12, on an
// opaque background.
struct TextFields {
    TSString fontName{L"Tahoma"};
    double fontSize = 12.0;
    std::int32_t style = 0;
    TSPoint at;
    RgbInt text;
    bool16 transparent = kFalse;
    RgbInt background;
    // Fields are visited in this order, so moving, adding or dropping one changes the layout that
    // transferFields reads and writes, and data saved earlier would no longer match.
    template <typename F>
    void walk(F&& f) {
        f(fontName), f(fontSize), f(style), f(at), f(text), f(transparent), f(background);
    }
};

}  // namespace

class WelcomeTextData final : public LookDataBase<IWelcomeTextData> {
public:
    using LookDataBase::LookDataBase;

    void SetFontName(const TSString& name) override { setText(fields_.fontName, name); }
    TSString GetFontName() const override { return fields_.fontName; }
    // Kept with its fraction; WelcomeStaticTextView truncates it when drawing, so 12.7 is drawn at
    // size 12.
    void SetFontSize(double size) override { set(fields_.fontSize, size); }
    double GetFontSize() const override { return fields_.fontSize; }
    void SetFontStyle(std::int32_t style) override { set(fields_.style, style); }
    std::int32_t GetFontStyle() const override { return fields_.style; }
    void SetTextPosition(const TSPoint& at) override { set(fields_.at, at); }
    TSPoint GetTextPosition() const override { return fields_.at; }
    void SetTextColor(const RgbInt& colour) override { set(fields_.text, colour); }
    RgbInt GetTextColor() const override { return fields_.text; }
    // Converted from the whole-number colour at each call, so only one colour is stored and the
    // two getters cannot disagree.
    RgbReal GetTextColorReal() const override { return asReal(fields_.text); }
    // Any non-zero value is stored as kTrue, as a 3 would be; WelcomeStaticTextView then leaves
    // the background unpainted.
    void SetTransparent(bool16 transparent) override { set(fields_.transparent, transparent ? kTrue : kFalse); }
    bool16 GetTransparent() const override { return fields_.transparent; }
    void SetBackgroundColor(const RgbInt& colour) override { set(fields_.background, colour); }
    RgbInt GetBackgroundColor() const override { return fields_.background; }
    RgbReal GetBackgroundColorReal() const override { return asReal(fields_.background); }
    void ReadWrite(ITSStream* stream, ImplementationID) override { transferFields(stream, fields_); }

private:
    TextFields fields_;
};

REGISTER_IMPLEMENTATION(WelcomeTextData, 0x1A512, true);
