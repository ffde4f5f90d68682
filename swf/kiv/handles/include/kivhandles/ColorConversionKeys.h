#pragma once

#include "kivhandles/ClientHandles.h"

namespace KIV_T_MT {

// The 21 colour-conversion option keys, made as atoms at start (a host that
// answers no atom fails the start) and dropped at stop. Nothing reads them;
// they are held as the host's other clients hold them.
class ROVColorConversionKeys : public LazyTerminate {
public:
    static constexpr int kKeyCount = 21;

    bool Initialize() override;
    void Terminate() override;
    void Forget() override;

    KIVAtom atom(int slot) const { return atoms_[slot]; }
    const char* text(int slot) const { return texts_[slot]; }

private:
    KIVAtom atoms_[kKeyCount] = {};
    const char* texts_[kKeyCount] = {};
};

extern ROVColorConversionKeys ROV_CCO_keys;

}  // namespace KIV_T_MT
