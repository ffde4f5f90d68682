// The Java names and type descriptors the callbacks rely on; the Java classes
// that declare the natives must agree with them.
#pragma once

namespace tolvo::bv::jni {

inline constexpr const char* kPeerField = "fPeer";
inline constexpr const char* kPeerFieldSignature = "J";
inline constexpr const char* kStringMethodSignature = "()Ljava/lang/String;";
inline constexpr const char* kIntMethodSignature = "()I";

inline constexpr const char* kLogCallbackSignature = "(Ljava/lang/Object;ILjava/lang/String;)V";
inline constexpr const char* kStartCallbackSignature = "()V";
inline constexpr const char* kPercentDoneCallbackSignature = "(I)V";
inline constexpr const char* kEndCallbackSignature = "()V";

}  // namespace tolvo::bv::jni
