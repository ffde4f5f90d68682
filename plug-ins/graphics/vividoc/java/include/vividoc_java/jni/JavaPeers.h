// The native peers of the Java objects that report a Java-side task's log and
// progress. The Java side creates them, keeps their address in its long field
// "fPeer" and owns their lifetime; the callbacks only find and call them.
#pragma once

#include "jni/jni_types.h"

#include <string>

namespace tolvo::bv::jni {

// One log message as read from the Java message object.
struct LoggerMessage {
    std::string text;
    std::string level = "error";
    std::string path;
    jint line = -1;
    jint column = -1;
};

class LoggerPeer {
public:
    // The Java side's end of the peer.
    virtual void Release() = 0;
    virtual void Log(const LoggerMessage& message, jint kind, const std::string& text) = 0;

protected:
    ~LoggerPeer() = default;
};

class ProgressPeer {
public:
    virtual void Release() = 0;
    virtual void Start() = 0;
    virtual void PercentDone(jint percent) = 0;
    virtual void End() = 0;

protected:
    ~ProgressPeer() = default;
};

}  // namespace tolvo::bv::jni
