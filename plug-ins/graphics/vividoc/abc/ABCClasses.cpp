/*
 * Adds a complete class to the in-memory unit, for an exported frame or for a button: an instance
 * record, three initialiser methods and a script whose trait exposes the class. The two entry
 * points choose the flags, the base class and the scope list, and AddClass does the rest. Emitting
 * code also interns names into the same unit, so the order of steps decides the pool and method
 * numbering.
 */
#include "vividoc_abc/ABCFile.h"

#include "vividoc_abc/ABCCodeWriter.h"
#include "vividoc_abc/BufferStream.h"

#include <optional>

namespace orsk {

namespace {

constexpr char kDisplayPackage[] = "sparvel.display";
constexpr char kEventsPackage[] = "sparvel.events";

ABCMultiname qname(const std::string& package, const std::string& name) {
    return ABCMultiname::MakeQName({ABCNamespace::kPackage, package}, name);
}

// The player's classes from Object down to InteractiveObject, which both
// movie clips and buttons extend.
std::vector<ABCMultiname> interactiveObjectChain() {
    return {qname("", "Object"), qname(kEventsPackage, "EventDispatcher"), qname(kDisplayPackage, "DisplayObject"),
            qname(kDisplayPackage, "InteractiveObject")};
}

// Fixed figures, not computed from the emitted bytes: a change to an instruction sequence or to
// the length of a scope list needs matching values here.
struct MethodFigures {
    std::uint32_t maxStack, localCount, initScopeDepth, maxScopeDepth;
};

// In the script, stack 2 is the receiver plus one class, and scope depth 9 is the initial 1, the
// script's own scope and seven chain entries. Both kinds of class have seven: four from
// interactiveObjectChain and three added. Class code therefore starts at 9 and instance code at
// 10, each pushing one more.
constexpr MethodFigures kClassInitializer{1, 1, 9, 10};
constexpr MethodFigures kInstanceInitializer{1, 1, 10, 11};
constexpr MethodFigures kScriptInitializer{2, 1, 1, 9};

void setBody(ABCMethod& method, std::vector<std::uint8_t> code, const MethodFigures& figures) {
    method.SetCode(std::move(code));
    method.maxStack = figures.maxStack;
    method.localCount = figures.localCount;
    method.initScopeDepth = figures.initScopeDepth;
    method.maxScopeDepth = figures.maxScopeDepth;
}

}  // namespace

// What differs between the script initialisers of the classes this unit makes.
struct ABCFile::ClassCode {
    // Needs at least one namespace, since AddClass reads the first as the package.
    ABCMultiname name;
    // The receiver the class is stored on: findpropstrict of this name, or
    // else the global scope object.
    std::optional<ABCMultiname> owner;
    std::vector<ABCMultiname> scopes;  // outermost first, ending with the base class
};

bool ABCFile::AddFrameClass(const std::string& package, const std::string& className, bool dynamic,
                            std::uint32_t slotId) {
    const auto movieClip = qname(kDisplayPackage, "MovieClip");
    auto& instance = NewInstance(qname(package, className), movieClip);
    if (!dynamic) instance.flags |= ABCInstance::kSealed;

    ClassCode code{qname(package, className), std::nullopt, interactiveObjectChain()};
    code.scopes.push_back(qname(kDisplayPackage, "DisplayObjectContainer"));
    code.scopes.push_back(qname(kDisplayPackage, "Sprite"));
    code.scopes.push_back(movieClip);
    return AddClass(instance, slotId, code);
}

bool ABCFile::AddButtonClass(const std::string& package, const std::string& className,
                             const std::string& baseClassName) {
    auto& instance = NewInstance(qname(package, className), qname(package, baseClassName));
    instance.flags |= ABCInstance::kSealed;

    // The set holds just this package, which makes the owner a kMultiname entry, while the class
    // itself is stored under a QName.
    const ABCNamespaceSet packageOnly{{{ABCNamespace::kPackage, package}}};
    ClassCode code{qname(package, className), ABCMultiname::MakeMultiname(packageOnly, className),
                   interactiveObjectChain()};
    code.scopes.push_back(qname(kDisplayPackage, "SimpleButton"));
    code.scopes.push_back(qname(package, "HyperlinkButton"));
    code.scopes.push_back(qname(package, baseClassName));
    // Slot 0 leaves the choice of slot to the player.
    return AddClass(instance, 0, code);
}

bool ABCFile::AddClass(ABCInstance& instance, std::uint32_t slotId, const ClassCode& code) {
    const auto& className = code.name.name;
    const auto& package = code.name.namespaces.front().name;
    instance.flags |= ABCInstance::kProtectedNamespace;
    // Package a and class B give the name a:B. The flag set above is what makes the writer emit
    // this index.
    instance.protectedNamespace = InternNamespace({ABCNamespace::kProtected, package + ":" + className});

    const auto classIndex = LookupClass(instance);
    if (!classIndex) return false;

    std::vector<std::uint8_t> classInit, instanceInit, scriptInit;
    {
        BufferStream stream(classInit);
        ABCCodeWriter writer(stream, *this);
        writer.GetLocal0();
        writer.PushScope();
        writer.ReturnVoid();
    }
    {
        BufferStream stream(instanceInit);
        ABCCodeWriter writer(stream, *this);
        writer.GetLocal0();
        writer.PushScope();
        writer.GetLocal0();
        writer.ConstructSuper(0);
        writer.ReturnVoid();
    }
    {
        BufferStream stream(scriptInit);
        ABCCodeWriter writer(stream, *this);
        writer.GetLocal0();
        writer.PushScope();
        // The receiver stays at the bottom of the operand stack until InitProperty stores the
        // class on it.
        if (code.owner) {
            writer.FindPropStrict(*code.owner);
        } else {
            writer.GetScopeObject(0);
        }
        // The base classes must be on the scope stack when NewClass runs, because the new class
        // captures that scope chain.
        for (const auto& scope : code.scopes) {
            writer.GetLex(scope);
            writer.PushScope();
        }
        // PushScope consumed the base class, and NewClass takes it from the operand stack, so it
        // is loaded again.
        writer.GetLex(code.scopes.back());
        writer.NewClass(*classIndex);
        // One pop for each chain push, which leaves only the script's own scope.
        for (std::size_t i = 0; i < code.scopes.size(); ++i) writer.PopScope();
        writer.InitProperty(code.name);
        writer.ReturnVoid();
    }

    // Creation order numbers the methods: in an empty unit the class, instance and script
    // initialisers become 0, 1 and 2.
    setBody(instance.NewClassInitializer(), std::move(classInit), kClassInitializer);
    setBody(instance.NewInstanceInitializer(), std::move(instanceInit), kInstanceInitializer);
    auto& script = NewScript();
    setBody(script.NewInitializer(), std::move(scriptInit), kScriptInitializer);
    return script.AddClassTrait(instance, slotId);
}

}  // namespace orsk
