// The procedures behind VantryObjectInterface: the transform, depth and name
// a placed object carries into its next placement.
#include "kivclient/rows/VantryRows.h"
#include "vantryport/ModelProcedures.h"

namespace vantry {
namespace {

using kivclient::KIVProcRegistration;
using swf::SwfObject;

template <typename Body>
void change(KIVContainer object, Body body) {
    WithModel<VantryObjectKIVImpl>(object, body);
}

void KIV_CALL rotate(KIVContainer object, float angle) {
    change(object, [&](SwfObject& model) { model.Rotate(angle); });
}

void KIV_CALL skew(KIVContainer object, float x, float y) {
    change(object, [&](SwfObject& model) { model.Skew(x, y); });
}

void KIV_CALL scale(KIVContainer object, float x, float y) {
    change(object, [&](SwfObject& model) { model.Scale(x, y); });
}

// A depth set again marks the object changed all the same: the caller asks for a new placement.
void KIV_CALL setDepth(KIVContainer object, KIVInt32 depth) {
    change(object, [&](SwfObject& model) {
        model.depth = depth;
        model.stateFlags |= SwfObject::kChanged;
    });
}

void KIV_CALL translate(KIVContainer object, float dx, float dy) {
    change(object, [&](SwfObject& model) { model.Translate(dx, dy); });
}

// {a, b, c, d, tx, ty} as the rows of a 3 x 3 matrix; null leaves the matrix as it is.
void KIV_CALL setMatrix(KIVContainer object, const float* matrix) {
    if (matrix == nullptr) return;
    change(object, [&](SwfObject& model) {
        model.SetMatrix({matrix[0], matrix[1], 0, matrix[2], matrix[3], 0, matrix[4], matrix[5], 1});
    });
}

void KIV_CALL setName(KIVContainer object, KIVAtom name) {
    change(object, [&](SwfObject& model) {
        const KIV_T_MT::KIVStringAtom held = HoldAtom(name);
        model.SetName(TextOf(held));
    });
}

using Rows = kivclient::VantryObjectRows;
using Listed = kivclient::ListedRegistrations<Rows>;

const KIVProcRegistration kRows[] = {
    Listed::row<Rows::Rotate>(rotate),       Listed::row<Rows::Skew>(skew),
    Listed::row<Rows::Scale>(scale),         Listed::row<Rows::SetDepth>(setDepth),
    Listed::row<Rows::Translate>(translate), Listed::row<Rows::SetMatrix>(setMatrix),
    Listed::row<Rows::SetName>(setName),
};

}  // namespace

OfferedInterface ObjectInterface() { return {"VantryObjectInterface", kRows}; }

}  // namespace vantry
