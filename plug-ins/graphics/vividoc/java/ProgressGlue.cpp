/*
 * Passes the Java progress object's start, percentage and end calls on to its native peer. Each
 * callback wraps one peer method in a lambda, and forwardToPeer looks the peer up afresh and runs
 * the lambda inside runCallback.
 */
#include "vividoc_java/jni/ProgressGlue.h"

#include "JniSteps.h"
#include "vividoc_java/jni/JavaSignatures.h"

namespace tolvo::bv::jni {
namespace {

// The lambda runs only after the peer lookup has succeeded; a zero or out-of-range address ends
// the callback with a Java exception pending.
template <class Call>
void forwardToPeer(JNIEnv* env, jobject self, Call&& call) {
    runCallback(env, [&](JniSteps& steps) { call(*static_cast<ProgressPeer*>(steps.peer(self))); });
}

}  // namespace

void JNICALL ProgressGlue::Start_Callback(JNIEnv* env, jobject self) {
    forwardToPeer(env, self, [](ProgressPeer& peer) { peer.Start(); });
}

void JNICALL ProgressGlue::PercentDone_Callback(JNIEnv* env, jobject self, jint percent) {
    forwardToPeer(env, self, [percent](ProgressPeer& peer) { peer.PercentDone(percent); });
}

void JNICALL ProgressGlue::End_Callback(JNIEnv* env, jobject self) {
    forwardToPeer(env, self, [](ProgressPeer& peer) { peer.End(); });
}

// Each row's descriptor must match its function's parameters after env and self, such as (I)V for
// the jint percent.
const JNINativeMethod ProgressGlue::kNatives[3] = {
    {"Start_Callback", kStartCallbackSignature, reinterpret_cast<void*>(&ProgressGlue::Start_Callback)},
    {"PercentDone_Callback", kPercentDoneCallbackSignature,
     reinterpret_cast<void*>(&ProgressGlue::PercentDone_Callback)},
    {"End_Callback", kEndCallbackSignature, reinterpret_cast<void*>(&ProgressGlue::End_Callback)},
};

}  // namespace tolvo::bv::jni
