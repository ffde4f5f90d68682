/*
 * Appends a stack-based script that opens a connection, makes a stream on it, attaches the stream
 * to the video instance and plays the address. The texts are added as constants first, and the
 * code then refers to them by number.
 */
#include "PlayMovieScript.h"

#include "swf/SwfScript.h"

namespace vantry {
namespace {

// Each value is the position of its text in the list AddPlayMovieScript adds, so the two must keep
// the same order: kConnect is 2, the third text.
enum Constant : uint32_t {
    kNc,
    kNetConnection,
    kConnect,
    kNs,
    kNetStream,
    kSetBufferTime,
    kVideoInstance,
    kAttachVideo,
    kAddress,
    kPlay,
};

// Calls a method of the object in the variable with the arguments pushed before, then drops
// its result.
void callMethod(swf::SwfScript& script, Constant object, Constant method) {
    // The caller has already pushed the arguments and then their count; the object and the method
    // name must come on top of those.
    script.PushConstant(object);
    script.AddGetVariable();
    script.PushConstant(method);
    script.AddCallMethod();
    script.AddPop();
}

}  // namespace

void AddPlayMovieScript(swf::SwfScript& script, std::string_view videoInstance, std::string_view address) {
    for (std::string_view text : {std::string_view("nc"), std::string_view("NetConnection"),
                                  std::string_view("connect"), std::string_view("ns"),
                                  std::string_view("NetStream"), std::string_view("setBufferTime"),
                                  videoInstance, std::string_view("attachVideo"), address,
                                  std::string_view("play")})
        script.AddConstant(text);

    // nc = new NetConnection();
    script.PushConstant(kNc);
    // The count of constructor arguments, here none.
    script.PushDouble(0.0);
    script.PushConstant(kNetConnection);
    script.AddNewObject();
    script.AddDefineLocal();
    // nc.connect(null);
    script.PushNull();
    script.PushInteger(1);
    callMethod(script, kNc, kConnect);
    // ns = new NetStream(nc);
    script.PushConstant(kNs);
    // The name ns waits below on the stack for AddDefineLocal, while the value of nc becomes the
    // constructor's one argument.
    script.PushConstant(kNc);
    script.AddGetVariable();
    script.PushInteger(1);
    script.PushConstant(kNetStream);
    script.AddNewObject();
    script.AddDefineLocal();
    // ns.setBufferTime(2);
    script.PushInteger(2);
    // The 2 before is the argument; this 1 is the argument count.
    script.PushInteger(1);
    callMethod(script, kNs, kSetBufferTime);
    // <video instance>.attachVideo(ns);
    script.PushConstant(kNs);
    script.AddGetVariable();
    script.PushInteger(1);
    callMethod(script, kVideoInstance, kAttachVideo);
    // ns.play(<address>);
    script.PushConstant(kAddress);
    script.PushInteger(1);
    callMethod(script, kNs, kPlay);
}

}  // namespace vantry
