// The Java Native Interface as our code meets it: the types and the function
// table of a JNIEnv, declared from the published JNI documents. Only the slots our
// code calls are named; every other slot keeps its place, so each named one
// sits at the index a real VM serves it from.
#pragma once

#include <cstddef>
#include <cstdint>

#define JNICALL __stdcall

using jint = std::int32_t;
using jlong = std::int64_t;
using jbyte = std::int8_t;
using jboolean = std::uint8_t;
using jchar = std::uint16_t;
using jshort = std::int16_t;
using jfloat = float;
using jdouble = double;
using jsize = jint;

inline constexpr jboolean JNI_FALSE = 0;
inline constexpr jboolean JNI_TRUE = 1;

class _jobject {};
class _jclass : public _jobject {};
class _jthrowable : public _jobject {};
class _jstring : public _jobject {};
using jobject = _jobject*;
using jclass = _jclass*;
using jthrowable = _jthrowable*;
using jstring = _jstring*;

struct _jfieldID;
struct _jmethodID;
using jfieldID = _jfieldID*;
using jmethodID = _jmethodID*;

struct JNINativeInterface_;
struct JNIEnv_ {
    const JNINativeInterface_* functions;
};
using JNIEnv = JNIEnv_;

// One native method for RegisterNatives: its name, its type descriptor and its code.
struct JNINativeMethod {
    const char* name;
    const char* signature;
    void* fnPtr;
};

// Variadic calls cannot be __stdcall; a real VM's table serves them with the
// C convention.
struct JNINativeInterface_ {
    void* reserved0;
    void* reserved1;
    void* reserved2;
    void* reserved3;
    jint(JNICALL* GetVersion)(JNIEnv* env);                                   // 4
    void* DefineClass;                                                        // 5
    jclass(JNICALL* FindClass)(JNIEnv* env, const char* name);                // 6
    void* slots7to12[6];                                                      // reflection, superclass
    jint(JNICALL* Throw)(JNIEnv* env, jthrowable thrown);                     // 13
    jint(JNICALL* ThrowNew)(JNIEnv* env, jclass clazz, const char* message);  // 14
    jthrowable(JNICALL* ExceptionOccurred)(JNIEnv* env);                      // 15
    void(JNICALL* ExceptionDescribe)(JNIEnv* env);                            // 16
    void(JNICALL* ExceptionClear)(JNIEnv* env);                               // 17
    void* slots18to22[5];                                                     // FatalError to DeleteGlobalRef
    void(JNICALL* DeleteLocalRef)(JNIEnv* env, jobject object);               // 23
    void* slots24to30[7];                                                     // IsSameObject to NewObjectA
    jclass(JNICALL* GetObjectClass)(JNIEnv* env, jobject object);             // 31
    void* IsInstanceOf;                                                       // 32
    jmethodID(JNICALL* GetMethodID)(JNIEnv* env, jclass clazz, const char* name,
                                    const char* signature);                           // 33
    jobject (*CallObjectMethod)(JNIEnv* env, jobject object, jmethodID method, ...);  // 34
    void* slots35to48[14];  // the V and A forms, boolean to short
    jint (*CallIntMethod)(JNIEnv* env, jobject object, jmethodID method, ...);  // 49
    void* slots50to93[44];                                                      // to the non-virtual calls
    jfieldID(JNICALL* GetFieldID)(JNIEnv* env, jclass clazz, const char* name, const char* signature);  // 94
    void* slots95to100[6];                                                      // object to int fields
    jlong(JNICALL* GetLongField)(JNIEnv* env, jobject object, jfieldID field);  // 101
    void* slots102to167[66];                                                    // to NewStringUTF
    jsize(JNICALL* GetStringUTFLength)(JNIEnv* env, jstring text);              // 168
    const char*(JNICALL* GetStringUTFChars)(JNIEnv* env, jstring text, jboolean* isCopy);  // 169
    void(JNICALL* ReleaseStringUTFChars)(JNIEnv* env, jstring text, const char* chars);    // 170
    void* slots171to227[57];                         // arrays, natives, monitors
    jboolean(JNICALL* ExceptionCheck)(JNIEnv* env);  // 228
    void* slots229to232[4];                          // direct buffers, reference type
};

static_assert(offsetof(JNINativeInterface_, GetVersion) == 4 * sizeof(void*));
static_assert(offsetof(JNINativeInterface_, FindClass) == 6 * sizeof(void*));
static_assert(offsetof(JNINativeInterface_, ThrowNew) == 14 * sizeof(void*));
static_assert(offsetof(JNINativeInterface_, ExceptionOccurred) == 15 * sizeof(void*));
static_assert(offsetof(JNINativeInterface_, DeleteLocalRef) == 23 * sizeof(void*));
static_assert(offsetof(JNINativeInterface_, GetObjectClass) == 31 * sizeof(void*));
static_assert(offsetof(JNINativeInterface_, GetMethodID) == 33 * sizeof(void*));
static_assert(offsetof(JNINativeInterface_, CallObjectMethod) == 34 * sizeof(void*));
static_assert(offsetof(JNINativeInterface_, CallIntMethod) == 49 * sizeof(void*));
static_assert(offsetof(JNINativeInterface_, GetFieldID) == 94 * sizeof(void*));
static_assert(offsetof(JNINativeInterface_, GetLongField) == 101 * sizeof(void*));
static_assert(offsetof(JNINativeInterface_, GetStringUTFLength) == 168 * sizeof(void*));
static_assert(offsetof(JNINativeInterface_, GetStringUTFChars) == 169 * sizeof(void*));
static_assert(offsetof(JNINativeInterface_, ReleaseStringUTFChars) == 170 * sizeof(void*));
static_assert(offsetof(JNINativeInterface_, ExceptionCheck) == 228 * sizeof(void*));
static_assert(sizeof(JNINativeInterface_) == 233 * sizeof(void*));
