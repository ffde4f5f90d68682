/*
 * Turns failed JNI calls into one C++ exception that unwinds the callback while the Java exception
 * stays pending for the VM. endIfPending checks after a call, fail raises a Java exception first
 * when there is none, and peer and text build on both. The checks come straight after the calls
 * that can fail, because JNI restricts which functions may run with an exception pending.
 */
#include "JniSteps.h"

#include "vividoc_java/jni/JavaSignatures.h"

#include <cstdint>

namespace tolvo::bv::jni {

void JniSteps::endIfPending() {
    jthrowable pending = jni().ExceptionOccurred(env_);
    if (pending == nullptr) return;
    // ExceptionOccurred hands out a local reference; freeing it leaves the exception itself
    // pending.
    jni().DeleteLocalRef(env_, pending);
    throw CallbackEnded{};
}

void JniSteps::fail(const char* message, const char* exceptionClass) {
    jclass thrown = jni().FindClass(env_, exceptionClass ? exceptionClass : "java/lang/RuntimeException");
    if (thrown == nullptr && exceptionClass != nullptr) {
        // The named class is missing: its lookup left an exception pending, which then stands.
        if (jni().ExceptionCheck(env_)) throw CallbackEnded{};
        thrown = jni().FindClass(env_, "java/lang/RuntimeException");
    }
    if (thrown != nullptr) {
        jni().ThrowNew(env_, thrown, message);
        jni().DeleteLocalRef(env_, thrown);
    }
    // Reached even if no class was found, so no caller runs on after fail.
    throw CallbackEnded{};
}

void* JniSteps::peer(jobject self) {
    jclass clazz = answer(jni().GetObjectClass(env_, self), "Failed to get peer object class");
    jfieldID field = answer(jni().GetFieldID(env_, clazz, kPeerField, kPeerFieldSignature),
                            "Failed to resolve logger peer field");
    const jlong value = jni().GetLongField(env_, self, field);
    endIfPending();
    jni().DeleteLocalRef(env_, clazz);
    if (value == 0) fail("Null peer value", "java/lang/NullPointerException");
    // A peer is an address of this 32-bit process: anything above it is no peer.
    if ((static_cast<std::uint64_t>(value) >> 32) != 0)
        fail("Invalid peer value", "java/lang/IllegalArgumentException");
    // A value of 0x100000000 shifts to 1 and is rejected above; so is -1, whose unsigned upper
    // half is all ones.
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(static_cast<std::uint32_t>(value)));
}

std::string JniSteps::text(jstring javaText) {
    if (javaText == nullptr) return {};
    const jsize length = jni().GetStringUTFLength(env_, javaText);
    endIfPending();
    if (length <= 0) return {};
    const char* chars =
        answer(jni().GetStringUTFChars(env_, javaText, nullptr), "Failed to get string UTF chars");
    // The length is in bytes, and the copy must be made before the characters are released.
    std::string copy(chars, static_cast<std::size_t>(length));
    jni().ReleaseStringUTFChars(env_, javaText, chars);
    endIfPending();
    return copy;
}

}  // namespace tolvo::bv::jni
