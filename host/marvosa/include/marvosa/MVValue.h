/*
 * Carries one typed answer from a reader's getter to the framework. Each concrete class passes its
 * type number to the Value base when it is built. Value has no virtual access to the payload, so a
 * consumer reads GetValueType() first, then casts to the matching class and calls its plain
 * getters. Most payloads are fixed at construction; the list values and ValueKinsokuShoriEnum are
 * filled afterwards through Add or SetValue.
 */
#pragma once

#include "marvosa/MVMemory.h"
#include "marvosa/MVString.h"

#include <cstdint>

// A forward declaration is enough, since ValueStream holds just a pointer.
class MVStream;

// Value type numbers. Only the vertex list's number is known to readers (they
// ask ValueUtil::Create for it); the others are the framework's own.
enum ValueTypeNumber : int32_t {
    // The entries below count up from 1, so kValueReal is 5 and kValueRangeList 21. Inserting one
    // in the middle renumbers all that follow it, up to the vertex list.
    kValueBool16 = 1,
    kValueInteger16,
    kValueInteger32,
    kValueUInteger32,
    kValueReal,
    kValueLength,
    kValuePercent,
    kValueString,
    kValueMVID,
    kValueEnum,
    kValueKinsokuShoriEnum,
    kValueStream,
    kValueFileSpec,
    kValueDateTime,
    kValueChar,
    kValueRectangle,
    kValuePoint,
    kValueAngle,
    kValueIdRefList,
    kValueStringList,
    kValueRangeList,
    // Set explicitly because readers pass this number; counting on would give 22.
    kValueVertexList = 105,
};

// The kinds of enumeration values; ValueUtil has one creator per kind.
enum class ValueEnumKind : int32_t {
// Only the kind is used here and the text is dropped. Kinds number from 0 in table order, so a row
// inserted early shifts the later ones.
#define MV_ENUM_KIND(kind, text) kind,
#include "marvosa/MVEnumKinds.inc"
};

// What a getter answers. Units, kinds and numbers are kept as given.
class MARVOSA_API Value : public MVServiceAllocated {
public:
    // The number is not checked against the class being built; a wrong one would send consumers to
    // the wrong cast.
    explicit Value(int32_t valueType) : fValueType(valueType) {}
    // Virtual because answers are held and deleted as Value*, and the string and list classes have
    // members of their own to release.
    virtual ~Value();
    // Not copyable: a memberwise copy of a list value would share its fEntries pointer.
    Value(const Value&) = delete;
    Value& operator=(const Value&) = delete;

    int32_t GetValueType() const { return fValueType; }

private:
    int32_t fValueType;
};

// Holds a single payload of type T. The type number is a template argument, so callers of the
// derived classes pass the payload alone.
template <typename T, int32_t kType>
class ValueOf : public Value {
public:
    explicit ValueOf(T value) : Value(kType), fValue(value) {}
    T GetValue() const { return fValue; }

private:
    T fValue;
};

class MARVOSA_API ValueBool16 : public ValueOf<uint16_t, kValueBool16> {
public:
    using ValueOf::ValueOf;
};
class MARVOSA_API ValueInteger16 : public ValueOf<int16_t, kValueInteger16> {
public:
    using ValueOf::ValueOf;
};
class MARVOSA_API ValueInteger32 : public ValueOf<int32_t, kValueInteger32> {
public:
    using ValueOf::ValueOf;
};
class MARVOSA_API ValueUInteger32 : public ValueOf<uint32_t, kValueUInteger32> {
public:
    using ValueOf::ValueOf;
};
class MARVOSA_API ValueReal : public ValueOf<double, kValueReal> {
public:
    using ValueOf::ValueOf;
};
class MARVOSA_API ValueChar : public ValueOf<char, kValueChar> {
public:
    using ValueOf::ValueOf;
};
// The inherited constructor keeps the public access it has in ValueOf, although the using line
// stands in the private part. The stream must outlive every use of this value.
class MARVOSA_API ValueStream : public ValueOf<MVStream*, kValueStream> {  // does not own the stream
    using ValueOf::ValueOf;
};

// A length in a linear unit of the framework, as a whole number or a real.
class MARVOSA_API ValueLength : public Value {
public:
    // The argument's type picks the form: 12 is kept as a whole number, 12.0 as a real. An
    // unsigned argument is ambiguous and does not compile.
    ValueLength(int32_t unit, int32_t value) : Value(kValueLength), fUnit(unit), fInteger(value) {}
    ValueLength(int32_t unit, double value) : Value(kValueLength), fUnit(unit), fIsReal(true), fReal(value) {}
    int32_t GetUnit() const { return fUnit; }
    bool IsReal() const { return fIsReal; }
    // Ask IsReal() first: the form not in use reads as 0.
    int32_t GetInteger() const { return fInteger; }
    double GetReal() const { return fReal; }

private:
    int32_t fUnit;
    bool fIsReal = false;
    int32_t fInteger = 0;
    double fReal = 0;
};

// A percentage as a pair (value, base) or as a real.
class MARVOSA_API ValuePercent : public Value {
public:
    // The pair is stored undivided, so (1, 2) stays 1 and 2, and a base of 0 is accepted; whoever
    // divides must check it.
    ValuePercent(int32_t value, int32_t base) : Value(kValuePercent), fValue(value), fBase(base) {}
    // A single whole number also lands here: ValuePercent(50) is the real 50.0, not a pair.
    explicit ValuePercent(double value) : Value(kValuePercent), fIsReal(true), fReal(value) {}
    bool IsReal() const { return fIsReal; }
    int32_t GetValue() const { return fValue; }
    int32_t GetBase() const { return fBase; }
    double GetReal() const { return fReal; }

private:
    bool fIsReal = false;
    int32_t fValue = 0;
    int32_t fBase = 0;
    double fReal = 0;
};

class MARVOSA_API ValueString : public Value {
public:
    explicit ValueString(const IMVString& text) : Value(kValueString), fText(text) {}
    // The reference is valid only as long as this value lives.
    const CMVString& GetString() const { return fText; }

private:
    CMVString fText;
};

// An element identifier with the element type the reader declares for it.
class MARVOSA_API ValueMVID : public Value {
public:
    ValueMVID(uint32_t id, uint32_t declaredType) : Value(kValueMVID), fID(id), fDeclaredType(declaredType) {}
    uint32_t GetID() const { return fID; }
    uint32_t GetDeclaredType() const { return fDeclaredType; }

private:
    uint32_t fID;
    uint32_t fDeclaredType;
};

class MARVOSA_API ValueEnum : public Value {
public:
    // Every kind shares the type number kValueEnum, so a number means nothing without its kind.
    ValueEnum(ValueEnumKind kind, int32_t number) : Value(kValueEnum), fKind(kind), fNumber(number) {}
    ValueEnumKind GetKind() const { return fKind; }
    int32_t GetNumber() const { return fNumber; }

private:
    ValueEnumKind fKind;
    int32_t fNumber;
};

class MARVOSA_API ValueKinsokuShoriEnum : public Value {
public:
    // Reads as 0 until SetValue is called.
    ValueKinsokuShoriEnum() : Value(kValueKinsokuShoriEnum) {}
    void SetValue(int32_t value) { fValue = value; }
    int32_t GetValue() const { return fValue; }

private:
    int32_t fValue = 0;
};

class MARVOSA_API ValueFileSpec : public Value {
public:
    ValueFileSpec(int32_t first, int32_t second, const IMVString& path)
        : Value(kValueFileSpec), fFirst(first), fSecond(second), fPath(path) {}
    int32_t GetFirst() const { return fFirst; }
    int32_t GetSecond() const { return fSecond; }
    const CMVString& GetPath() const { return fPath; }

private:
    int32_t fFirst;
    int32_t fSecond;
    CMVString fPath;
};

// A plain aggregate filled by position, with no range checks; declared without braces, its fields
// are indeterminate.
struct MVDateTime {
    int32_t year, month, day, hour, minute, second;
};

class MARVOSA_API ValueDateTime : public ValueOf<MVDateTime, kValueDateTime> {
public:
    using ValueOf::ValueOf;
};

class MARVOSA_API ValueRectangle : public Value {
public:
    // One unit covers all four edges. Their order is not checked, so left may exceed right.
    ValueRectangle(int32_t unit, double left, double top, double right, double bottom)
        : Value(kValueRectangle), fUnit(unit), fLeft(left), fTop(top), fRight(right), fBottom(bottom) {}
    int32_t GetUnit() const { return fUnit; }
    double GetLeft() const { return fLeft; }
    double GetTop() const { return fTop; }
    double GetRight() const { return fRight; }
    double GetBottom() const { return fBottom; }

private:
    int32_t fUnit;
    double fLeft, fTop, fRight, fBottom;
};

struct MVPoint {
    double x;
    double y;
};

class MARVOSA_API ValuePoint : public Value {
public:
    ValuePoint(int32_t unit, double x, double y) : Value(kValuePoint), fUnit(unit), fPoint{x, y} {}
    int32_t GetUnit() const { return fUnit; }
    MVPoint GetPoint() const { return fPoint; }

private:
    int32_t fUnit;
    MVPoint fPoint;
};

// An angle in an angular unit of the framework.
class MARVOSA_API ValueAngle : public Value {
public:
    ValueAngle(int32_t unit, double angle) : Value(kValueAngle), fUnit(unit), fAngle(angle) {}
    int32_t GetUnit() const { return fUnit; }
    double GetAngle() const { return fAngle; }

private:
    int32_t fUnit;
    double fAngle;
};

// The list values keep their entries inside the framework.
class MARVOSA_API ValueListBase : public Value {
public:
    // Defined in the library, because Entries is incomplete here and cannot be deleted from this
    // header.
    ~ValueListBase() override;
    uint32_t GetCount() const;

protected:
    explicit ValueListBase(int32_t valueType);
    // Declared only, so its layout can change without changing the size of the list classes that
    // modules compile against.
    struct Entries;
    Entries* fEntries;
};

// Each vertex carries its own unit, unlike ValuePoint with its single one; keep indexes below
// GetCount().
class MARVOSA_API ValueVertexList : public ValueListBase {
public:
    ValueVertexList();
    void Add(const MVPoint& point, int32_t unit);
    MVPoint GetPoint(uint32_t index) const;
    int32_t GetUnit(uint32_t index) const;
};

// The list form of ValueMVID: each entry pairs an identifier with its declared type under the same
// index.
class MARVOSA_API ValueIdRefList : public ValueListBase {
public:
    ValueIdRefList();
    void Add(uint32_t id, uint32_t declaredType);
    uint32_t GetID(uint32_t index) const;
    uint32_t GetDeclaredType(uint32_t index) const;
};

class MARVOSA_API ValueStringList : public ValueListBase {
public:
    ValueStringList();
    void Add(const IMVString& text);
    // Null outside the list.
    const IMVString* GetString(uint32_t index) const;
};

// Ranges of character codes, each from first to last inclusive.
class MARVOSA_API ValueRangeList : public ValueListBase {
public:
    ValueRangeList();
    // Both ends count: Add(65, 90) covers 26 codes, and a single code is Add(65, 65).
    void Add(uint32_t first, uint32_t last);
    uint32_t GetFirst(uint32_t index) const;
    uint32_t GetLast(uint32_t index) const;
};
