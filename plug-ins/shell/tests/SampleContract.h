#pragma once

// What the sample plug-ins offer, for the tests that load them.
#include "lintel/ITSUnknown.h"

#include <cstdint>

namespace sample {

inline constexpr PluginID kSamplePlugin{0xFE0001};
inline constexpr PluginID kDependentPlugin{0xFE0101};

inline constexpr TSIID kProbeIID{0xFE0001};
inline constexpr TSIID kSecondProbeIID{0xFE0002};
inline constexpr TSIID kUtilityProbeIID{0xFE0003};
inline constexpr TSIID kPendingIID{0xFE0005};  // served by a stub on the child class
inline constexpr TSIID kDependentProbeIID{0xFE0101};

inline constexpr ImplementationID kCounterImpl{0xFE0002};  // persistent
inline constexpr ImplementationID kMarkerImpl{0xFE0003};
inline constexpr ImplementationID kIntDataAlias{0xFE0004};  // the host's integer data
inline constexpr ImplementationID kPendingStub{0xFE0005};   // generated, does nothing
inline constexpr ImplementationID kDependentImpl{0xFE0102};

inline constexpr ClassID kParentBoss{0xFE0010};
inline constexpr ClassID kChildBoss{0xFE0011};      // parent kParentBoss
inline constexpr ClassID kDependentBoss{0xFE0110};  // parent kParentBoss, of the other plug-in

// Which implementation answers.
enum class ProbeKind : std::int32_t { Counter = 1, Marker = 2, Dependent = 3 };

class ISampleProbe : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kProbeIID;
    virtual ProbeKind Kind() const = 0;
    virtual std::int32_t Bump() = 0;       // answers the new count
    virtual const void* Self() const = 0;  // the implementation object's address

protected:
    ~ISampleProbe() = default;
};

// Extra exports of the sample plug-in, for tests: implementation objects alive,
// and destroyed so far.
using SampleCountProc = std::int32_t (*)();
inline constexpr const char* kLiveObjectsExport = "SampleLiveObjects";
inline constexpr const char* kDestroyedObjectsExport = "SampleDestroyedObjects";
// 1 when the plug-in's operator new answered a Mortar block.
inline constexpr const char* kNewIsMortarExport = "SampleNewIsMortar";

// The sample plug-in misbehaves on request, read from this environment variable at
// each call: "start-fails", "start-throws", "wrong-file", "wrong-id",
// "register-throws", "shutdown-throws".
inline constexpr const wchar_t* kBehaviourVariable = L"SAMPLE_SHELL_BEHAVIOUR";

}  // namespace sample
