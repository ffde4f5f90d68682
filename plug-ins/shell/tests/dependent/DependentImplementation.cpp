// A plug-in that needs the sample: its one class derives from a sample class.
#include "../sample/SampleProbe.h"
#include "shell/RegisterImplementation.h"

class DependentProbe final : public sample::Probe<sample::ProbeKind::Dependent> {
public:
    using Probe::Probe;
};

REGISTER_IMPLEMENTATION(DependentProbe, 0xFE0102, false);
