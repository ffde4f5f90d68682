/*
 * Imitates enough of a Java virtual machine for native code to run against a real JNI function
 * table without Java. A test declares classes, objects and the answers of their methods, hands the
 * env to the code under test, then reads back the calls, rule breaches and pending exception. Each
 * env function finds the shared State behind the env pointer, logs itself, and those that take
 * part in failure injection count as a step before doing their work. Handles and ids are plain
 * addresses of elements the State owns, so they are checked by comparing addresses.
 */
#include "jvm/FakeJavaVM.h"

#include <cstdarg>
#include <cstring>
#include <list>
#include <map>
#include <set>

namespace jvm {
namespace {

// A declared field or method. Its address is the jfieldID or jmethodID given out, so members live
// in a std::list, whose elements stay put when more are added.
struct Member {
    std::string name;
    std::string signature;
};

// Derives from _jclass so that its address is itself the jclass. There is no superclass link:
// lookups see only members added to this very class.
struct ClassObject : _jclass {
    std::string name;
    std::list<Member> fields;
    std::list<Member> methods;
};

// Derives from _jstring, which is a _jobject in turn, so one type serves as plain object and as
// string; a set `text` marks a string.
struct Instance : _jstring {
    ClassObject* clazz = nullptr;
    std::optional<std::string> text;  // the contents of a java/lang/String
    // Keyed by name alone, here and in the two maps below, so overloads of one name share an
    // answer.
    std::map<std::string, jlong> longFields;
    std::map<std::string, std::optional<std::string>> stringAnswers;
    std::map<std::string, jint> intAnswers;
};

// Not an Instance, so passing one to GetObjectClass is recorded as a breach.
struct Thrown : _jthrowable {
    std::string className;
    std::string message;
};

}  // namespace

// The env callers get, with the way back to the VM behind it.
struct EnvBlock {
    // Must stay the first member: stateOf casts the JNIEnv pointer callers hold to the whole
    // block.
    JNIEnv_ env;
    FakeJavaVM::State* state;
};

// Shared by the env functions and the test's own methods. The block points back at it and at its
// table, so it must not move once set up.
struct FakeJavaVM::State {
    EnvBlock block{};
    // Entries the constructor does not fill stay null; a further JNI function must be added there
    // before native code can call it.
    JNINativeInterface_ table{};
    std::list<ClassObject> classes;
    // Never shrinks while the VM lives, so an object handle stays valid even after DeleteLocalRef.
    std::list<Instance> instances;
    std::unique_ptr<Thrown> pending;
    std::vector<std::unique_ptr<Thrown>> thrownBefore;  // stay valid as long as the VM
    // Buffers given out by GetStringUTFChars and not yet released. The set owns them, so forgotten
    // ones are freed with the VM.
    std::set<std::unique_ptr<char[]>> utfChars;
    std::vector<std::string> calls;
    std::vector<std::string> violations;
    int steps = 0;
    // The absolute number of the step to fail. 0 matches none, because steps is raised to at least
    // 1 before the comparison.
    int failAt = 0;
    Failure failure = Failure::Throws;

    ClassObject* findClass(const std::string& name) {
        for (auto& clazz : classes)
            if (clazz.name == name) return &clazz;
        return nullptr;
    }
    // Compares addresses without reading through the handle, so a null or foreign one gives null
    // instead of a crash. asInstance works the same way.
    ClassObject* asClass(jobject object) {
        for (auto& clazz : classes)
            if (&clazz == object) return &clazz;
        return nullptr;
    }
    Instance* asInstance(jobject object) {
        for (auto& instance : instances)
            if (&instance == object) return &instance;
        return nullptr;
    }
    Instance* newInstance(ClassObject* clazz) {
        Instance& instance = instances.emplace_back();
        instance.clazz = clazz;
        return &instance;
    }

    // A newer exception replaces the pending one, which is kept because native code may still hold
    // its jthrowable from ExceptionOccurred.
    void raise(const std::string& className, const std::string& message) {
        if (pending) thrownBefore.push_back(std::move(pending));
        pending = std::make_unique<Thrown>();
        pending->className = className;
        pending->message = message;
    }
    void breach(const std::string& what) { violations.push_back(what); }

    // Every call is logged; one made while an exception is pending breaks the rules
    // unless it is one of the calls meant for that state.
    void enter(const char* name, bool allowedWhilePending = false) {
        calls.emplace_back(name);
        if (pending && !allowedWhilePending) breach(std::string(name) + " called with an exception pending");
    }
    // A step call: true when it is the one that fails, which has then happened.
    bool stepFails(const char* name) {
        // Releasing chars is the one step allowed while an exception is pending, since cleanup
        // after an error needs it.
        enter(name, std::strcmp(name, "ReleaseStringUTFChars") == 0);
        // With 4 steps done, FailStep(2) sets failAt to 6: step 5 passes and step 6 fails. The
        // count then moves past it, so one setting fails one call.
        if (++steps != failAt) return false;
        // In any other mode the step fails quietly: nothing becomes pending and the caller sees
        // only the null or 0.
        if (failure == Failure::Throws)
            raise("java/lang/OutOfMemoryError", std::string("injected failure of ") + name);
        return true;
    }
};

namespace {

FakeJavaVM::State& stateOf(JNIEnv* env) { return *reinterpret_cast<EnvBlock*>(env)->state; }

Member* findMember(std::list<Member>& members, const char* name, const char* signature) {
    for (auto& member : members)
        if (member.name == name && member.signature == signature) return &member;
    return nullptr;
}

// Proves by address that an id belongs to this class before it is cast to a Member and read.
bool owns(std::list<Member>& members, const void* id) {
    for (auto& member : members)
        if (&member == id) return true;
    return false;
}

jint JNICALL getVersion(JNIEnv* env) {
    stateOf(env).enter("GetVersion");
    return 0x00010008;
}

// Not a step, so FailStep neither counts it nor makes it fail. An undeclared or null name raises
// the error Java code would see.
jclass JNICALL findClass(JNIEnv* env, const char* name) {
    auto& state = stateOf(env);
    state.enter("FindClass");
    if (ClassObject* clazz = name ? state.findClass(name) : nullptr) return clazz;
    state.raise("java/lang/NoClassDefFoundError", name ? name : "");
    return nullptr;
}

jint JNICALL throwNew(JNIEnv* env, jclass clazz, const char* message) {
    auto& state = stateOf(env);
    state.enter("ThrowNew");
    ClassObject* thrownClass = state.asClass(clazz);
    if (thrownClass == nullptr) {
        state.breach("ThrowNew with an unknown class");
        return -1;
    }
    state.raise(thrownClass->name, message ? message : "");
    return 0;
}

jthrowable JNICALL exceptionOccurred(JNIEnv* env) {
    auto& state = stateOf(env);
    state.enter("ExceptionOccurred", true);
    // The VM keeps ownership; clearing moves the object to thrownBefore, so this pointer outlives
    // the exception's pending state.
    return state.pending.get();
}

void JNICALL exceptionDescribe(JNIEnv* env) { stateOf(env).enter("ExceptionDescribe", true); }

void JNICALL exceptionClear(JNIEnv* env) {
    auto& state = stateOf(env);
    state.enter("ExceptionClear", true);
    if (state.pending) state.thrownBefore.push_back(std::move(state.pending));
}

jboolean JNICALL exceptionCheck(JNIEnv* env) {
    auto& state = stateOf(env);
    state.enter("ExceptionCheck", true);
    return state.pending ? JNI_TRUE : JNI_FALSE;
}

// Logged only, and allowed while an exception is pending because cleanup paths call it.
void JNICALL deleteLocalRef(JNIEnv* env, jobject) { stateOf(env).enter("DeleteLocalRef", true); }

jclass JNICALL getObjectClass(JNIEnv* env, jobject object) {
    auto& state = stateOf(env);
    // The step comes first in each function that has one: an injected failure returns before the
    // arguments are checked, so it adds no breach about them.
    if (state.stepFails("GetObjectClass")) return nullptr;
    Instance* instance = state.asInstance(object);
    if (instance == nullptr) {
        state.breach("GetObjectClass of an unknown object");
        return nullptr;
    }
    return instance->clazz;
}

// A field or method of a class by name and signature, as GetFieldID and
// GetMethodID find it: null with the VM's error pending when there is none.
Member* lookUpMember(JNIEnv* env, const char* call, jclass clazz, std::list<Member> ClassObject::*members,
                     const char* name, const char* signature, const char* missingError) {
    auto& state = stateOf(env);
    if (state.stepFails(call)) return nullptr;
    ClassObject* owner = state.asClass(clazz);
    if (owner == nullptr) {
        state.breach(std::string(call) + " on an unknown class");
        return nullptr;
    }
    // The pointer to member chooses the list, fields or methods, that this one lookup searches.
    if (Member* member = findMember(owner->*members, name, signature)) return member;
    // A missing member is an ordinary Java error for the caller to handle, whereas an unknown
    // class above is a breach of the rules.
    state.raise(missingError, name);
    return nullptr;
}

jfieldID JNICALL getFieldID(JNIEnv* env, jclass clazz, const char* name, const char* signature) {
    return reinterpret_cast<jfieldID>(lookUpMember(env, "GetFieldID", clazz, &ClassObject::fields, name,
                                                   signature, "java/lang/NoSuchFieldError"));
}

jlong JNICALL getLongField(JNIEnv* env, jobject object, jfieldID field) {
    auto& state = stateOf(env);
    if (state.stepFails("GetLongField")) return 0;
    Instance* instance = state.asInstance(object);
    if (instance == nullptr || !owns(instance->clazz->fields, field)) {
        state.breach("GetLongField of an unknown object or field");
        return 0;
    }
    // A field that was declared but never set reads as 0, Java's default for a long.
    const auto found = instance->longFields.find(reinterpret_cast<Member*>(field)->name);
    return found == instance->longFields.end() ? 0 : found->second;
}

jmethodID JNICALL getMethodID(JNIEnv* env, jclass clazz, const char* name, const char* signature) {
    return reinterpret_cast<jmethodID>(lookUpMember(env, "GetMethodID", clazz, &ClassObject::methods, name,
                                                    signature, "java/lang/NoSuchMethodError"));
}

// The method as the object's class declares it, or null after a breach.
Member* methodOf(FakeJavaVM::State& state, Instance* instance, jmethodID method, const char* signature,
                 const char* call) {
    if (instance == nullptr || !owns(instance->clazz->methods, method)) {
        state.breach(std::string(call) + " of an unknown object or method");
        return nullptr;
    }
    auto* member = reinterpret_cast<Member*>(method);
    // The return type must fit the call made: CallObjectMethod with the id of an int method
    // "count" records "CallObjectMethod of count()I".
    if (member->signature != signature) {
        state.breach(std::string(call) + " of " + member->name + member->signature);
        return nullptr;
    }
    return member;
}

// Serves only methods that take no arguments and return a String, so the variadic arguments are
// never read.
jobject callObjectMethod(JNIEnv* env, jobject object, jmethodID method, ...) {
    auto& state = stateOf(env);
    if (state.stepFails("CallObjectMethod")) return nullptr;
    Instance* instance = state.asInstance(object);
    Member* member = methodOf(state, instance, method, "()Ljava/lang/String;", "CallObjectMethod");
    if (member == nullptr) return nullptr;
    const auto found = instance->stringAnswers.find(member->name);
    // No answer set and an answer set to nullopt both return a Java null, with no exception.
    if (found == instance->stringAnswers.end() || !found->second) return nullptr;
    // Each call makes a new string object, so two calls give different handles with equal text.
    // The constructor has defined the String class this needs.
    Instance* text = state.newInstance(state.findClass("java/lang/String"));
    text->text = found->second;
    return text;
}

jint callIntMethod(JNIEnv* env, jobject object, jmethodID method, ...) {
    auto& state = stateOf(env);
    if (state.stepFails("CallIntMethod")) return 0;
    Instance* instance = state.asInstance(object);
    Member* member = methodOf(state, instance, method, "()I", "CallIntMethod");
    if (member == nullptr) return 0;
    const auto found = instance->intAnswers.find(member->name);
    // An unset answer is 0, the same value a failed call returns; only a pending exception can
    // tell them apart.
    return found == instance->intAnswers.end() ? 0 : found->second;
}

// Shared check of the string functions. A null jstring ends here too, as a breach and not as an
// empty text.
Instance* stringOf(FakeJavaVM::State& state, jstring text, const char* call) {
    Instance* instance = state.asInstance(text);
    if (instance == nullptr || !instance->text) {
        state.breach(std::string(call) + " of something that is no string");
        return nullptr;
    }
    return instance;
}

jsize JNICALL getStringUTFLength(JNIEnv* env, jstring text) {
    auto& state = stateOf(env);
    if (state.stepFails("GetStringUTFLength")) return 0;
    Instance* instance = stringOf(state, text, "GetStringUTFLength");
    // Counts bytes without the terminator: "abc" gives 3, while GetStringUTFChars copies 4.
    return instance ? static_cast<jsize>(instance->text->size()) : 0;
}

const char* JNICALL getStringUTFChars(JNIEnv* env, jstring text, jboolean* isCopy) {
    auto& state = stateOf(env);
    if (state.stepFails("GetStringUTFChars")) return nullptr;
    Instance* instance = stringOf(state, text, "GetStringUTFChars");
    if (instance == nullptr) return nullptr;
    auto chars = std::make_unique<char[]>(instance->text->size() + 1);
    // The extra byte carries the terminator over from c_str().
    std::memcpy(chars.get(), instance->text->c_str(), instance->text->size() + 1);
    if (isCopy) *isCopy = JNI_TRUE;
    // Every call adds a buffer of its own, even for the same string, so each needs its own
    // release.
    return state.utfChars.insert(std::move(chars)).first->get();
}

void JNICALL releaseStringUTFChars(JNIEnv* env, jstring text, const char* chars) {
    auto& state = stateOf(env);
    const bool fails = state.stepFails("ReleaseStringUTFChars");
    // Called only to record a breach for a bad string; the buffer is still looked for by its
    // address below.
    stringOf(state, text, "ReleaseStringUTFChars");
    for (auto at = state.utfChars.begin(); at != state.utfChars.end(); ++at) {
        if (at->get() != chars) continue;
        // A failed release has let go of the chars all the same.
        state.utfChars.erase(at);
        return;
    }
    // A second release of the same chars ends here too, as the first removed them. An injected
    // failure adds no breach.
    if (!fails) state.breach("ReleaseStringUTFChars of chars the VM never gave");
}

}  // namespace

FakeJavaVM::FakeJavaVM() : state_(std::make_unique<State>()) {
    JNINativeInterface_& table = state_->table;
    table.GetVersion = getVersion;
    table.FindClass = findClass;
    table.ThrowNew = throwNew;
    table.ExceptionOccurred = exceptionOccurred;
    table.ExceptionDescribe = exceptionDescribe;
    table.ExceptionClear = exceptionClear;
    table.DeleteLocalRef = deleteLocalRef;
    table.GetObjectClass = getObjectClass;
    table.GetMethodID = getMethodID;
    table.CallObjectMethod = callObjectMethod;
    table.CallIntMethod = callIntMethod;
    table.GetFieldID = getFieldID;
    table.GetLongField = getLongField;
    table.GetStringUTFLength = getStringUTFLength;
    table.GetStringUTFChars = getStringUTFChars;
    table.ReleaseStringUTFChars = releaseStringUTFChars;
    table.ExceptionCheck = exceptionCheck;
    // Connects the env to the table and back to the State; no env function can run before both
    // links are set.
    state_->block.env.functions = &table;
    state_->block.state = state_.get();
    // String must exist before any string object is made. The error classes are there so that
    // FindClass can find them for ThrowNew.
    for (const char* name :
         {"java/lang/String", "java/lang/RuntimeException", "java/lang/NullPointerException",
          "java/lang/IllegalArgumentException", "java/lang/NoSuchFieldError", "java/lang/NoSuchMethodError",
          "java/lang/NoClassDefFoundError", "java/lang/OutOfMemoryError"})
        DefineClass(name);
}

FakeJavaVM::~FakeJavaVM() = default;

JNIEnv* FakeJavaVM::env() { return &state_->block.env; }

// Defining a name again returns the same class with its members, so handles already given out stay
// right.
jclass FakeJavaVM::DefineClass(const std::string& name) {
    if (ClassObject* existing = state_->findClass(name)) return existing;
    ClassObject& clazz = state_->classes.emplace_back();
    clazz.name = name;
    return &clazz;
}

// An unknown class is ignored without a breach, since breaches record only what came through the
// env.
void FakeJavaVM::AddField(jclass clazz, const std::string& name, const std::string& signature) {
    if (ClassObject* owner = state_->asClass(clazz)) owner->fields.push_back({name, signature});
}

void FakeJavaVM::AddMethod(jclass clazz, const std::string& name, const std::string& signature) {
    if (ClassObject* owner = state_->asClass(clazz)) owner->methods.push_back({name, signature});
}

// Null for a handle that is no class of this VM. The object belongs to the VM.
jobject FakeJavaVM::NewObject(jclass clazz) {
    ClassObject* owner = state_->asClass(clazz);
    return owner ? state_->newInstance(owner) : nullptr;
}

// nullopt gives a null jstring, which lets a test pass Java's null where a string is expected.
jstring FakeJavaVM::NewString(const std::optional<std::string>& text) {
    if (!text) return nullptr;
    Instance* instance = state_->newInstance(state_->findClass("java/lang/String"));
    instance->text = text;
    return instance;
}

// Stores the value whether or not the class has such a field; native code reaches it only through
// an id, which needs AddField.
void FakeJavaVM::SetLongField(jobject object, const std::string& name, jlong value) {
    if (Instance* instance = state_->asInstance(object)) instance->longFields[name] = value;
}

void FakeJavaVM::SetStringAnswer(jobject object, const std::string& method,
                                 const std::optional<std::string>& text) {
    if (Instance* instance = state_->asInstance(object)) instance->stringAnswers[method] = text;
}

void FakeJavaVM::SetIntAnswer(jobject object, const std::string& method, jint value) {
    if (Instance* instance = state_->asInstance(object)) instance->intAnswers[method] = value;
}

bool FakeJavaVM::ExceptionPending() const { return state_->pending != nullptr; }

std::string FakeJavaVM::PendingClass() const { return state_->pending ? state_->pending->className : ""; }

// Empty with nothing pending, but also for an exception without a message; ExceptionPending tells
// the two apart.
std::string FakeJavaVM::PendingMessage() const { return state_->pending ? state_->pending->message : ""; }

// Clears as the env's ExceptionClear does, but leaves no entry in the call log.
void FakeJavaVM::ClearException() {
    if (state_->pending) state_->thrownBefore.push_back(std::move(state_->pending));
}

// Counts from now: 1 fails the very next step. Zero or less turns injection off.
void FakeJavaVM::FailStep(int n, Failure how) {
    state_->failAt = n > 0 ? state_->steps + n : 0;
    state_->failure = how;
}

// Includes steps that failed, and is never reset.
int FakeJavaVM::StepCount() const { return state_->steps; }

std::vector<std::string> FakeJavaVM::Calls() const { return state_->calls; }

std::vector<std::string> FakeJavaVM::Violations() const { return state_->violations; }

// Back to 0 once every buffer given out has been released.
int FakeJavaVM::OutstandingUTFChars() const { return static_cast<int>(state_->utfChars.size()); }

}  // namespace jvm
