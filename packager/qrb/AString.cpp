/*
 * Stores wide text with two lengths, one in wchar_t units and one in characters, where a surrogate
 * pair is one character. Calls such as Insert and Substring take positions in characters; the
 * helpers turn them into unit offsets, and ReplaceUnits makes the change, keeping capacity,
 * terminator, both lengths and the open-pair flag in step. Short text lives in a buffer inside the
 * AStringImpl, longer text on the heap. A moved-from string has a null impl_: readers treat it as
 * empty and writers create a new one.
 */
#include "qrb/AString.h"

#include "qrb/QrbAllocation.h"

#include <cstring>
#include <cwchar>
#include <utility>

namespace tolvo::qrb {

namespace {

constexpr unsigned kInlineUnits = 32;

bool isHighSurrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

// Units taken by one character starting at `at`: a high surrogate followed by
// any unit takes both.
unsigned unitsOfCharacter(const wchar_t* text, unsigned units, unsigned at) {
    return isHighSurrogate(text[at]) && at + 1 < units ? 2 : 1;
}

// A trailing lone high surrogate is not a character: `open` tells whether
// the text ends on one, which a unit after it would complete.
unsigned countCharacters(const wchar_t* text, unsigned units, bool& open) {
    unsigned characters = 0;
    open = false;
    for (unsigned at = 0; at < units;) {
        // For 'a' followed by 0xD83D at the end, the result is 1 and open is true; with one more
        // unit it would be 2 and open false.
        if (isHighSurrogate(text[at]) && at + 1 == units) {
            open = true;
            break;
        }
        at += unitsOfCharacter(text, units, at);
        ++characters;
    }
    return characters;
}

// Unit offset of a character position; `characters` beyond the end gives the unit length.
unsigned unitOffset(const wchar_t* text, unsigned units, unsigned characters) {
    unsigned at = 0;
    // The walk starts at the front because the width of a character is known only on reaching it:
    // in a pair followed by 'a', position 1 is unit 2.
    for (unsigned seen = 0; seen < characters && at < units; ++seen) at += unitsOfCharacter(text, units, at);
    return at < units ? at : units;
}

// Units of the first `count` characters (-1: all) of a text of `units` units.
unsigned unitsOfPrefix(const wchar_t* text, unsigned units, int count) {
    if (count < 0) return units;
    return unitOffset(text, units, static_cast<unsigned>(count));
}

unsigned grownCapacity(unsigned current, unsigned needed) {
    // Capacity is rounded up to a multiple of the step, which grows with the buffer so that long
    // texts reallocate less often. From 32 with 33 needed the step is 32 and the result 64; from
    // 96 with 97 needed the step is 48 and the result 144.
    const unsigned step = current >= 64 ? current / 2 : 32;
    return (needed + step - 1) / step * step;
}

}  // namespace

struct AStringImpl : QrbAllocated {
    wchar_t inlineBuffer[kInlineUnits] = {};
    wchar_t* heap = nullptr;
    unsigned capacity = 0;  // units of the heap buffer; 0 while the inline buffer is used
    unsigned unitLength = 0;
    unsigned charLength = 0;
    bool openPair = false;  // the text ends on a high surrogate that is not yet a character
    // Points at inlineBuffer or at heap. A member-wise copy would therefore point into its source
    // or share its heap buffer.
    wchar_t* text = inlineBuffer;

    AStringImpl() = default;
    AStringImpl(const AStringImpl&) = delete;
    AStringImpl& operator=(const AStringImpl&) = delete;
    ~AStringImpl() { QrbFree(heap); }

    unsigned currentCapacity() const { return capacity ? capacity : kInlineUnits; }

    void moveTo(wchar_t* buffer, unsigned newCapacity) {
        // The copy takes the terminator along and comes before the free, since text may point into
        // the old heap buffer.
        std::memmove(buffer, text, (unitLength + 1) * sizeof(wchar_t));
        if (heap != buffer) QrbFree(heap);
        heap = buffer == inlineBuffer ? nullptr : buffer;
        capacity = buffer == inlineBuffer ? 0 : newCapacity;
        text = buffer;
    }

    bool reserve(unsigned units) {
        // The argument leaves out the terminator: 31 units still fit the inline buffer, while 32
        // need 33 and move to the heap. If allocation fails, the text stays where it was.
        const unsigned needed = units + 1;
        if (currentCapacity() >= needed) return true;
        const unsigned newCapacity = grownCapacity(currentCapacity(), needed);
        auto* buffer = static_cast<wchar_t*>(QrbAllocate(newCapacity * sizeof(wchar_t)));
        if (!buffer) return false;
        moveTo(buffer, newCapacity);
        return true;
    }
};

AString::AString() : impl_(new AStringImpl) {}

AString::AString(const char* bytes) : AString() {
    if (!bytes) return;
    const unsigned count = static_cast<unsigned>(std::strlen(bytes));
    Reserve(count);
    // Each byte becomes one unit from 0 to 255; without the cast, a signed char from 0x80 up would
    // be sign-extended. None of these units is a surrogate, so both lengths equal the byte count.
    for (unsigned i = 0; i < count; ++i) impl_->text[i] = static_cast<unsigned char>(bytes[i]);
    impl_->text[count] = 0;
    impl_->unitLength = count;
    impl_->charLength = count;
}

AString::AString(const wchar_t* text) : AString() { Assign(text); }

AString::AString(const AString& other) : AString() { Assign(other); }

AString::AString(AString&& other) noexcept : impl_(std::exchange(other.impl_, nullptr)) {}

AString& AString::operator=(const AString& other) {
    if (this != &other) Assign(other);
    return *this;
}

AString& AString::operator=(AString&& other) noexcept {
    // The old content goes to the other string and is freed with it; moving a string to itself
    // changes nothing.
    std::swap(impl_, other.impl_);
    return *this;
}

AString::~AString() { delete impl_; }

bool AString::operator==(const AString& other) const {
    if (UnitLength() != other.UnitLength() || CharLength() != other.CharLength()) return false;
    return std::wmemcmp(Data(), other.Data(), UnitLength()) == 0;
}

unsigned AString::CharLength() const { return impl_ ? impl_->charLength : 0; }

unsigned AString::UnitLength() const { return impl_ ? impl_->unitLength : 0; }

unsigned AString::Capacity() const { return impl_ ? impl_->currentCapacity() : 0; }

const wchar_t* AString::Data() const { return impl_ ? impl_->text : L""; }

void AString::Clear() {
    if (!impl_) impl_ = new AStringImpl;
    // The buffer is kept, so refilling the string up to its old capacity allocates nothing.
    impl_->text[0] = 0;
    impl_->unitLength = 0;
    impl_->charLength = 0;
    // A flag left over from the old text would make the next append count its first unit as the
    // end of a pair.
    impl_->openPair = false;
}

bool AString::Reserve(unsigned units) {
    if (!impl_) impl_ = new AStringImpl;
    return impl_->reserve(units);
}

void AString::Compact(bool exact) {
    if (!impl_) return;
    const unsigned needed = impl_->unitLength + 1;
    // With 40 units of text, 41 are needed: exact gives 41, otherwise the target rounds up to 64.
    // Targets up to 32 go back to the inline buffer.
    const unsigned target = exact ? needed : (needed + 31) / 32 * 32;
    if (impl_->unitLength == 0 || target <= kInlineUnits) {
        if (impl_->heap) impl_->moveTo(impl_->inlineBuffer, 0);
        return;
    }
    if (target == impl_->capacity) return;
    auto* buffer = static_cast<wchar_t*>(QrbAllocate(target * sizeof(wchar_t)));
    if (buffer) impl_->moveTo(buffer, target);
}

// Replaces a run of units; the other editing calls end up here. The caller must keep at + removed
// within the text, as the unsigned differences below would wrap. For 6 units, replacing 1 at
// offset 2 by 3 gives 6 - 1 + 3 = 8, and the tail of 3 units moves from offset 3 to 5.
void AString::ReplaceUnits(unsigned at, unsigned removed, const wchar_t* units, unsigned count) {
    if (!impl_) impl_ = new AStringImpl;
    const unsigned oldLength = impl_->unitLength;
    const unsigned newLength = oldLength - removed + count;
    // The source may live inside this string: keep it until the text has moved.
    AString keep;
    // Reserve can free the buffer and the moves below can overwrite it, so a source inside it is
    // copied first. The new string has a buffer of its own, so the inner call does not take this
    // branch again.
    if (units >= impl_->text && units < impl_->text + impl_->currentCapacity()) {
        keep.ReplaceUnits(0, 0, units, count);
        units = keep.Data();
    }
    if (!Reserve(newLength)) return;
    // Read after Reserve, which may have moved the text.
    wchar_t* text = impl_->text;
    // The tail moves first, or a longer replacement would overwrite it; the two ranges can
    // overlap.
    std::wmemmove(text + at + count, text + at + removed, oldLength - at - removed);
    if (count) std::wmemcpy(text + at, units, count);
    text[newLength] = 0;
    impl_->unitLength = newLength;
    // A change inside the text can join or split pairs, so the characters are recounted from the
    // start.
    if (at != oldLength || removed != 0) {
        impl_->charLength = countCharacters(text, newLength, impl_->openPair);
        return;
    }
    // An append leaves the characters before it as they were, so only the
    // units added are counted: a text built by appending costs what it holds.
    // A high surrogate the text ended on takes the first unit added.
    if (count == 0) return;
    unsigned from = oldLength;
    // With 'a' and a high surrogate held, charLength is 1. Adding a low surrogate and 'b' counts 1
    // for the completed pair and 1 for 'b', which makes 3.
    if (impl_->openPair) {
        ++impl_->charLength;
        ++from;
    }
    impl_->charLength += countCharacters(text + from, newLength - from, impl_->openPair);
}

void AString::Assign(const AString& source, int count) {
    if (&source == this) {
        const unsigned keep = unitsOfPrefix(Data(), UnitLength(), count);
        // Assigning a string to itself only cuts off the units after the prefix.
        ReplaceUnits(keep, UnitLength() - keep, nullptr, 0);
        return;
    }
    ReplaceUnits(0, UnitLength(), source.Data(), unitsOfPrefix(source.Data(), source.UnitLength(), count));
}

void AString::Assign(const wchar_t* source, int count) {
    if (!source) source = L"";
    const unsigned units = static_cast<unsigned>(std::wcslen(source));
    ReplaceUnits(0, UnitLength(), source, unitsOfPrefix(source, units, count));
}

void AString::Append(const AString& source, int count) {
    if (source.IsEmpty()) return;
    const AString copy(source);  // the source may be this string
    ReplaceUnits(UnitLength(), 0, copy.Data(), unitsOfPrefix(copy.Data(), copy.UnitLength(), count));
}

void AString::Append(const wchar_t* source, int count) {
    if (!source || !*source) return;
    const unsigned units = static_cast<unsigned>(std::wcslen(source));
    ReplaceUnits(UnitLength(), 0, source, unitsOfPrefix(source, units, count));
}

void AString::Append(wchar_t unit) {
    // A zero unit would end the text early for code that reads Data() as terminated text.
    if (unit == 0) return;
    ReplaceUnits(UnitLength(), 0, &unit, 1);
}

void AString::Insert(int position, const AString& source, int count) {
    if (position < 0 || static_cast<unsigned>(position) > CharLength()) return;
    const AString copy(source);
    const unsigned at = unitOffset(Data(), UnitLength(), static_cast<unsigned>(position));
    ReplaceUnits(at, 0, copy.Data(), unitsOfPrefix(copy.Data(), copy.UnitLength(), count));
}

AString AString::Substring(int start, int count) const {
    AString result;
    if (start < 0 || static_cast<unsigned>(start) >= CharLength() || count == 0) return result;
    const unsigned from = unitOffset(Data(), UnitLength(), static_cast<unsigned>(start));
    const unsigned units = unitsOfPrefix(Data() + from, UnitLength() - from, count);
    result.ReplaceUnits(0, 0, Data() + from, units);
    return result;
}

wchar_t AString::CharAt(int index) const {
    if (index < 0 || static_cast<unsigned>(index) >= CharLength()) return 0;
    const unsigned at = unitOffset(Data(), UnitLength(), static_cast<unsigned>(index));
    // A pair does not fit the single unit returned, so it gives 0, the same as a position out of
    // range.
    if (unitsOfCharacter(Data(), UnitLength(), at) != 1) return 0;
    return Data()[at];
}

int AString::Find(wchar_t unit, int start) const {
    if (unit == 0 || start < 0 || static_cast<unsigned>(start) > CharLength()) return -1;
    const wchar_t* text = Data();
    const unsigned units = UnitLength();
    int index = start;
    for (unsigned at = unitOffset(text, units, start); at < units; ++index) {
        const unsigned width = unitsOfCharacter(text, units, at);
        // Only single-unit characters can match; the low half of a pair is stepped over with its
        // high half.
        if (width == 1 && text[at] == unit) return index;
        at += width;
    }
    return -1;
}

int AString::FindLast(wchar_t unit) const {
    if (unit == 0) return -1;
    const wchar_t* text = Data();
    const unsigned units = UnitLength();
    int found = -1;
    int index = 0;
    // Walks from the front, since the result counts characters and pairs are recognised in that
    // direction. For L'.', "archive.tar.gz" sets found to 7 and then to 11.
    for (unsigned at = 0; at < units; ++index) {
        const unsigned width = unitsOfCharacter(text, units, at);
        if (width == 1 && text[at] == unit) found = index;
        at += width;
    }
    return found;
}

int AString::FindFirstOf(const AString& set, int start) const {
    if (start < 0 || static_cast<unsigned>(start) > CharLength()) return -1;
    if (set.IsEmpty()) return start;
    const wchar_t* text = Data();
    const unsigned units = UnitLength();
    int index = start;
    for (unsigned at = unitOffset(text, units, start); at < units; ++index) {
        const unsigned width = unitsOfCharacter(text, units, at);
        for (unsigned s = 0; s < set.UnitLength();) {
            const unsigned setWidth = unitsOfCharacter(set.Data(), set.UnitLength(), s);
            // Whole characters are compared, so a pair in the text matches only the same pair in
            // the set, not one that shares a half.
            if (setWidth == width && std::wmemcmp(set.Data() + s, text + at, width) == 0) return index;
            s += setWidth;
        }
        at += width;
    }
    return -1;
}

}  // namespace tolvo::qrb
