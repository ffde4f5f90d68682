/*
 * Copies text into a bounded buffer and answers the full source length: "abcdef" into size 4
 * stores "abc" and answers 6.
 */
#include "marvosa/MVFormat.h"

#include <cstring>

std::size_t MVStrlcpy(char* dst, const char* src, std::size_t size) {
    if (!src) src = "";
    const std::size_t length = std::strlen(src);
    if (size == 0 || !dst) return length;
    const std::size_t copied = length < size - 1 ? length : size - 1;
    std::memcpy(dst, src, copied);
    dst[copied] = '\0';
    return length;
}
