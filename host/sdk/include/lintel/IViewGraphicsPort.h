#pragma once

#include "kiv/kiv_types.h"
#include "lintel/ITSUnknown.h"
#include "lintel/TSGeometry.h"
#include "lintel/TSString.h"

// A view's graphics port (0x1605): the matrix the view draws with, and the
// named groups that carry structure down the graphics-manager port the view's
// port holder (0x1628) holds.
class IViewGraphicsPort : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kViewGraphicsPortIID;
    // Back to the identity matrix, as when another port is put in front.
    virtual void Reset() = 0;
    virtual void SetMatrix(const TSMatrix& matrix) = 0;
    virtual TSMatrix GetMatrix() const = 0;
    // The held port's BeginGroup with the name and dictionary (which the port
    // takes its own reference on), and its EndGroup. The error the port answers,
    // with a reference for the caller; null when it answers none or no port is held.
    virtual KIVErr BeginGroup(TSString name, KIVContainer dictionary) = 0;
    virtual KIVErr EndGroup(TSString name) = 0;

protected:
    ~IViewGraphicsPort() = default;
};
