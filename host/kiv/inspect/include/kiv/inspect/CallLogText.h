// The words of a call log, which the host's painter and its recording port
// write alike so their logs compare as text: numbers in their shortest
// round-trip form, matrices as [a b c d tx ty], null as null.
#pragma once

#include "kiv/kiv_types.h"

#include <charconv>
#include <string>

namespace kivhost_log {

inline std::string number(float value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

inline std::string matrixText(const KIVMatrix& m) {
    return "[" + number(m.a) + " " + number(m.b) + " " + number(m.c) + " " + number(m.d) + " " +
           number(m.tx) + " " + number(m.ty) + "]";
}

inline std::string matrixText(const KIVMatrix* m) { return m ? matrixText(*m) : "null"; }

}  // namespace kivhost_log
