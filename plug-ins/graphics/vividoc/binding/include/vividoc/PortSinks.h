// Small ports of the text ports: one that maps the segments it is given
// through a matrix onto a host port, and one that passes errors on to the
// next port of a chain.
#pragma once

#include "vividoc/PortErrors.h"

namespace vividoc {

class TransformingPortSink {
public:
    TransformingPortSink(CROVPort port, const KIVMatrix& matrix) : port_(std::move(port)), matrix_(matrix) {}

    void MoveTo(float x, float y) const;
    void LineTo(float x, float y) const;
    void CurveTo(float x1, float y1, float x2, float y2, float x3, float y3) const;
    void ClosePath() const;

private:
    CROVPort port_;
    KIVMatrix matrix_;
};

class ForwardingPort {
public:
    explicit ForwardingPort(KIVContainer next) : next_(next) {}

    // Tells the next port of the code and answers the error it then holds.
    CKIVError ReportError(ErrorCode code) const;
    CROVGStatePort GetNextGStatePort() const { return CROVGStatePort(next_.get()); }

private:
    CROVPort next_;
};

}  // namespace vividoc
