#pragma once

// Every numeric host ID our plug-ins use, named by role, and the stand-in's own
// choices. Each kind of ID is a number space of its own: 0x20509 can be an
// interface and an error code at once, and no wrapper turns one into another.
#include <cstdint>

// The host's 16-bit yes/no value: 1 yes, 0 no.
using bool16 = std::int16_t;
inline constexpr bool16 kTrue = 1;
inline constexpr bool16 kFalse = 0;

// A 32-bit ID of one number space. It passes through calls exactly like the
// 32-bit value it holds.
template <class Space>
class IDType {
public:
    constexpr IDType() = default;
    constexpr explicit IDType(std::uint32_t value) : value_(value) {}
    constexpr std::uint32_t Get() const { return value_; }
    friend constexpr bool operator==(IDType, IDType) = default;
    friend constexpr auto operator<=>(IDType, IDType) = default;

private:
    std::uint32_t value_ = 0;
};

struct ClassIDSpace;
struct InterfaceIDSpace;
struct ImplementationIDSpace;
struct PluginIDSpace;
struct ServiceIDSpace;
struct MessageIDSpace;
struct ErrorCodeSpace;
struct ScriptIDSpace;
struct UIDSpace;

using ClassID = IDType<ClassIDSpace>;
using TSIID = IDType<InterfaceIDSpace>;
using ImplementationID = IDType<ImplementationIDSpace>;
using PluginID = IDType<PluginIDSpace>;
using ServiceID = IDType<ServiceIDSpace>;
using MessageID = IDType<MessageIDSpace>;
using ErrorCode = IDType<ErrorCodeSpace>;
using ScriptID = IDType<ScriptIDSpace>;
using UID = IDType<UIDSpace>;  // an object in its database

// Sentinels.
inline constexpr PluginID kInvalidPlugin{0};
inline constexpr ClassID kInvalidClass{0};
inline constexpr ImplementationID kInvalidImpl{0};
inline constexpr ScriptID kInvalidScriptID{0};
inline constexpr UID kInvalidUID{0};

// Host classes.
inline constexpr ClassID kSessionBoss{0x101};
inline constexpr ClassID kUtilsBoss{0x1C9};
inline constexpr ClassID kSpreadBoss{0x501};
inline constexpr ClassID kSessionWorkspaceBoss{0x2201};

// Host interfaces.
inline constexpr TSIID kImplementationRegistryIID{0x104};
inline constexpr TSIID kBossIID{0x132};  // any implementation answers its boss
inline constexpr TSIID kFileStreamIID{0x13D};
inline constexpr TSIID kStreamIID{0x141};
inline constexpr TSIID kErrorStringServiceIID{0x14B};
inline constexpr TSIID kSubjectIID{0x119};
inline constexpr TSIID kServiceRegistryIID{0x120};
inline constexpr TSIID kServiceProviderIID{0x124};
inline constexpr TSIID kStartupShutdownIID{0x149};
inline constexpr TSIID kCommandIID{0x1001};

// The host's own error codes; 0 is success.
inline constexpr ErrorCode kSuccess{0};
inline constexpr ErrorCode kFailure{1};
inline constexpr ErrorCode kInvalidPageRangeError{30481};

// The stand-in's own choices, in a range no plug-in prefix reaches.
inline constexpr PluginID kHostPlugin{0xFF0001};
inline constexpr TSIID kSessionIID{0xFF0001};
inline constexpr TSIID kIntDataIID{0xFF0010};
inline constexpr ImplementationID kSessionImpl{0xFF0001};
inline constexpr ImplementationID kImplementationRegistryImpl{0xFF0002};
inline constexpr ImplementationID kIntDataImpl{0xFF0010};
// The host's other command data, each interface served by the implementation of the same number.
inline constexpr TSIID kBoolDataIID{0xFF0011};
inline constexpr TSIID kUIDDataIID{0xFF0012};
inline constexpr TSIID kUIDListDataIID{0xFF0013};
inline constexpr TSIID kStringDataIID{0xFF0014};
inline constexpr TSIID kFileDataIID{0xFF0015};
inline constexpr TSIID kUIFlagDataIID{0xFF0016};
inline constexpr ImplementationID kBoolDataImpl{0xFF0011};
inline constexpr ImplementationID kUIDDataImpl{0xFF0012};
inline constexpr ImplementationID kUIDListDataImpl{0xFF0013};
inline constexpr ImplementationID kStringDataImpl{0xFF0014};
inline constexpr ImplementationID kFileDataImpl{0xFF0015};
inline constexpr ImplementationID kUIFlagDataImpl{0xFF0016};

// Services: what a provider boss offers, and the host's providers that say so.
inline constexpr ServiceID kErrorStringService{0x14B};
inline constexpr ServiceID kStartupShutdownService{0x149};
inline constexpr ImplementationID kErrorStringProviderImpl{0x189};
inline constexpr ImplementationID kStartupShutdownProviderImpl{0xFF0040};
inline constexpr ImplementationID kServiceRegistryImpl{0xFF0041};
// The host's own block in the workspace file: the alerts the user silenced.
inline constexpr ImplementationID kAlertChoicesImpl{0xFF0050};
inline constexpr UID kRootUID{1};
inline constexpr ClassID kFileStreamBoss{0xFF0020};
inline constexpr ClassID kMemoryStreamBoss{0xFF0021};
inline constexpr ImplementationID kStreamImpl{0xFF0020};
inline constexpr ImplementationID kFileStreamImpl{0xFF0021};
inline constexpr TSIID kObserverIID{0xFF0030};
inline constexpr ImplementationID kSubjectImpl{0xFF0030};
// What observers hear when undo, redo or a rollback restores an object's data;
// the protocol is the interface of the restored implementation.
inline constexpr MessageID kRestoreMessage{0xFF0001};
