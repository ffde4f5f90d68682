// A page's matrix as a dictionary entry ("Matrix"): a, b, c, d, tx, ty.
#pragma once

#include "vividoc/InfoDictionary.h"

#include <array>

namespace vividoc {

class MatrixInfo : public GraphicsRefCountedObject {
public:
    explicit MatrixInfo(const std::array<float, 6>& matrix) : matrix_(matrix) {}
    const std::array<float, 6>& matrix() const { return matrix_; }

private:
    std::array<float, 6> matrix_;
};

inline constexpr const char* kMatrixEntryName = "Matrix";

// A matrix the plug-in cannot allocate raises std::bad_alloc and stores
// nothing: a group handler reading the entry must never meet a null object.
void SetMatrixInfoEntry(const InfoDictionary& dictionary, const char* name,
                        const std::array<float, 6>& matrix);
InfoDictionary NewMatrixInfoDictionary(const std::array<float, 6>& matrix);

}  // namespace vividoc
