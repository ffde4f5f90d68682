#pragma once

// A stand-in Java virtual machine for native code's tests: a JNIEnv whose
// function table serves, at a real VM's slots, the calls native
// callbacks make, over classes, objects, fields, methods and strings the test
// defines. It keeps the pending exception as a VM does, fails a chosen call on
// demand, and logs every call and every breach of the JNI rules (a call other
// than the exception and release calls while an exception is pending, an
// unknown object or ID, UTF chars never released).
#include "jni/jni_types.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace jvm {

// How an injected failure shows: with a pending exception the VM raised, or as
// a null (zero) answer alone.
enum class Failure { Throws, AnswersNull };

class FakeJavaVM {
public:
    // Knows java/lang/String and the exception classes the VM itself raises
    // (RuntimeException, NullPointerException, IllegalArgumentException,
    // NoSuchFieldError, NoSuchMethodError, NoClassDefFoundError, OutOfMemoryError).
    FakeJavaVM();
    ~FakeJavaVM();
    FakeJavaVM(const FakeJavaVM&) = delete;
    FakeJavaVM& operator=(const FakeJavaVM&) = delete;

    JNIEnv* env();

    // Classes and their members; a member is found only with its exact signature.
    jclass DefineClass(const std::string& name);
    void AddField(jclass clazz, const std::string& name, const std::string& signature);
    void AddMethod(jclass clazz, const std::string& name, const std::string& signature);

    jobject NewObject(jclass clazz);
    // A Java string, or null for no string.
    jstring NewString(const std::optional<std::string>& text);
    void SetLongField(jobject object, const std::string& name, jlong value);
    // What a method of the object answers: a string (none: null) or an int.
    void SetStringAnswer(jobject object, const std::string& method, const std::optional<std::string>& text);
    void SetIntAnswer(jobject object, const std::string& method, jint value);

    bool ExceptionPending() const;
    std::string PendingClass() const;
    std::string PendingMessage() const;
    void ClearException();

    // The n-th step call from now (1 = the next) fails. Step calls are those that
    // look something up or read something: GetObjectClass, GetFieldID,
    // GetLongField, GetMethodID, CallObjectMethod, CallIntMethod,
    // GetStringUTFLength, GetStringUTFChars, ReleaseStringUTFChars.
    void FailStep(int n, Failure how);
    int StepCount() const;

    // Every call by its JNI name, in order; breaches of the JNI rules.
    std::vector<std::string> Calls() const;
    std::vector<std::string> Violations() const;
    int OutstandingUTFChars() const;

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace jvm
