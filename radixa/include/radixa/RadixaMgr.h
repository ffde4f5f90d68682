#pragma once

#include "radixa/RadixaProp.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#ifdef RADIXA_BUILD
#define RADIXA_API __declspec(dllexport)
#else
#define RADIXA_API __declspec(dllimport)
#endif

namespace vintrel_private {
class RadixaData;
}

namespace vintrel {

// Counted handle to a Han character database. Copies share one database; the
// last handle to let go deletes it. Every per-code-point query answers -1 for a
// code point the database does not hold.
class RADIXA_API RadixaMgr {
public:
    RadixaMgr();
    RadixaMgr(const RadixaMgr& other);
    RadixaMgr& operator=(const RadixaMgr& other);
    ~RadixaMgr();

    bool VersionCheck(short major, short minor) const;
    bool IsValid() const;

    int readRadixa(char* path);
    int write(char* path, int binary) const;
    int readRadixaBinary(char* path);
    unsigned int readRadixaBinaryBuf(char* buffer, unsigned int length);

    void setRadixStrokeSourcePref(radixaPropT* preferences);
    int radix(int codePoint, radixaPropT source, int n) const;
    int radix(int codePoint, int n) const;
    // Additional strokes can be negative (a radical written one stroke short
    // answers -1); `radix` tells a source that is present from one that is not.
    int stroke(int codePoint, radixaPropT source, int n) const;
    int stroke(int codePoint, int n) const;
    int totalStrokes(int codePoint) const;
    int totalTolvoStrokes(int codePoint, int n) const;
    int getTolvoCID(int codePoint, int n) const;
    int getNumVals(int codePoint, radixaPropT prop) const;
    int getUTF32ForCID(unsigned int cid) const;
    std::vector<std::string>& getPronounceData(std::vector<std::string>& out, int codePoint,
                                               radixaPropT prop) const;
    int getkHanYuData(unsigned int codePoint, int* volume, int* page, int* position, int* virtualFlag) const;

private:
    void release();
    // Empty where the source does not have the code point (or its n-th value).
    std::optional<int> radicalStrokePart(int codePoint, radixaPropT source, int n, bool wantRadical) const;
    int preferredRadicalStrokePart(int codePoint, int n, bool wantRadical) const;

    vintrel_private::RadixaData* data_;
    std::uint16_t interfaceMajor_;
    std::uint16_t interfaceMinor_;
};

}  // namespace vintrel
