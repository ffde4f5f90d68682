/*
 * Repairs the flags first, then the heights, then the widths, with the right page before the left
 * because the left one's values are derived from it. Geometry wraps the record, and its setters
 * note a change only when a value really differs. Whether the rectangles are bad is judged once,
 * before any coordinate is written, and a bad result replaces every coordinate; otherwise only
 * pairs that are both zero are filled.
 */
#include "PageGeometry.h"

#include "RecordFields.h"

#include <initializer_list>

using namespace record_fields;

namespace {

constexpr uint32_t kFlags = 0;
constexpr uint16_t kDoubleSided = 1 << 0;
constexpr uint16_t kFacingPages = 1 << 1;
constexpr uint32_t kLeftPage = 56;
constexpr uint32_t kRightPage = 64;
constexpr uint32_t kX0 = 0, kY0 = 2, kX1 = 4, kY1 = 6;
constexpr uint32_t kMustBeOne[] = {48, 52};

// A letter page centred on the origin, in twips.
constexpr int16_t kHalfHeight = 7920;
constexpr int16_t kWidth = 12240;
constexpr int16_t kHalfWidth = 6120;

class Geometry {
public:
    explicit Geometry(uint8_t* record) : record_(record) {}

    int16_t get(uint32_t page, uint32_t at) const { return s16(record_, page + at); }
    void set(uint32_t page, uint32_t at, int16_t value) {
        if (get(page, at) == value) return;
        setS16(record_, page + at, value);
        changed_ = true;
    }
    uint16_t flags() const { return u16(record_, kFlags); }
    void setFlags(uint16_t value) {
        if (flags() == value) return;
        setU16(record_, kFlags, value);
        changed_ = true;
    }
    bool bothZero(uint32_t page, uint32_t a, uint32_t b) const {
        return get(page, a) == 0 && get(page, b) == 0;
    }
    bool changed() const { return changed_; }

    bool allZero() const {
        for (uint32_t at = kLeftPage; at < kRightPage + 8; at += 2)
            if (s16(record_, at) != 0) return false;
        return true;
    }
    bool wellFormed(uint32_t page) const {
        return get(page, kX0) < get(page, kX1) && get(page, kY0) < get(page, kY1);
    }
    // Without the facing-pages bit only the right rectangle counts. With it, both must be well
    // formed and share the same top and bottom.
    bool bad() const {
        if (!(flags() & kFacingPages)) return !wellFormed(kRightPage);
        return !(get(kLeftPage, kY0) == get(kRightPage, kY0) && get(kLeftPage, kY1) == get(kRightPage, kY1) &&
                 wellFormed(kLeftPage) && wellFormed(kRightPage));
    }

private:
    uint8_t* record_;
    bool changed_ = false;
};

}  // namespace

bool repair_page_geometry(uint8_t* publication) {
    Geometry page(publication);
    // An empty geometry becomes facing pages, so the steps below give a right page from 0 to 12240
    // and a left page from -12240 to 0.
    if (page.allZero()) page.setFlags(page.flags() | kDoubleSided | kFacingPages);
    const bool bad = page.bad();
    bool changed = page.changed();
    for (const uint32_t at : kMustBeOne) {
        if (u16(publication, at) != 0) continue;
        setU16(publication, at, 1);
        changed = true;
    }

    if (bad || page.bothZero(kRightPage, kY0, kY1)) {
        page.set(kRightPage, kY0, -kHalfHeight);
        page.set(kRightPage, kY1, kHalfHeight);
    }
    // With facing pages off, bad() does not look at the left page, so an empty one is caught here.
    if (bad || page.bothZero(kLeftPage, kY0, kY1)) {
        page.set(kLeftPage, kY0, page.get(kRightPage, kY0));
        page.set(kLeftPage, kY1, page.get(kRightPage, kY1));
    }

    const bool facing = (page.flags() & (kDoubleSided | kFacingPages)) == (kDoubleSided | kFacingPages);
    if (bad || page.bothZero(kRightPage, kX0, kX1)) {
        page.set(kRightPage, kX0, facing ? 0 : -kHalfWidth);
        page.set(kRightPage, kX1, facing ? kWidth : kHalfWidth);
    }
    if (bad || page.bothZero(kLeftPage, kX0, kX1)) {
        if (facing) {
            // Mirrors the right page across x = 0.
            page.set(kLeftPage, kX0, static_cast<int16_t>(-page.get(kRightPage, kX1)));
            page.set(kLeftPage, kX1, 0);
        } else {
            // Pages that do not face each other share one rectangle, heights included.
            for (const uint32_t at : {kX0, kY0, kX1, kY1}) page.set(kLeftPage, at, page.get(kRightPage, at));
        }
    }
    return changed || page.changed();
}
