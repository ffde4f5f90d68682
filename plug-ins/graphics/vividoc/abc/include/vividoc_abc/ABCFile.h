#pragma once

#include "vividoc_abc/ABCInstance.h"
#include "vividoc_abc/ABCMethod.h"
#include "vividoc_abc/ABCNames.h"
#include "vividoc_abc/ABCScript.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orsk {

class Stream;

// An in-memory ActionScript bytecode unit (abcFile 46.16). Constant pool
// entries are numbered from 1 by position, methods, classes and scripts from 0.
class ABCFile {
public:
    ABCFile() = default;
    ABCFile(const ABCFile&) = delete;
    ABCFile& operator=(const ABCFile&) = delete;

    std::uint32_t InternString(const std::string& value);
    std::uint32_t InternNamespace(const ABCNamespace& value);
    std::uint32_t InternNamespaceSet(const ABCNamespaceSet& value);
    std::uint32_t InternMultiname(const ABCMultiname& value);

    std::optional<std::uint32_t> LookupString(const std::string& value) const;
    std::optional<std::uint32_t> LookupNamespace(const ABCNamespace& value) const;
    std::optional<std::uint32_t> LookupNamespaceSet(const ABCNamespaceSet& value) const;
    std::optional<std::uint32_t> LookupMultiname(const ABCMultiname& value) const;
    std::optional<std::uint32_t> LookupClass(const ABCInstance& instance) const;

    std::uint32_t NewMethod();
    ABCInstance& NewInstance(const ABCMultiname& name, const ABCMultiname& superName);
    ABCScript& NewScript();

    ABCMethod& Method(std::uint32_t index) { return *methods_.at(index); }
    const std::vector<std::unique_ptr<ABCMethod>>& Methods() const { return methods_; }
    const std::vector<std::unique_ptr<ABCInstance>>& Instances() const { return instances_; }
    const std::vector<std::unique_ptr<ABCScript>>& Scripts() const { return scripts_; }

    // A MovieClip subclass for an exported frame; a dynamic class is not sealed.
    bool AddFrameClass(const std::string& package, const std::string& className, bool dynamic,
                       std::uint32_t slotId);
    // A sealed subclass of the runtime's button class `baseClassName`.
    bool AddButtonClass(const std::string& package, const std::string& className,
                        const std::string& baseClassName);

    // Throws std::runtime_error on a constant pool reference that does not resolve.
    void Write(Stream& stream) const;

    // The pools, in the order they are written. Only the intern operations
    // keep their references resolvable.
    std::vector<std::int32_t> ints;
    std::vector<std::uint32_t> uints;
    std::vector<double> doubles;
    std::vector<std::string> strings;
    std::vector<ABCNamespace> namespaces;
    std::vector<ABCNamespaceSet> namespaceSets;
    std::vector<ABCMultiname> multinames;

private:
    struct ClassCode;
    bool AddClass(ABCInstance& instance, std::uint32_t slotId, const ClassCode& code);

    void WriteConstantPool(Stream& stream) const;
    void WriteMultiname(Stream& stream, const ABCMultiname& multiname) const;
    void WriteClasses(Stream& stream) const;
    void WriteScripts(Stream& stream) const;
    void WriteMethodBodies(Stream& stream) const;

    std::vector<std::unique_ptr<ABCMethod>> methods_;
    std::vector<std::unique_ptr<ABCInstance>> instances_;
    std::vector<std::unique_ptr<ABCScript>> scripts_;
};

}  // namespace orsk
