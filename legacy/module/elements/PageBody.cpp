#include "tsmodule/PageBody.h"

#include "RecordFields.h"

#include <algorithm>

using record_fields::s16;
using record_fields::u16;

namespace page_body {

Box BoxAt(const uint8_t* bytes, uint32_t at) {
    return Box{s16(bytes, at), s16(bytes, at + 2), s16(bytes, at + 4), s16(bytes, at + 6)};
}

// A damaged count must not send the reads past the edges the body holds.
uint32_t ColumnCount(uint16_t word) { return std::min<uint32_t>(word & 0x7FFFu, kColumnRoom); }

uint32_t VerticalGuideCount(const uint8_t* body) {
    return std::min<uint32_t>(u16(body, kVerticalGuideCount), kGuideRoom);
}

uint32_t HorizontalGuideCount(const uint8_t* body) {
    return std::min<uint32_t>(u16(body, kHorizontalGuideCount), kGuideRoom - VerticalGuideCount(body));
}

}  // namespace page_body
