// The Java callbacks against the stand-in VM: messages and progress reach the
// peer; every failure leaves a Java exception pending, returns normally and
// calls no peer; the callbacks break no JNI rule on the way.
#include "harness/HostSession.h"
#include "jvm/FakeJavaVM.h"
#include "vividoc_java/jni/LoggerGlue.h"
#include "vividoc_java/jni/ProgressGlue.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

using jvm::FakeJavaVM;
using tolvo::bv::jni::LoggerGlue;
using tolvo::bv::jni::LoggerMessage;
using tolvo::bv::jni::LoggerPeer;
using tolvo::bv::jni::ProgressGlue;
using tolvo::bv::jni::ProgressPeer;

// Runs the four native callbacks against a fake VM and compares what reached the peer with what
// the VM saw. The peer writes every call into one stream, so order and arguments are checked as a
// single string. JavaSide sets up valid Java objects whose fPeer fields hold the peer's address; a
// test spoils one part of it, makes the call, and reads the pending exception, the peer's calls
// and the broken rules. The callback table is shared, and the last test also uses it to count the
// steps it then makes fail.
class RecordingPeer final : public LoggerPeer, public ProgressPeer {
public:
    void Release() override { calls << "release;"; }
    // The brackets make an empty text visible as [] in the expected strings.
    void Log(const LoggerMessage& message, jint kind, const std::string& text) override {
        calls << "log [" << message.text << "] [" << message.level << "] [" << message.path << "] "
              << message.line << ":" << message.column << " kind " << kind << " [" << text << "];";
    }
    void Start() override { calls << "start;"; }
    void PercentDone(jint percent) override { calls << "percent " << percent << ";"; }
    void End() override { calls << "end;"; }

    std::ostringstream calls;
};

// The detour through uintptr_t widens without a sign: a 32-bit address such as 0x80001000 keeps an
// upper half of zeros.
jlong peerValue(void* peer) { return static_cast<jlong>(reinterpret_cast<std::uintptr_t>(peer)); }

// A VM with the logger, its message and the progress object, all valid.
struct JavaSide {
    // Only the address of the peer is stored in the Java objects, so the peer must outlive this
    // object; the tests declare it first.
    explicit JavaSide(RecordingPeer& peer) {
        jclass logger = vm.DefineClass("tolvo/bv/jni/LoggerGlue");
        vm.AddField(logger, "fPeer", "J");
        jclass progress = vm.DefineClass("tolvo/bv/jni/ProgressGlue");
        vm.AddField(progress, "fPeer", "J");
        messageClass = vm.DefineClass("tolvo/bv/jni/LogMessage");
        // Names and descriptors both count, as a JNI lookup matches on the pair.
        for (const char* name : {"toString", "getLevel", "getPath"})
            vm.AddMethod(messageClass, name, "()Ljava/lang/String;");
        for (const char* name : {"getLine", "getColumn"}) vm.AddMethod(messageClass, name, "()I");
        loggerObject = vm.NewObject(logger);
        progressObject = vm.NewObject(progress);
        // The peer has two base classes at different addresses, and a void pointer forgets which
        // one it came from. Each field must therefore get the address of the base that its
        // callback uses, so the cast comes before the conversion.
        vm.SetLongField(loggerObject, "fPeer", peerValue(static_cast<LoggerPeer*>(&peer)));
        vm.SetLongField(progressObject, "fPeer", peerValue(static_cast<ProgressPeer*>(&peer)));
        message = vm.NewObject(messageClass);
        vm.SetStringAnswer(message, "toString", "Undefined variable");
        vm.SetStringAnswer(message, "getLevel", "warning");
        vm.SetStringAnswer(message, "getPath", "C:/work/Page1.as");
        vm.SetIntAnswer(message, "getLine", 12);
        vm.SetIntAnswer(message, "getColumn", 7);
        text = vm.NewString("compile");
    }

    // Called after failed calls too: string characters fetched from the VM must be given back on
    // every path, also when a later step fails. Each broken rule is reported as its own failure.
    void expectCleanVM() {
        EXPECT_EQ(vm.OutstandingUTFChars(), 0);
        for (const std::string& violation : vm.Violations()) ADD_FAILURE() << violation;
    }

    FakeJavaVM vm;
    jclass messageClass;
    jobject loggerObject;
    jobject progressObject;
    jobject message;
    jstring text;
};

// The four callbacks, by their work.
const std::pair<const char*, std::function<void(JavaSide&)>> kCallbacks[] = {
    {"Log",
     [](JavaSide& java) {
         // The kind 3 and the text of JavaSide, "compile", turn up in the expected strings as
         // "kind 3 [compile]".
         LoggerGlue::Log_Callback(java.vm.env(), java.loggerObject, java.message, 3, java.text);
     }},
    {"Start", [](JavaSide& java) { ProgressGlue::Start_Callback(java.vm.env(), java.progressObject); }},
    {"PercentDone",
     [](JavaSide& java) { ProgressGlue::PercentDone_Callback(java.vm.env(), java.progressObject, 40); }},
    {"End", [](JavaSide& java) { ProgressGlue::End_Callback(java.vm.env(), java.progressObject); }},
};

TEST(JavaCallbacks, ForwardTheMessageAndTheProgressToThePeer) {
    RecordingPeer peer;
    JavaSide java(peer);
    // The table's order, Log, Start, PercentDone, End, is the order in the expected string.
    for (const auto& [name, callback] : kCallbacks) callback(java);
    // A value outside 0 to 100 reaches the peer unchanged; nothing clamps it.
    ProgressGlue::PercentDone_Callback(java.vm.env(), java.progressObject, -5);
    EXPECT_FALSE(java.vm.ExceptionPending()) << java.vm.PendingClass() << ": " << java.vm.PendingMessage();
    EXPECT_EQ(
        peer.calls.str(),
        "log [Undefined variable] [warning] [C:/work/Page1.as] 12:7 kind 3 [compile];start;percent 40;end;"
        "percent -5;");
    java.expectCleanVM();
}

// The same calls through the plug-in file's own exports, found by ordinal.
TEST(JavaCallbacks, TheExportsAtOrdinalsTwoToFiveAreTheCallbacks) {
    // The flags let Windows look for the file's own dependencies in its folder as well as in the
    // default directories.
    HMODULE module = LoadLibraryExW(harness::HostSession::plugin(L"Vividoc.dll").c_str(), nullptr,
                                    LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    ASSERT_NE(module, nullptr);
    const auto exported = [module](int ordinal) {
        // The macro puts the ordinal where a name pointer is expected; GetProcAddress reads a
        // value that fits in the low word as an ordinal.
        return reinterpret_cast<void*>(GetProcAddress(module, MAKEINTRESOURCEA(ordinal)));
    };
    using LogProc = void(JNICALL*)(JNIEnv*, jobject, jobject, jint, jstring);
    using ProgressProc = void(JNICALL*)(JNIEnv*, jobject);
    using PercentProc = void(JNICALL*)(JNIEnv*, jobject, jint);
    RecordingPeer peer;
    JavaSide java(peer);
    // The ordinals run in the alphabetical order of the callbacks, not in the order of the calls:
    // End 2, Log 3, PercentDone 4, Start 5. The null text must arrive as an empty one.
    reinterpret_cast<LogProc>(exported(3))(java.vm.env(), java.loggerObject, java.message, 1, nullptr);
    reinterpret_cast<ProgressProc>(exported(5))(java.vm.env(), java.progressObject);
    reinterpret_cast<PercentProc>(exported(4))(java.vm.env(), java.progressObject, 100);
    reinterpret_cast<ProgressProc>(exported(2))(java.vm.env(), java.progressObject);
    EXPECT_EQ(peer.calls.str(),
              "log [Undefined variable] [warning] [C:/work/Page1.as] 12:7 kind 1 [];start;percent 100;end;");
    java.expectCleanVM();
    // Unloaded last, as the calls above run code inside the module.
    FreeLibrary(module);
}

// One way to spoil a valid JavaSide, and what the Log callback must leave behind. Where an
// exception is expected, peerCalls is empty, as the peer must not have been reached.
struct EdgeCase {
    const char* what;
    std::function<void(JavaSide&)> prepare;
    const char* pendingClass;  // "" when the call succeeds
    const char* pendingMessage;
    const char* peerCalls;
};

TEST(JavaCallbacks, EdgeCasesOfPeersMessagesAndTexts) {
    // In the case above 32 bits the value is 0x100001000. Its low half, 0x1000, looks like an
    // ordinary address, so a callback that merely cut the value down would call through it instead
    // of raising.
    const EdgeCase cases[] = {
        {"fPeer is 0", [](JavaSide& java) { java.vm.SetLongField(java.loggerObject, "fPeer", 0); },
         "java/lang/NullPointerException", "Null peer value", ""},
        {"fPeer above 32 bits",
         [](JavaSide& java) { java.vm.SetLongField(java.loggerObject, "fPeer", jlong(1) << 32 | 0x1000); },
         "java/lang/IllegalArgumentException", "Invalid peer value", ""},
        {"no fPeer field",
         [](JavaSide& java) {
             java.loggerObject = java.vm.NewObject(java.vm.DefineClass("tolvo/bv/jni/Other"));
         },
         "java/lang/NoSuchFieldError", "fPeer", ""},
        {"a message without getPath",
         [](JavaSide& java) {
             // The two methods that are read first exist, so the failure comes midway, after some
             // lookups have already succeeded.
             jclass bare = java.vm.DefineClass("tolvo/bv/jni/BareMessage");
             for (const char* name : {"toString", "getLevel"})
                 java.vm.AddMethod(bare, name, "()Ljava/lang/String;");
             java.message = java.vm.NewObject(bare);
         },
         "java/lang/NoSuchMethodError", "getPath", ""},
        {"a bad message and a null peer: the message is read first",
         [](JavaSide& java) {
             // Both faults are present at once, and the pending exception shows which was met
             // first: NoSuchMethodError for toString, not NullPointerException for the peer.
             java.vm.SetLongField(java.loggerObject, "fPeer", 0);
             java.message = java.vm.NewObject(java.vm.DefineClass("tolvo/bv/jni/Other"));
         },
         "java/lang/NoSuchMethodError", "toString", ""},
        {"a null text", [](JavaSide& java) { java.text = nullptr; }, "", "",
         "log [Undefined variable] [warning] [C:/work/Page1.as] 12:7 kind 3 [];"},
        {"an empty text", [](JavaSide& java) { java.text = java.vm.NewString(""); }, "", "",
         "log [Undefined variable] [warning] [C:/work/Page1.as] 12:7 kind 3 [];"},
        {"getLevel answers null",
         [](JavaSide& java) { java.vm.SetStringAnswer(java.message, "getLevel", std::nullopt); }, "", "",
         "log [Undefined variable] [] [C:/work/Page1.as] 12:7 kind 3 [compile];"},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingPeer peer;
        JavaSide java(peer);
        c.prepare(java);
        // Entry 0 is Log, the one callback these cases are about.
        kCallbacks[0].second(java);
        EXPECT_EQ(java.vm.PendingClass(), c.pendingClass);
        EXPECT_EQ(java.vm.PendingMessage(), c.pendingMessage);
        EXPECT_EQ(peer.calls.str(), c.peerCalls);
        java.expectCleanVM();
    }
}

// What the peer itself throws is its caller's to handle.
TEST(JavaCallbacks, LeaveThePeersOwnExceptionsToTheCaller) {
    struct ThrowingPeer final : ProgressPeer {
        void Release() override {}
        void Start() override { throw std::runtime_error("peer failed"); }
        void PercentDone(jint) override {}
        void End() override {}
    } peer;
    RecordingPeer unused;
    JavaSide java(unused);
    // Replaces the recording peer's address. The cast to ProgressPeer matches what the callback
    // makes of the field.
    java.vm.SetLongField(java.progressObject, "fPeer", peerValue(static_cast<ProgressPeer*>(&peer)));
    // The C++ exception passes through the callback as it is, and is not turned into a pending
    // Java exception.
    EXPECT_THROW(ProgressGlue::Start_Callback(java.vm.env(), java.progressObject), std::runtime_error);
    EXPECT_FALSE(java.vm.ExceptionPending());
}

// Every JNI step of every callback fails once, in a shuffled order, with the
// VM's exception or (where a null answer is a failure) a bare null: each time
// an exception is pending afterwards and the peer was not called.
TEST(JavaCallbacks, AFailureAtAnyStepLeavesAnExceptionAndCallsNoPeer) {
    // One planned failure: callback is an index into the table, and step counts from 1 within that
    // callback's own JNI steps.
    struct Trial {
        int callback;
        int step;
        jvm::Failure how;
    };
    std::vector<Trial> trials;
    for (int callback = 0; callback < int(std::size(kCallbacks)); ++callback) {
        RecordingPeer peer;
        JavaSide java(peer);
        // Setting up JavaSide may already have advanced the counter, so only the difference
        // belongs to the callback.
        const int before = java.vm.StepCount();
        kCallbacks[callback].second(java);
        const int steps = java.vm.StepCount() - before;
        // Guards the test itself: with a count near zero there would be hardly any trials, and the
        // loop below would pass without checking much.
        EXPECT_GE(steps, 3) << kCallbacks[callback].first;
        // Two trials for each step, so a callback of 5 steps adds 10.
        for (int step = 1; step <= steps; ++step)
            for (const auto how : {jvm::Failure::Throws, jvm::Failure::AnswersNull})
                trials.push_back({callback, step, how});
    }
    // The fixed seed gives the same order on every run, so a failing trial can be repeated.
    std::mt19937 random(20261214);
    std::shuffle(trials.begin(), trials.end(), random);
    int bareNulls = 0;
    for (const Trial& trial : trials) {
        SCOPED_TRACE(std::string(kCallbacks[trial.callback].first) + " step " + std::to_string(trial.step) +
                     (trial.how == jvm::Failure::Throws ? " throws" : " answers null"));
        // A new peer and VM for each trial, so no exception or record is carried over from the one
        // before.
        RecordingPeer peer;
        JavaSide java(peer);
        java.vm.FailStep(trial.step, trial.how);
        kCallbacks[trial.callback].second(java);
        const bool failedStep = java.vm.ExceptionPending();
        const std::string called = peer.calls.str();
        // A bare null or zero is a valid answer of some steps (a string's length,
        // a method's result): then the call goes on, reads an empty value and succeeds.
        if (trial.how == jvm::Failure::AnswersNull && !failedStep) {
            ++bareNulls;
            EXPECT_NE(called, "");
        } else {
            EXPECT_TRUE(failedStep);
            EXPECT_EQ(called, "");
        }
        java.expectCleanVM();
    }
    // At least one bare null must pass as a valid answer, or the branch above was not tried.
    EXPECT_GT(bareNulls, 0);
    // Half of all trials answer null. With 40 trials that is 20, and a count of 20 here would mean
    // that no null was ever treated as a failure.
    EXPECT_LT(bareNulls, int(trials.size()) / 2);
}

}  // namespace
