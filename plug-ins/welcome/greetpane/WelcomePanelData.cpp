// A welcome panel's background colour.
#include "LookTransfer.h"
#include "shell/RegisterImplementation.h"

using namespace greetpane;

namespace {

// Everything the panel keeps, gathered in one struct so that ReadWrite can hand it whole to
// transferFields.
struct PanelFields {
    RgbReal colour;
    template <typename F>
    void walk(F&& f) {
        f(colour);
    }
};

}  // namespace

class WelcomePanelData final : public LookDataBase<IWelcomePanelData> {
public:
    using LookDataBase::LookDataBase;

    // Kept as reals with their fractions; WelcomePanelView cuts them to whole bytes when it draws,
    // so 127.9 is drawn as 127.
    void SetColor(const RgbReal& colour) override { set(fields_.colour, colour); }
    RgbReal GetColor() const override { return fields_.colour; }
    void ReadWrite(ITSStream* stream, ImplementationID) override { transferFields(stream, fields_); }

private:
    PanelFields fields_;
};

REGISTER_IMPLEMENTATION(WelcomePanelData, 0x1A510, true);
