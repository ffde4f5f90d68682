/*
 * Carries one Java log call to its native peer. Log_Callback reads the message object through its
 * getters, finds the peer, converts the extra text and only then calls Log, all inside
 * runCallback. A failed step throws CallbackEnded past the remaining ones, so the peer gets a
 * complete message or no call.
 */
#include "vividoc_java/jni/LoggerGlue.h"

#include "JniSteps.h"
#include "vividoc_java/jni/JavaSignatures.h"

namespace tolvo::bv::jni {
namespace {

// The message object's texts and position, read before the peer is looked
// up: a bad message fails the call even when the peer is good.
LoggerMessage readMessage(JniSteps& steps, jobject messageObject) {
    const auto& jni = steps.jni();
    JNIEnv* env = steps.env();
    // Methods are looked up on the object's own class, so the message may be of any Java class
    // that has these five methods.
    jclass clazz = steps.answer(jni.GetObjectClass(env, messageObject), "Failed to get message class");
    const auto method = [&](const char* name, const char* signature) {
        return steps.answer(jni.GetMethodID(env, clazz, name, signature), "Failed to resolve message method");
    };
    const auto callText = [&](const char* name) {
        jmethodID id = method(name, kStringMethodSignature);
        auto result = static_cast<jstring>(jni.CallObjectMethod(env, messageObject, id));
        // A null string is a valid answer here and becomes empty text, so only a pending exception
        // is checked for.
        steps.endIfPending();
        std::string text = steps.text(result);
        if (result) jni.DeleteLocalRef(env, result);
        return text;
    };
    const auto callInt = [&](const char* name) {
        jmethodID id = method(name, kIntMethodSignature);
        const jint value = jni.CallIntMethod(env, messageObject, id);
        steps.endIfPending();
        return value;
    };
    LoggerMessage message;
    message.text = callText("toString");
    // Replaces the default level "error", even with an empty text when getLevel returns null.
    message.level = callText("getLevel");
    message.path = callText("getPath");
    message.line = callInt("getLine");
    message.column = callInt("getColumn");
    jni.DeleteLocalRef(env, clazz);
    return message;
}

}  // namespace

void JNICALL LoggerGlue::Log_Callback(JNIEnv* env, jobject self, jobject message, jint kind, jstring text) {
    runCallback(env, [&](JniSteps& steps) {
        const LoggerMessage read = readMessage(steps, message);
        auto* peer = static_cast<LoggerPeer*>(steps.peer(self));
        // Converted before Log is called, so that a failure here still keeps the peer from being
        // called.
        const std::string converted = steps.text(text);
        peer->Log(read, kind, converted);
    });
}

const JNINativeMethod LoggerGlue::kNatives[1] = {
    {"Log_Callback", kLogCallbackSignature, reinterpret_cast<void*>(&LoggerGlue::Log_Callback)},
};

}  // namespace tolvo::bv::jni
