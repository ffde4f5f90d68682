#pragma once

#include "vividoc_java/jni/JavaPeers.h"

namespace tolvo::bv::jni {

// The native method of the Java logger: hands a message object's contents and
// a text to the logger's peer. Every failure leaves a Java exception pending
// and returns normally; the peer is not called after one.
class LoggerGlue {
public:
    static void JNICALL Log_Callback(JNIEnv* env, jobject self, jobject message, jint kind, jstring text);

    // For whoever registers it with the VM: name and type descriptor.
    static const JNINativeMethod kNatives[1];
};

}  // namespace tolvo::bv::jni
