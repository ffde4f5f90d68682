// Colour profiles and the colour engine of a host that manages no colour:
// profiles are descriptions (a family, its components, ICC bytes), the engine
// transforms nothing, and the one profile it knows, by description and by
// code, is 'sRGB', which it also answers for the monitor.
#include "PlugInServices.h"
#include "core/Containers.h"
#include "core/Errors.h"
#include "core/HostLock.h"
#include "core/ListedRows.h"
#include "core/PlugInLists.h"
#include "core/Registry.h"
#include "core/ServiceQuery.h"
#include "kiv/kiv_plugin.h"
#include "kiv/kiv_rov.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace kivhost {
namespace {

constexpr const char* kSignature = kColorProfileSignature;

void KIV_CALL destroyProfile(void* instance) { delete static_cast<ColorProfile*>(instance); }

KIVContainer wrap(ColorProfile profile) {
    return newHostObject(kSignature, {"ROVColorProfileInterface"}, new ColorProfile(std::move(profile)),
                         &destroyProfile);
}

void putBigEndian32(std::vector<KIVUInt8>& bytes, size_t at, KIVUInt32 value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = KIVUInt8(value >> (24 - 8 * i));
}

// An ICC display profile of the RGB space with the XYZ connection space and
// no tags: enough for a reader of the header, nothing to convert with.
std::vector<KIVUInt8> srgbHeader() {
    constexpr KIVUInt32 kSize = 132;  // the header and an empty tag table
    std::vector<KIVUInt8> bytes(kSize, 0);
    putBigEndian32(bytes, 0, kSize);
    putBigEndian32(bytes, 8, 0x02100000);   // version 2.1
    putBigEndian32(bytes, 12, 0x6D6E7472);  // 'mntr'
    putBigEndian32(bytes, 16, 0x52474220);  // 'RGB '
    putBigEndian32(bytes, 20, 0x58595A20);  // 'XYZ '
    putBigEndian32(bytes, 36, 0x61637370);  // 'acsp'
    return bytes;
}

// The engine's own sRGB profile: immortal, so references to it need no count.
const ColorProfile& srgb() {
    static const ColorProfile profile{kROVFamilyRGB, 3, kSRGBDescription, srgbHeader()};
    return profile;
}

KIVUInt32 bigEndian32(const KIVUInt8* p) {
    return KIVUInt32(p[0]) << 24 | KIVUInt32(p[1]) << 16 | KIVUInt32(p[2]) << 8 | p[3];
}

// The family and components an ICC header declares (its data colour space at
// byte 16); false for anything shorter than a header or of another space.
bool iccFamily(const KIVUInt8* data, KIVUInt32 size, KIVInt32& family, KIVInt32& components) {
    constexpr KIVUInt32 kHeaderSize = 128;
    if (data == nullptr || size < kHeaderSize || bigEndian32(data) > size) return false;
    const struct {
        const char* space;
        KIVInt32 family, components;
    } kSpaces[] = {{"RGB ", kROVFamilyRGB, 3},
                   {"GRAY", kROVFamilyGray, 1},
                   {"CMYK", kROVFamilyCMYK, 4},
                   {"Lab ", kROVFamilyLab, 3}};
    for (const auto& s : kSpaces)
        if (std::memcmp(data + 16, s.space, 4) == 0) {
            family = s.family;
            components = s.components;
            return true;
        }
    return false;
}

KIVErr KIV_CALL newRGBProfile(KIVContainer* out) {
    if (out == nullptr) return hostError(HostErrorCode::InvalidArgument, "ROVNewColorProfileRGBProcV7");
    *out = wrap(srgb());
    return nullptr;
}

KIVErr KIV_CALL newICCProfile(KIVContainer* out, const void* data, KIVUInt32 size, KIVUInt8, KIVInt32) {
    static const char* procedure = "ROVNewColorProfileICCProfileProcV7";
    if (out) *out = nullptr;
    ColorProfile profile;
    const auto* bytes = static_cast<const KIVUInt8*>(data);
    if (out == nullptr || !iccFamily(bytes, size, profile.family, profile.components))
        return hostError(HostErrorCode::InvalidArgument, procedure);
    profile.icc.assign(bytes, bytes + bigEndian32(bytes));
    *out = wrap(std::move(profile));
    return nullptr;
}

template <typename Answer>
KIVErr query(KIVContainer container, const char* procedure, bool hasOut, Answer answer) {
    return queryInstance<ColorProfile>(container, kSignature, procedure, hasOut, answer);
}

KIVErr KIV_CALL getFamily(KIVContainer profile, KIVInt32* family) {
    return query(profile, "ROVColorProfileGetFamilyProc", family,
                 [&](const ColorProfile& p) { *family = p.family; });
}

KIVErr KIV_CALL getNumComponents(KIVContainer profile, KIVInt32* count) {
    return query(profile, "ROVColorProfileGetNumComponentsProc", count,
                 [&](const ColorProfile& p) { *count = p.components; });
}

// Borrowed bytes.
KIVErr KIV_CALL getICCProfileData(KIVContainer profile, const void** data, KIVUInt32* size) {
    return query(profile, "ROVColorProfileGetICCProfileDataProc", data && size, [&](const ColorProfile& p) {
        *data = p.icc.empty() ? nullptr : p.icc.data();
        *size = KIVUInt32(p.icc.size());
    });
}

// The colour engine. A profile handle is the engine's own sRGB profile.
KIVInt32 KIV_CALL engineCount() { return 0; }

const void* KIV_CALL mainMonitorProfile() { return &srgb(); }

const void* KIV_CALL profileFromDescription(const char* description) {
    if (description == nullptr) return nullptr;
    return std::strncmp(description, "sRGB", 4) == 0 ? &srgb() : nullptr;
}

const ColorProfile* engineProfile(const void* handle) { return handle == &srgb() ? &srgb() : nullptr; }

// 0 and the profile for the code 'sRGB'; 1 and none for any other code.
KIVInt32 KIV_CALL profileFromCode(KIVUInt32 code, const void** profile) {
    constexpr KIVUInt32 kSRGBCode = 0x73524742;  // 'sRGB'
    if (profile == nullptr) return 1;
    *profile = code == kSRGBCode ? &srgb() : nullptr;
    return *profile ? 0 : 1;
}

KIVUInt32 KIV_CALL profileSize(const void* handle) {
    const ColorProfile* profile = engineProfile(handle);
    return profile ? KIVUInt32(profile->icc.size()) : 0;
}

// 0 when the whole profile fitted and was copied, else 1 and nothing copied.
KIVInt32 KIV_CALL profileData(const void* handle, void* out, KIVUInt32 size) {
    const ColorProfile* profile = engineProfile(handle);
    if (profile == nullptr || out == nullptr || size < profile->icc.size()) return 1;
    std::memcpy(out, profile->icc.data(), profile->icc.size());
    return 0;
}

// The engine's profiles live as long as the process.
void KIV_CALL referenceProfile(const void*) {}

KIVInt32 KIV_CALL profileColorSpace(const void* handle) {
    // The ICC signature of the profile's space.
    return engineProfile(handle) ? KIVInt32(0x52474220) : 0;  // 'RGB '
}

// Copies the description (always terminated); answers its full length, 0 for no profile.
KIVInt32 KIV_CALL profileDescription(const void* handle, char* out, KIVInt32 capacity) {
    const ColorProfile* profile = engineProfile(handle);
    if (profile == nullptr) return 0;
    const std::string& text = profile->description;
    if (out && capacity > 0) {
        const size_t copied = std::min(text.size(), size_t(capacity - 1));
        std::memcpy(out, text.data(), copied);
        out[copied] = '\0';
    }
    return KIVInt32(text.size());
}

}  // namespace

void registerColorProfileInterfaces() {
    registerHostInterface<ROVNewColorProfileList>(
        "ROVNewColorProfileInterface",
        {
            {"NewRGBProfile", "ROVNewColorProfileRGBProcV7", &newRGBProfile},
            {"NewICCProfileV2", "ROVNewColorProfileICCProfileProcV7", &newICCProfile},
        });
    registerHostInterface<ROVColorProfileList>(
        "ROVColorProfileInterface",
        {
            {"GetColorSpaceFamily", "ROVColorProfileGetFamilyProc", &getFamily},
            {"GetNumComponents", "ROVColorProfileGetNumComponentsProc", &getNumComponents},
            {"GetICCProfileData", "ROVColorProfileGetICCProfileDataProc", &getICCProfileData},
        });
    registerHostInterface<WURList>(
        "WURInterface2",
        {
            {"ProfileFromDescription", "WUR_ProfileFromDescriptionProc2", &profileFromDescription},
            {"ProfileFromCode", "WUR_ProfileFromCodeProc2", &profileFromCode},
            {"EngineCount", "WUR_EngineCountProc2", &engineCount},
            {"MonitorProfile", "WUR_MonitorProfileProc2", &mainMonitorProfile},
            {"MainMonitorProfile", "WUR_MainMonitorProfileProc2", &mainMonitorProfile},
            {"ReferenceProfile", "WUR_ReferenceProfileProc2", &referenceProfile},
            {"UnReferenceProfile", "WUR_UnReferenceProfileProc2", &referenceProfile},
            {"ProfileSize", "WUR_ProfileSizeProc2", &profileSize},
            {"ProfileData", "WUR_ProfileDataProc2", &profileData},
            {"ProfileColorSpace", "WUR_ProfileColorSpaceProc2", &profileColorSpace},
            {"ProfileDescription", "WUR_ProfileDescriptionProc2", &profileDescription},
        });
}

const ColorProfile* colorProfileOf(KIVContainer container, const char* procedure) {
    return static_cast<const ColorProfile*>(hostInstance(container, kSignature, procedure));
}

}  // namespace kivhost
