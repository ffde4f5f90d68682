// A welcome button's one or two lines of text, their font, places and
// colours, and the path of the file a recent-document button opens.
#include "LookTransfer.h"
#include "shell/RegisterImplementation.h"

using namespace greetpane;

namespace {

// A label's values and their defaults, which hold until a setter or a read from a stream replaces
// them.
struct LabelFields {
    TSString firstLine{L"N"}, secondLine{L"N"}, fontName{L"Tahoma"};
    double fontSize = 12.0, secondSize = 14.0;
    std::int32_t style = 0;
    TSPoint firstAt, secondAt;
    RgbReal normal, rollover, pressed;
    TSString path;
    template <typename F>
    void walk(F&& f) {
        // Both lines of calls form one fixed order, from the first text to the path. A field added
        // to the struct but not here is never visited.
        f(firstLine), f(secondLine), f(fontName), f(fontSize), f(secondSize), f(style);
        f(firstAt), f(secondAt), f(normal), f(rollover), f(pressed), f(path);
    }
};

}  // namespace

class WelcomeButtonLabelData final : public LookDataBase<IWelcomeButtonLabelData> {
public:
    using LookDataBase::LookDataBase;

    void SetFirstLine(const TSString& text) override { setText(fields_.firstLine, text); }
    TSString GetFirstLine() const override { return fields_.firstLine; }
    void SetSecondLine(const TSString& text) override { setText(fields_.secondLine, text); }
    TSString GetSecondLine() const override { return fields_.secondLine; }
    void SetFontName(const TSString& name) override { setText(fields_.fontName, name); }
    TSString GetFontName() const override { return fields_.fontName; }
    // Fractions are kept here, but the button view truncates the size when drawing: 12.7 is drawn
    // at 12.
    void SetFontSize(double size) override { set(fields_.fontSize, size); }
    double GetFontSize() const override { return fields_.fontSize; }
    void SetSecondSize(double size) override { set(fields_.secondSize, size); }
    double GetSecondSize() const override { return fields_.secondSize; }
    void SetFontStyle(std::int32_t style) override { set(fields_.style, style); }
    std::int32_t GetFontStyle() const override { return fields_.style; }
    // Both positions are baseline starts measured from the icon offset, because the view moves the
    // port's origin there before it draws the art and the lines.
    void SetFirstPosition(const TSPoint& at) override { set(fields_.firstAt, at); }
    TSPoint GetFirstPosition() const override { return fields_.firstAt; }
    void SetSecondPosition(const TSPoint& at) override { set(fields_.secondAt, at); }
    TSPoint GetSecondPosition() const override { return fields_.secondAt; }
    // The three text colours are in 0 to 255 per channel: the view passes them to setByteColour
    // unscaled, unlike the background colour in the file data.
    void SetNormalColor(const RgbReal& colour) override { set(fields_.normal, colour); }
    RgbReal GetNormalColor() const override { return fields_.normal; }
    void SetRolloverColor(const RgbReal& colour) override { set(fields_.rollover, colour); }
    RgbReal GetRolloverColor() const override { return fields_.rollover; }
    void SetPressedColor(const RgbReal& colour) override { set(fields_.pressed, colour); }
    RgbReal GetPressedColor() const override { return fields_.pressed; }
    void SetPathText(const TSString& path) override { setText(fields_.path, path); }
    TSString GetPathText() const override { return fields_.path; }
    // The lines a view or a saved dialog gives are keys, translated when drawn;
    // the labels of recent documents are set at run time and never saved.
    void ReadWrite(ITSStream* stream, ImplementationID) override {
        transferFields(stream, fields_);
        // The same call serves reading and writing; when writing, the lines keep whatever
        // translatable state they have.
        if (!stream->IsReading()) return;
        // Without this mark showLine would draw the key itself, since it translates only
        // translatable text. Font name and path are left unmarked, being used as they stand.
        fields_.firstLine.SetTranslatable(kTrue);
        fields_.secondLine.SetTranslatable(kTrue);
    }

private:
    LabelFields fields_;
};

REGISTER_IMPLEMENTATION(WelcomeButtonLabelData, 0x1A50F, true);
