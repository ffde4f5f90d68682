#pragma once

#include "marvosa/MVMemory.h"

#include <cstdint>

// A framework string: 8-bit text with the number of its writing script. A null
// string is distinct from an empty one, but both hold no bytes.
class MARVOSA_API IMVString : public MVServiceAllocated {
public:
    virtual ~IMVString();
    // Never null: "" for a null or empty string.
    virtual const char* GrabCString() const = 0;
    virtual uint32_t Length() const = 0;
    virtual bool IsNull() const = 0;
    virtual int32_t GetScript() const = 0;
    virtual void Assign(const IMVString& other) = 0;
    virtual void Append(const IMVString& other) = 0;

    IMVString& operator=(const IMVString& other);
    // Byte-wise, as memcmp over the common length, the shorter string first.
    int32_t Compare(const IMVString& other) const;
    // Bytes only; the writing script does not take part.
    bool operator==(const IMVString& other) const;
    bool operator!=(const IMVString& other) const { return !(*this == other); }

protected:
    IMVString() = default;
    IMVString(const IMVString&) = default;
};

class MARVOSA_API CMVString : public IMVString {
public:
    CMVString();  // the null string
    CMVString(const char* text, int32_t script);
    CMVString(const char* text, uint32_t length, int32_t script);
    CMVString(const CMVString& other);
    explicit CMVString(const IMVString& other);
    CMVString& operator=(const CMVString& other);
    ~CMVString() override;

    const char* GrabCString() const override;
    uint32_t Length() const override;
    bool IsNull() const override;
    int32_t GetScript() const override;
    void Assign(const IMVString& other) override;
    void Append(const IMVString& other) override;

private:
    void set(const char* text, uint32_t length, int32_t script, bool null);

    char* fText = nullptr;
    uint32_t fLength = 0;
    int32_t fScript = 0;
    bool fNull = true;
};

// Holds one string. The framework defines the two assignments, each a deep copy
// that deletes the string held before; a reader module defines and exports the
// other members itself.
class IMVStringPtr {
public:
    IMVStringPtr(IMVString* string = nullptr);
    IMVStringPtr(const IMVStringPtr& other);
    ~IMVStringPtr();
    MARVOSA_API IMVStringPtr& operator=(const IMVStringPtr& other);
    MARVOSA_API IMVStringPtr& operator=(IMVString* string);
    bool operator==(const IMVStringPtr& other) const;
    void CopyString(IMVString& string);
    IMVString* GetPtr();
    operator IMVString*();
    IMVString* operator->();
    const IMVString* operator->() const;
    IMVString& operator*();

private:
    IMVString* fString = nullptr;
};
