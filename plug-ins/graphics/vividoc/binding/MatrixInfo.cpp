/*
 * Puts a six-number matrix into an info dictionary as a MatrixInfo object, whose first reference
 * is handed on through SetInfoEntryTaken. A dictionary that could not be created is returned
 * empty, without an entry.
 */
#include "vividoc/MatrixInfo.h"

namespace vividoc {

void SetMatrixInfoEntry(const InfoDictionary& dictionary, const char* name,
                        const std::array<float, 6>& matrix) {
    SetInfoEntryTaken(dictionary, name, new MatrixInfo(matrix));
}

InfoDictionary NewMatrixInfoDictionary(const std::array<float, 6>& matrix) {
    InfoDictionary dictionary = NewInfoDictionary();
    if (!dictionary.empty()) SetMatrixInfoEntry(dictionary, kMatrixEntryName, matrix);
    return dictionary;
}

}  // namespace vividoc
