// How the capture view draws: at 72 units per inch, the size of the page in
// points, sampled twice each way, and with attribute 0x6602 off.
#include "lintel/IViewPortAttributes.h"
#include "shell/RegisterImplementation.h"

class VividocViewPortAttributes final : public ViewPortAttributes {
public:
    using ViewPortAttributes::ViewPortAttributes;

    static constexpr std::int32_t kAttribute6602 = 0x6602;

    void Reset(std::int32_t, std::int32_t) override {
        resolution_ = 72.0;
        horizontalSampling_ = 2;
        verticalSampling_ = 2;
        switches_ = {0, 0, 1, 0, 1, 0, 0, 0, 1};
        SetAttr(kAttribute6602, std::int32_t{0});
    }
};

REGISTER_IMPLEMENTATION(VividocViewPortAttributes, 0x20503, false);
