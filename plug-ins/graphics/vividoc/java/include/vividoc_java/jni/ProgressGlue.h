#pragma once

#include "vividoc_java/jni/JavaPeers.h"

namespace tolvo::bv::jni {

// The native methods of the Java progress object, forwarded to its peer under
// the logger's failure rules.
class ProgressGlue {
public:
    static void JNICALL Start_Callback(JNIEnv* env, jobject self);
    static void JNICALL PercentDone_Callback(JNIEnv* env, jobject self, jint percent);
    static void JNICALL End_Callback(JNIEnv* env, jobject self);

    static const JNINativeMethod kNatives[3];
};

}  // namespace tolvo::bv::jni
