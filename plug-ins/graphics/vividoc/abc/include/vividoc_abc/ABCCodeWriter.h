/*
 * Declares the instruction emitter that AddClass uses to build method code, one call for each
 * instruction.
 */
#pragma once

#include <cstdint>

namespace orsk {

class ABCFile;
class Stream;
struct ABCMultiname;

// Emits instructions into a stream, interning multiname operands into the unit.
class ABCCodeWriter {
public:
    ABCCodeWriter(Stream& stream, ABCFile& unit) : stream_(stream), unit_(unit) {}

    void GetLocal0();
    void PushScope();
    void PopScope();
    void ReturnVoid();
    void ConstructSuper(std::uint32_t argumentCount);
    void GetScopeObject(std::uint8_t scopeIndex);
    void GetLex(const ABCMultiname& name);
    void FindPropStrict(const ABCMultiname& name);
    void InitProperty(const ABCMultiname& name);
    void NewClass(std::uint32_t classIndex);

private:
    void Op(std::uint8_t opcode);
    void OpWithName(std::uint8_t opcode, const ABCMultiname& name);

    // Both are held by reference and must outlive the writer. The unit has to be the one that will
    // own the code, as the emitted name indices refer to its pools.
    Stream& stream_;
    ABCFile& unit_;
};

}  // namespace orsk
