/*
 * Serialises the unit in the fixed order of the format: version, constant pools, method
 * signatures, metadata, classes, scripts, method bodies. Records refer to each other by index, and
 * the references between pool entries are looked up again by value, so the unit is left unchanged
 * but the parts of each entry must already be interned. A part that is not found ends the write
 * with an exception, after earlier bytes have gone to the stream.
 */
#include "vividoc_abc/ABCFile.h"

#include "vividoc_abc/Stream.h"

#include <bit>
#include <cstring>
#include <stdexcept>

namespace orsk {

namespace {

constexpr std::uint16_t kMinorVersion = 16;
constexpr std::uint16_t kMajorVersion = 46;

std::uint32_t countOf(std::size_t size) { return static_cast<std::uint32_t>(size); }

// A constant pool's count includes the implicit entry 0, except when the pool is empty.
std::uint32_t poolCount(std::size_t size) { return size == 0 ? 0 : countOf(size) + 1; }

// Turns a failed lookup into an exception, with the text naming the kind of reference that was
// missing.
std::uint32_t resolved(const std::optional<std::uint32_t>& index, const char* what) {
    if (!index) throw std::runtime_error(what);
    return *index;
}

// The bytes are copied in memory order, which matches the format's little-endian doubles only on a
// little-endian machine; the assertion stops the build elsewhere.
void writeDouble(Stream& stream, double value) {
    static_assert(std::endian::native == std::endian::little);
    std::uint8_t bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    stream.Write(bytes, sizeof bytes);
}

}  // namespace

void ABCFile::Write(Stream& stream) const {
    stream.WriteU16(kMinorVersion);
    stream.WriteU16(kMajorVersion);
    WriteConstantPool(stream);

    // Signatures only. The code follows in WriteMethodBodies, and a method's position in this list
    // is the number that the other records use for it.
    stream.WriteU30(countOf(methods_.size()));
    for (const auto& method : methods_) {
        // The parameter count comes before the return type, and the parameter types after it.
        stream.WriteU30(countOf(method->paramTypes.size()));
        stream.WriteU30(method->returnType);
        for (const auto type : method->paramTypes) stream.WriteU30(type);
        stream.WriteU30(method->name);
        stream.WriteU8(method->flags);
    }

    stream.WriteU30(0);  // metadata
    WriteClasses(stream);
    WriteScripts(stream);
    WriteMethodBodies(stream);
}

void ABCFile::WriteConstantPool(Stream& stream) const {
    stream.WriteU30(poolCount(ints.size()));
    // A negative value goes out as its 32-bit pattern, so -1 takes five bytes: FF FF FF FF 0F.
    for (const auto value : ints) stream.WriteU30(static_cast<std::uint32_t>(value));
    stream.WriteU30(poolCount(uints.size()));
    for (const auto value : uints) stream.WriteU30(value);
    stream.WriteU30(poolCount(doubles.size()));
    for (const auto value : doubles) writeDouble(stream, value);

    stream.WriteU30(poolCount(strings.size()));
    for (const auto& value : strings) {
        // The length counts bytes, not characters, and no terminator is written.
        stream.WriteU30(countOf(value.size()));
        stream.Write(value.data(), value.size());
    }

    stream.WriteU30(poolCount(namespaces.size()));
    for (const auto& ns : namespaces) {
        // Resolved before the entry's first byte, so a missing name does not leave half an entry
        // behind.
        const auto name = resolved(LookupString(ns.name), "namespace name");
        stream.WriteU8(static_cast<std::uint8_t>(ns.kind));
        stream.WriteU30(name);
    }

    stream.WriteU30(poolCount(namespaceSets.size()));
    for (const auto& set : namespaceSets) {
        stream.WriteU30(countOf(set.namespaces.size()));
        for (const auto& ns : set.namespaces) stream.WriteU30(resolved(LookupNamespace(ns), "namespace"));
    }

    stream.WriteU30(poolCount(multinames.size()));
    for (const auto& multiname : multinames) WriteMultiname(stream, multiname);
}

void ABCFile::WriteMultiname(Stream& stream, const ABCMultiname& multiname) const {
    if (multiname.kind == ABCMultiname::kQName) {
        // A QName must have exactly one namespace; none or several fail just like one that was
        // never interned.
        const auto ns = multiname.namespaces.size() == 1 ? LookupNamespace(multiname.namespaces.front())
                                                         : std::nullopt;
        const auto nsIndex = resolved(ns, "multiname namespace");
        const auto name = resolved(LookupString(multiname.name), "multiname name");
        stream.WriteU8(static_cast<std::uint8_t>(multiname.kind));
        stream.WriteU30(nsIndex);
        stream.WriteU30(name);
        return;
    }
    if (multiname.kind == ABCMultiname::kMultiname) {
        // The operand order is the reverse of a QName's: the name first, then the namespace set.
        const auto name = resolved(LookupString(multiname.name), "multiname name");
        const auto set = resolved(LookupNamespaceSet(multiname.NamespaceSet()), "multiname namespace");
        stream.WriteU8(static_cast<std::uint8_t>(multiname.kind));
        stream.WriteU30(name);
        stream.WriteU30(set);
        return;
    }
    throw std::runtime_error("Unsupported multiname type");
}

void ABCFile::WriteClasses(Stream& stream) const {
    stream.WriteU30(countOf(instances_.size()));
    for (const auto& instance : instances_) {
        stream.WriteU30(instance->name);
        stream.WriteU30(instance->superName);
        stream.WriteU8(instance->flags);
        // The field exists only when the flag is set, so flag and index must be set together, as
        // AddClass does.
        if (instance->flags & ABCInstance::kProtectedNamespace) stream.WriteU30(instance->protectedNamespace);
        stream.WriteU30(0);  // interfaces
        stream.WriteU30(instance->instanceInitializer);
        stream.WriteU30(0);  // traits
    }
    // A second pass, because the class records follow after all the instance records. They have no
    // count of their own: the one above covers both lists, and equal positions belong together.
    for (const auto& instance : instances_) {
        stream.WriteU30(instance->classInitializer);
        stream.WriteU30(0);  // traits
    }
}

void ABCFile::WriteScripts(Stream& stream) const {
    stream.WriteU30(countOf(scripts_.size()));
    for (const auto& script : scripts_) {
        stream.WriteU30(script->initializer);
        stream.WriteU30(countOf(script->Traits().size()));
        // Each trait writes its own layout through the virtual call.
        for (const auto& trait : script->Traits()) trait->Write(stream);
    }
}

// Every method gets a body here, in table order, with its index written first to tie it to its
// signature.
void ABCFile::WriteMethodBodies(Stream& stream) const {
    stream.WriteU30(countOf(methods_.size()));
    for (std::size_t index = 0; index < methods_.size(); ++index) {
        const auto& method = *methods_[index];
        stream.WriteU30(countOf(index));
        stream.WriteU30(method.maxStack);
        stream.WriteU30(method.localCount);
        stream.WriteU30(method.initScopeDepth);
        stream.WriteU30(method.maxScopeDepth);
        // The code length is in bytes and goes before the code.
        stream.WriteU30(countOf(method.Code().size()));
        stream.Write(method.Code().data(), method.Code().size());
        stream.WriteU30(0);  // exceptions
        stream.WriteU30(0);  // traits
    }
}

}  // namespace orsk
