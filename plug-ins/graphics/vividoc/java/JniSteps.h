#pragma once

#include "jni/jni_types.h"

#include <string>

namespace tolvo::bv::jni {

// Thrown to end a callback once a Java exception is pending; caught only at
// the callback's own entry, so the peer's own exceptions pass.
struct CallbackEnded {};

// The callbacks' JNI calls under one failure rule: a pending Java exception
// ends the callback as it is; a null answer without one throws a Java
// exception with the step's message first.
class JniSteps {
public:
    explicit JniSteps(JNIEnv* env) : env_(env) {}

    // After a call whose null (zero) answer is a failure.
    template <class T>
    T answer(T value, const char* message, const char* exceptionClass = nullptr) {
        endIfPending();
        if (!value) fail(message, exceptionClass);
        return value;
    }
    // After a call whose every answer is valid.
    void endIfPending();
    // Throws a Java exception of the class (RuntimeException when none is
    // given or it cannot be found) and ends the callback.
    [[noreturn]] void fail(const char* message, const char* exceptionClass = nullptr);

    // The native peer in the object's long field "fPeer".
    void* peer(jobject self);
    // A Java string's UTF-8 bytes; null and empty strings give "".
    std::string text(jstring javaText);

    JNIEnv* env() const { return env_; }
    const JNINativeInterface_& jni() const { return *env_->functions; }

private:
    JNIEnv* env_;
};

// Runs a callback's body; it ends normally whatever step failed.
template <class Body>
void runCallback(JNIEnv* env, Body&& body) {
    JniSteps steps(env);
    try {
        body(steps);
    } catch (const CallbackEnded&) {}
}

}  // namespace tolvo::bv::jni
