// A welcome button's art: its icon, where the icon sits, its flags and its
// background colour.
#include "LookTransfer.h"
#include "shell/RegisterImplementation.h"

using namespace greetpane;

namespace {

// The stored values of a button's art, kept in one struct so that a single walk can reach them
// all.
struct FileFields {
    std::int32_t iconId = 0;
    TSPoint iconOffset;
    std::int32_t flags = 0;
    RgbInt colour;
    template <typename F>
    void walk(F&& f) {
        // The commas call f strictly from left to right, so this line fixes the order in which the
        // fields are visited; moving or inserting one changes that order.
        f(iconId), f(iconOffset), f(flags), f(colour);
    }
};

}  // namespace

class WelcomeButtonFileData final : public LookDataBase<IWelcomeButtonFileData> {
public:
    using LookDataBase::LookDataBase;

    void SetIconID(std::int32_t id) override { set(fields_.iconId, id); }
    std::int32_t GetIconID() const override { return fields_.iconId; }
    void SetIconOffset(const TSPoint& offset) override { set(fields_.iconOffset, offset); }
    TSPoint GetIconOffset() const override { return fields_.iconOffset; }
    void SetFlags(std::int32_t flags) override { set(fields_.flags, flags); }
    std::int32_t GetFlags() const override { return fields_.flags; }
    void SetColor(std::int32_t red, std::int32_t green, std::int32_t blue) override {
        set(fields_.colour, RgbInt{red, green, blue});
    }
    // Colours are kept as integers and converted on each call. The button view multiplies this
    // result by 255 before filling the background.
    RgbReal GetColorReal() const override { return asReal(fields_.colour); }
    RgbInt GetColor() const override { return fields_.colour; }
    void ReadWrite(ITSStream* stream, ImplementationID) override { transferFields(stream, fields_); }

private:
    FileFields fields_;
};

REGISTER_IMPLEMENTATION(WelcomeButtonFileData, 0x1A50E, true);
