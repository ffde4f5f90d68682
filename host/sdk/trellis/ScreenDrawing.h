#pragma once

#include "lintel/CTSUnknown.h"
#include "lintel/IFormFieldLabels.h"

namespace trellis {

// The drawing utility 0x25D1: its answer is the one a test set.
class DrawOutputUtils final : public CTSUnknown<IDrawOutputUtils> {
public:
    using CTSUnknown::CTSUnknown;
    bool16 IsOutputPort(IGraphicsPort* port) override;
};

void setOutputPortAnswer(bool output);

}  // namespace trellis
