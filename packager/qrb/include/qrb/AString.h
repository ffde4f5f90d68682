#pragma once

namespace tolvo::qrb {

struct AStringImpl;

// A counted UTF-16 string. Positions and counts are in characters, where a
// surrogate pair is one character; a count of -1 means "all".
class AString {
public:
    AString();
    // Each byte becomes one unit of the same value: meant for ASCII and Latin-1 literals.
    explicit AString(const char* bytes);
    explicit AString(const wchar_t* text);
    AString(const AString& other);
    AString(AString&& other) noexcept;
    AString& operator=(const AString& other);
    AString& operator=(AString&& other) noexcept;
    ~AString();

    bool operator==(const AString& other) const;
    bool operator!=(const AString& other) const { return !(*this == other); }

    unsigned CharLength() const;
    unsigned UnitLength() const;
    bool IsEmpty() const { return UnitLength() == 0; }
    unsigned Capacity() const;  // units the current buffer holds, terminator included
    const wchar_t* Data() const;

    void Clear();
    bool Reserve(unsigned units);
    void Compact(bool exact);

    void Assign(const AString& source, int count = -1);
    void Assign(const wchar_t* source, int count = -1);
    void Append(const AString& source, int count = -1);
    void Append(const wchar_t* source, int count = -1);
    void Append(wchar_t unit);
    void Insert(int position, const AString& source, int count = -1);

    AString Substring(int start, int count = -1) const;
    wchar_t CharAt(int index) const;
    int Find(wchar_t unit, int start = 0) const;
    // The position of the unit's last occurrence as a character of its own; -1 when none.
    int FindLast(wchar_t unit) const;
    int FindFirstOf(const AString& set, int start = 0) const;

private:
    void ReplaceUnits(unsigned at, unsigned removed, const wchar_t* units, unsigned count);

    AStringImpl* impl_;
};

}  // namespace tolvo::qrb
