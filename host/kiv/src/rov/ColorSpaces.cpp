/*
 * Builds colour space objects for plug-ins, answers their questions about them, and gives the
 * host's own code component counts and spot ink colours. The four constructors check their input,
 * fill a ColorSpace and wrap it under one signature with one destroyer; the getters go through
 * query to reach it again. A space holds a reference to its profile or alternate until it is
 * destroyed, while an indexed space copies what it needs from its base. Constructors that read
 * another container hold the host lock while they do so.
 */
#include "RovObjects.h"
#include "RovServices.h"
#include "core/Containers.h"
#include "core/Errors.h"
#include "core/HostLock.h"
#include "core/ListedRows.h"
#include "core/ROVColorImageLists.h"
#include "core/Registry.h"
#include "core/ServiceQuery.h"
#include "kiv/kiv_rov.h"
#include "plugin/PlugInServices.h"

#include <vector>

namespace kivhost {
namespace {

// Colour components without alpha, with the family number as the index. A new family needs an
// entry here and a higher kFamilyCount, since newBaseColorSpace admits families by that count and
// numComponents then looks them up unchecked.
constexpr KIVInt32 kColourComponents[] = {1, 3, 4, 3, 1, 3, 1};
constexpr KIVInt32 kFamilyCount = 7;

// Gives back the references that newCalColorSpace and newSeparationColorSpace took with
// retainContainer.
void KIV_CALL destroyColorSpace(void* instance) {
    auto* cs = static_cast<ColorSpace*>(instance);
    dropContainer(cs->alternate);
    dropContainer(cs->profile);
    delete cs;
}

KIVErr KIV_CALL newBaseColorSpace(KIVContainer* out, KIVInt32 family, KIVInt32 flags) {
    static const char* procedure = "ROVNewColorSpaceBaseProcV5";
    if (out) *out = nullptr;
    // The range test keeps the later lookup in kColourComponents inside the array. An indexed
    // space is refused because it means nothing without a table; newIndexedColorSpace makes those.
    // The output was cleared first, so a failing call leaves null behind.
    if (out == nullptr || family < 0 || family >= kFamilyCount || family == kROVFamilyIndexed)
        return hostError(HostErrorCode::InvalidArgument, procedure);
    *out = newHostObject(kColorSpaceSignature, {"ROVColorSpaceInterface"},
                         new ColorSpace{family, flags, 0, {}, {}, nullptr, {}}, &destroyColorSpace);
    return nullptr;
}

// An ICC-based space over the profile, which it holds, with the profile's components.
KIVErr KIV_CALL newCalColorSpace(KIVContainer* out, KIVContainer profile, KIVInt32 flags) {
    static const char* procedure = "ROVNewColorSpaceCalProcV5";
    if (out) *out = nullptr;
    // described is a bare pointer into the profile, so the lock covers the lookup, the retain and
    // the read of its components.
    HostLock lock(hostMutex());
    const ColorProfile* described = colorProfileOf(profile, procedure);
    if (described == nullptr) return hostError(HostErrorCode::InvalidContainer, procedure);
    if (out == nullptr) return hostError(HostErrorCode::InvalidArgument, procedure);
    auto* cs = new ColorSpace{kROVFamilyICC, flags, 0, {}, {}, nullptr, {}};
    cs->profile = retainContainer(profile);
    // Copied so that numComponents can answer from the space alone, without looking the profile up
    // again.
    cs->profileComponents = described->components;
    *out = newHostObject(kColorSpaceSignature, {"ROVColorSpaceInterface"}, cs, &destroyColorSpace);
    return nullptr;
}

// One entry of a base space's colours as (A,) R, G, B bytes: simple
// formulas, no colour management; a spot tint as black at that tint.
void appendAsRgb(const ColorSpace& base, const KIVUInt8* entry, std::vector<KIVUInt8>& out) {
    // Alpha leads the entry and is copied unchanged. Stepping past it makes entry[0] the first
    // colour component for every case below.
    if (hasAlpha(base)) out.push_back(*entry++);
    // Adding a half rounds to the nearest byte: 0.5 gives 127.5, then 128. The value must lie in 0
    // to 1, which the byte divisions below ensure.
    const auto level = [](float value) { return static_cast<KIVUInt8>(value * 255 + 0.5f); };
    switch (base.family) {
    case kROVFamilyRGB:
        out.insert(out.end(), entry, entry + 3);
        return;
    case kROVFamilyCMYK: {
        // Black scales what the other inks leave. Bytes 0, 255, 255, 0 give white 1 and so 255, 0,
        // 0; with the last byte at 255, white is 0 and all three results are 0.
        const float white = 1 - entry[3] / 255.0f;
        for (int c = 0; c < 3; ++c) out.push_back(level((1 - entry[c] / 255.0f) * white));
        return;
    }
    case kROVFamilySpot:
        // Tint runs against lightness: full tint 255 becomes 0, no tint becomes 255, and 64
        // becomes 191 in all three channels.
        out.insert(out.end(), 3, KIVUInt8(255 - entry[0]));
        return;
    default:  // gray, and the lightness of Lab and ICC entries
        // Only the first component is used, so a three-component ICC entry of 200, 10, 10 becomes
        // 200, 200, 200.
        out.insert(out.end(), 3, entry[0]);
        return;
    }
}

KIVErr KIV_CALL newIndexedColorSpace(KIVContainer* out, KIVContainer base, KIVInt32 entries,
                                     const KIVUInt8* table) {
    static const char* procedure = "ROVNewColorSpaceIndexedProcV5";
    if (out) *out = nullptr;
    HostLock lock(hostMutex());
    auto* baseSpace = colorSpaceOf(base, procedure);
    if (baseSpace == nullptr) return hostError(HostErrorCode::InvalidContainer, procedure);
    // At most 256 entries, so that one byte can index them all. An indexed base is refused because
    // its entries would be indices, which appendAsRgb cannot turn into colour.
    if (out == nullptr || entries < 1 || entries > 256 || table == nullptr ||
        baseSpace->family == kROVFamilyIndexed)
        return hostError(HostErrorCode::InvalidArgument, procedure);
    // The table is kept as its entries look in RGB, alpha first when the base has alpha.
    const bool alpha = hasAlpha(*baseSpace);
    // This count includes alpha, so it is the stride through the caller's table, which must hold
    // entries times components bytes. Sixteen CMYK entries with alpha are read as 80 bytes and
    // kept as 64.
    const KIVInt32 components = numComponents(*baseSpace);
    std::vector<KIVUInt8> converted;
    for (KIVInt32 entry = 0; entry < entries; ++entry)
        appendAsRgb(*baseSpace, table + entry * components, converted);
    // The component count of 3 or 4 describes the converted table, not the base. Nothing refers to
    // the base afterwards, so it is not retained.
    auto* indexed = new ColorSpace{kROVFamilyIndexed,
                                   alpha ? kROVColorSpaceWithAlpha : 0,
                                   alpha ? 4 : 3,
                                   std::move(converted),
                                   {},
                                   nullptr,
                                   {}};
    *out = newHostObject(kColorSpaceSignature, {"ROVColorSpaceInterface"}, indexed, &destroyColorSpace);
    return nullptr;
}

KIVErr KIV_CALL newSeparationColorSpace(KIVContainer* out, const char* ink, KIVContainer alternate,
                                        const float* tintOne) {
    static const char* procedure = "ROVNewColorSpaceSeparationProcV5";
    if (out) *out = nullptr;
    HostLock lock(hostMutex());
    const ColorSpace* alternateSpace = colorSpaceOf(alternate, procedure);
    if (alternateSpace == nullptr) return hostError(HostErrorCode::InvalidContainer, procedure);
    // alternateColour mixes the alternate's components one by one from paper to full ink, which
    // has no meaning for alpha, an index or another tint. Refusing a spot alternate also keeps
    // separations from nesting.
    if (out == nullptr || ink == nullptr || tintOne == nullptr || hasAlpha(*alternateSpace) ||
        alternateSpace->family == kROVFamilyIndexed || alternateSpace->family == kROVFamilySpot)
        return hostError(HostErrorCode::InvalidArgument, procedure);
    auto* spot = new ColorSpace{kROVFamilySpot, 0, 0, {}, {}, nullptr, {}};
    spot->ink = ink;
    spot->alternate = retainContainer(alternate);
    // tintOne must hold one float for each component of the alternate. The values are copied, so
    // the caller's array need not outlive the call.
    spot->tintOne.assign(tintOne, tintOne + numComponents(*alternateSpace));
    *out = newHostObject(kColorSpaceSignature, {"ROVColorSpaceInterface"}, spot, &destroyColorSpace);
    return nullptr;
}

// The colour of no ink: white, or nothing printed in CMYK.
std::vector<float> paperOf(KIVInt32 family) {
    switch (family) {
    case kROVFamilyGray:
        return {1};
    case kROVFamilyCMYK:
        return {0, 0, 0, 0};
    case kROVFamilyLab:
        return {100, 0, 0};
    default:
        return {1, 1, 1};
    }
}

// Runs one getter on a live colour space.
template <typename Answer>
KIVErr query(KIVContainer container, const char* procedure, bool hasOut, Answer answer) {
    // The getters pass their out pointer as hasOut, so null becomes false. Their answers write
    // through that pointer without a test of their own and depend on not being run in that case.
    return queryInstance<ColorSpace>(container, kColorSpaceSignature, procedure, hasOut, answer);
}

KIVErr KIV_CALL getFamily(KIVContainer container, KIVInt32* family) {
    return query(container, "ROVColorSpaceGetFamilyProc", family,
                 [&](const ColorSpace& cs) { *family = cs.family; });
}

KIVErr KIV_CALL getNumComponents(KIVContainer container, KIVInt32* count) {
    return query(container, "ROVColorSpaceNumComponentsProc", count,
                 [&](const ColorSpace& cs) { *count = numComponents(cs); });
}

// Borrowed; null for a space without a profile.
KIVErr KIV_CALL getProfile(KIVContainer container, KIVContainer* profile) {
    return query(container, "ROVColorSpaceGetProfileProcV2", profile,
                 [&](const ColorSpace& cs) { *profile = cs.profile; });
}

KIVErr KIV_CALL getHasAlpha(KIVContainer container, KIVInt32* answer) {
    return query(container, "ROVColorSpaceHasAlphaProc", answer,
                 [&](const ColorSpace& cs) { *answer = hasAlpha(cs) ? 1 : 0; });
}

// A separation is one spot ink; every other space here is process colour.
KIVErr KIV_CALL getNumSpotComponents(KIVContainer container, KIVInt32* count) {
    return query(container, "ROVColorSpaceNumSpotComponentsProc", count,
                 [&](const ColorSpace& cs) { *count = cs.family == kROVFamilySpot ? 1 : 0; });
}

KIVErr KIV_CALL getIndexedTable(KIVContainer container, const KIVUInt8** table, KIVInt32* size) {
    if (table) *table = nullptr;
    if (size) *size = 0;
    // Both outputs are required. The size is in bytes, not entries: 256 entries without alpha give
    // 768. The table pointer leads into the space's own storage, so it is good only while the
    // space lives.
    return query(container, "ROVColorSpaceGetIndexedTableProc", table && size, [&](const ColorSpace& cs) {
        *table = cs.table.empty() ? nullptr : cs.table.data();
        *size = static_cast<KIVInt32>(cs.table.size());
    });
}

// Divides the table's bytes by the bytes of one entry: 64 bytes at 4 each are 16 entries. Other
// families keep zero base components, so the test also prevents a division by zero.
KIVErr KIV_CALL getIndexedNumEntries(KIVContainer container, KIVInt32* entries) {
    return query(container, "ROVColorSpaceGetIndexedNumEntriesProcV2", entries, [&](const ColorSpace& cs) {
        *entries = cs.baseComponents ? static_cast<KIVInt32>(cs.table.size()) / cs.baseComponents : 0;
    });
}

// Declared ahead because sameDescription and sameSpace call each other. The recursion is short: an
// alternate is never a separation, so its own alternate is null.
bool sameSpace(KIVContainer a, KIVContainer b, const char* procedure);

// Alike by what they describe; a profile counts as itself.
bool sameDescription(const ColorSpace& a, const ColorSpace& b, const char* procedure) {
    // Of the flags only alpha is compared, so spaces that differ in other flags still count as
    // equal.
    return a.family == b.family && hasAlpha(a) == hasAlpha(b) && a.baseComponents == b.baseComponents &&
           a.table == b.table && a.ink == b.ink && a.tintOne == b.tintOne && a.profile == b.profile &&
           sameSpace(a.alternate, b.alternate, procedure);
}

bool sameSpace(KIVContainer a, KIVContainer b, const char* procedure) {
    // Also settles two nulls as equal, which is how two spaces without alternates pass this part
    // of the comparison.
    if (a == b) return true;
    if (a == nullptr || b == nullptr) return false;
    const ColorSpace* first = colorSpaceOf(a, procedure);
    const ColorSpace* second = colorSpaceOf(b, procedure);
    return first && second && sameDescription(*first, *second, procedure);
}

KIVErr KIV_CALL colorSpaceEqual(KIVContainer container, KIVContainer other, KIVInt32* equal) {
    static const char* procedure = "ROVColorSpaceColorSpaceEqualProc";
    if (equal) *equal = 0;
    return query(container, procedure, equal, [&](const ColorSpace& cs) -> KIVErr {
        // The second container is looked up inside the answer, after the first has been accepted.
        // If it is no colour space the caller gets an error and equal stays 0.
        const ColorSpace* compared = colorSpaceOf(other, procedure);
        if (compared == nullptr) return hostError(HostErrorCode::InvalidContainer, procedure);
        *equal = sameDescription(cs, *compared, procedure) ? 1 : 0;
        return nullptr;
    });
}

}  // namespace

KIVContainer newRgbColorSpace(bool withAlpha) {
    KIVContainer out = nullptr;
    KIVErr error = newBaseColorSpace(&out, kROVFamilyRGB, withAlpha ? kROVColorSpaceWithAlpha : 0);
    // The error is released here and not passed on, so a caller sees failure only as a null
    // container.
    errorRelease(error);
    return out;
}

bool hasAlpha(const ColorSpace& cs) { return (cs.flags & kROVColorSpaceWithAlpha) != 0; }

KIVInt32 numComponents(const ColorSpace& cs) {
    // A profile overrides the family's fixed count: a four-component profile with alpha gives 5.
    const KIVInt32 colour = cs.profile ? cs.profileComponents : kColourComponents[cs.family];
    return colour + (hasAlpha(cs) ? 1 : 0);
}

// Mixes linearly from the alternate's paper colour to its colour at full tint. For an RGB
// alternate with tintOne 0.2, 1, 1, a tint of 0.5 gives 0.6, 1, 1. On a null result colour is left
// as it was; otherwise the returned space is borrowed from the spot, which must outlive its use.
const ColorSpace* alternateColour(const ColorSpace& spot, float tint, std::vector<float>& colour,
                                  const char* procedure) {
    if (spot.alternate == nullptr) return nullptr;
    const ColorSpace* alternate = colorSpaceOf(spot.alternate, procedure);
    if (alternate == nullptr) return nullptr;
    const float t = tint < 0 ? 0 : tint > 1 ? 1 : tint;
    colour = paperOf(alternate->family);
    // Matches paper to the stored full-tint values, so the loop can index both by the same i.
    colour.resize(spot.tintOne.size());
    for (size_t i = 0; i < colour.size(); ++i) colour[i] += t * (spot.tintOne[i] - colour[i]);
    return alternate;
}

ColorSpace* colorSpaceOf(KIVContainer container, const char* procedure) {
    return static_cast<ColorSpace*>(hostInstance(container, kColorSpaceSignature, procedure));
}

// The procedure names listed here are the same strings the functions above use when they report
// errors, so the two places must change together.
void registerColorSpaceInterfaces() {
    registerHostInterface<ROVNewColorSpaceList>(
        "ROVNewColorSpaceInterface",
        {
            {"NewBaseColorSpace", "ROVNewColorSpaceBaseProcV5", &newBaseColorSpace},
            {"NewCalColorSpace", "ROVNewColorSpaceCalProcV5", &newCalColorSpace},
            {"NewSeparationColorSpace", "ROVNewColorSpaceSeparationProcV5", &newSeparationColorSpace},
            {"NewIndexedColorSpace", "ROVNewColorSpaceIndexedProcV5", &newIndexedColorSpace},
        });
    registerHostInterface<ROVColorSpaceList>(
        "ROVColorSpaceInterface",
        {
            {"GetFamily", "ROVColorSpaceGetFamilyProc", &getFamily},
            {"NumComponents", "ROVColorSpaceNumComponentsProc", &getNumComponents},
            {"HasAlpha", "ROVColorSpaceHasAlphaProc", &getHasAlpha},
            {"GetProfile", "ROVColorSpaceGetProfileProcV2", &getProfile},
            {"GetIndexedTable", "ROVColorSpaceGetIndexedTableProc", &getIndexedTable},
            {"GetIndexedNumEntries", "ROVColorSpaceGetIndexedNumEntriesProcV2", &getIndexedNumEntries},
            {"NumSpotComponents", "ROVColorSpaceNumSpotComponentsProc", &getNumSpotComponents},
            {"ColorSpaceEqual", "ROVColorSpaceColorSpaceEqualProc", &colorSpaceEqual},
        });
}

}  // namespace kivhost
