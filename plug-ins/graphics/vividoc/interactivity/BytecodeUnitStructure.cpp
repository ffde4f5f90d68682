#include "vividoc_interactivity/BytecodeUnitStructure.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

namespace vividoc {
namespace {

// Reads forward through the unit. The first fault sticks: every later read
// answers 0 and moves nowhere, so the grammar functions below read straight
// through and the caller asks once, at the end, whether the unit held.
class UnitReader {
public:
    explicit UnitReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool ok() const { return ok_; }
    std::size_t left() const { return bytes_.size() - at_; }
    // Returns false so each check is one line.
    bool expect(bool holds) {
        if (!holds) ok_ = false;
        return ok_;
    }

    std::uint8_t u8() {
        if (!expect(left() >= 1)) return 0;
        return bytes_[at_++];
    }
    void skip(std::size_t count) {
        if (expect(count <= left())) at_ += count;
    }

    // Seven bits a byte, low first, at most five bytes; the fifth holds only
    // the top bits, which `topMask` bounds to the integer's width.
    std::uint32_t variable(std::uint8_t topMask) {
        std::uint32_t value = 0;
        for (int shift = 0; shift < 28; shift += 7) {
            const std::uint8_t byte = u8();
            value |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
            if (!(byte & 0x80)) return ok_ ? value : 0;
        }
        const std::uint8_t last = u8();
        if (!expect((last & ~topMask) == 0)) return 0;
        return value | static_cast<std::uint32_t>(last) << 28;
    }
    std::uint32_t u30() { return variable(0x03); }
    void s32() { variable(0x0F); }
    void u32() { variable(0x0F); }

    // A count of entries that take a byte at least each: a count larger than
    // the bytes left is refused before anything is read for it.
    std::uint32_t count() {
        const std::uint32_t value = u30();
        return expect(value <= left()) ? value : 0;
    }
    void index(std::uint32_t poolSize) { expect(u30() < poolSize); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

// How many entries each index may name. Entry 0 of a constant pool is
// implied, so a pool written with count 0 still has it.
struct Pools {
    std::uint32_t ints = 1, uints = 1, doubles = 1, strings = 1, namespaces = 1, namespaceSets = 1,
                  multinames = 1;
    std::uint32_t methods = 0, metadata = 0, classes = 0;
};

// Repeats `read` `count` times, or until the unit has failed.
template <typename Read>
void repeat(UnitReader& in, std::uint32_t count, Read&& read) {
    for (std::uint32_t i = 0; i < count && in.ok(); ++i) read(i);
}

std::uint32_t poolSize(UnitReader& in) {
    const std::uint32_t count = in.count();
    return count == 0 ? 1 : count;
}

// multiname_info: kind u8, then the kind's names.
void readMultiname(UnitReader& in, const Pools& pools) {
    switch (in.u8()) {
    case 0x07:  // QName
    case 0x0D:  // QNameA
        in.index(pools.namespaces);
        in.index(pools.strings);
        return;
    case 0x0F:  // RTQName
    case 0x10:  // RTQNameA
        in.index(pools.strings);
        return;
    case 0x11:  // RTQNameL
    case 0x12:  // RTQNameLA
        return;
    case 0x09:  // Multiname
    case 0x0E:  // MultinameA
        in.index(pools.strings);
        in.index(pools.namespaceSets);
        return;
    case 0x1B:  // MultinameL
    case 0x1C:  // MultinameLA
        in.index(pools.namespaceSets);
        return;
    case 0x1D:  // TypeName: the generic name and its parameters
        in.index(pools.multinames);
        repeat(in, in.count(), [&](std::uint32_t) { in.index(pools.multinames); });
        return;
    default:
        in.expect(false);
    }
}

bool isNamespaceKind(std::uint8_t kind) {
    constexpr std::uint8_t kKinds[] = {
        0x05,  // PrivateNs
        0x08,  // Namespace
        0x16,  // PackageNamespace
        0x17,  // PackageInternalNs
        0x18,  // ProtectedNamespace
        0x19,  // ExplicitNamespace
        0x1A,  // StaticProtectedNs
    };
    return std::find(std::begin(kKinds), std::end(kKinds), kind) != std::end(kKinds);
}

// cpool_info: ints, uints, doubles, strings, namespaces, namespace sets,
// multinames, each a count and count - 1 entries.
Pools readConstantPools(UnitReader& in) {
    Pools pools;
    pools.ints = poolSize(in);
    repeat(in, pools.ints - 1, [&](std::uint32_t) { in.s32(); });
    pools.uints = poolSize(in);
    repeat(in, pools.uints - 1, [&](std::uint32_t) { in.u32(); });
    pools.doubles = poolSize(in);
    repeat(in, pools.doubles - 1, [&](std::uint32_t) { in.skip(8); });
    pools.strings = poolSize(in);
    repeat(in, pools.strings - 1, [&](std::uint32_t) { in.skip(in.u30()); });
    pools.namespaces = poolSize(in);
    repeat(in, pools.namespaces - 1, [&](std::uint32_t) {
        in.expect(isNamespaceKind(in.u8()));
        in.index(pools.strings);
    });
    pools.namespaceSets = poolSize(in);
    repeat(in, pools.namespaceSets - 1, [&](std::uint32_t) {
        repeat(in, in.count(), [&](std::uint32_t) { in.index(pools.namespaces); });
    });
    pools.multinames = poolSize(in);
    repeat(in, pools.multinames - 1, [&](std::uint32_t) { readMultiname(in, pools); });
    return pools;
}

// A constant's index, in the pool its kind names; the kinds without a pool
// carry an index nothing reads.
void checkConstant(UnitReader& in, const Pools& pools, std::uint32_t index, std::uint8_t kind) {
    constexpr std::uint8_t kUtf8 = 0x01, kInt = 0x03, kUInt = 0x04, kDouble = 0x06;
    constexpr std::uint8_t kUndefined = 0x00, kFalseValue = 0x0A, kTrueValue = 0x0B, kNull = 0x0C;
    switch (kind) {
    case kInt:
        in.expect(index < pools.ints);
        return;
    case kUInt:
        in.expect(index < pools.uints);
        return;
    case kDouble:
        in.expect(index < pools.doubles);
        return;
    case kUtf8:
        in.expect(index < pools.strings);
        return;
    case kUndefined:
    case kFalseValue:
    case kTrueValue:
    case kNull:
        return;
    default:
        in.expect(isNamespaceKind(kind) && index < pools.namespaces);
    }
}

// method_info: param_count, return_type, param_type[param_count], name,
// flags, [option_count, option_detail[]], [param_names[param_count]].
void readMethodSignature(UnitReader& in, const Pools& pools) {
    constexpr std::uint8_t kHasOptional = 0x08, kHasParamNames = 0x80;
    const std::uint32_t parameters = in.count();
    in.index(pools.multinames);
    repeat(in, parameters, [&](std::uint32_t) { in.index(pools.multinames); });
    in.index(pools.strings);
    const std::uint8_t flags = in.u8();
    if (flags & kHasOptional) {
        const std::uint32_t optional = in.count();
        in.expect(optional <= parameters);
        repeat(in, optional, [&](std::uint32_t) {
            const std::uint32_t value = in.u30();
            checkConstant(in, pools, value, in.u8());
        });
    }
    if (flags & kHasParamNames) repeat(in, parameters, [&](std::uint32_t) { in.index(pools.strings); });
}

// metadata_info: name, item_count, item_count pairs of key and value.
void readMetadata(UnitReader& in, const Pools& pools) {
    in.index(pools.strings);
    repeat(in, in.count(), [&](std::uint32_t) {
        in.index(pools.strings);
        in.index(pools.strings);
    });
}

// traits_info: name, kind with attributes in the high nibble, the kind's
// data, and with the metadata attribute the metadata indices.
void readTrait(UnitReader& in, const Pools& pools) {
    constexpr std::uint8_t kSlot = 0, kMethod = 1, kGetter = 2, kSetter = 3, kClass = 4, kFunction = 5,
                           kConst = 6;
    constexpr std::uint8_t kHasMetadata = 0x04;
    in.index(pools.multinames);
    const std::uint8_t kind = in.u8();
    switch (kind & 0x0F) {
    case kSlot:
    case kConst: {
        in.u30();  // slot_id
        in.index(pools.multinames);
        const std::uint32_t value = in.u30();
        if (value != 0) checkConstant(in, pools, value, in.u8());
        break;
    }
    case kClass:
        in.u30();  // slot_id
        in.index(pools.classes);
        break;
    case kMethod:
    case kGetter:
    case kSetter:
    case kFunction:
        in.u30();  // disp_id or slot_id
        in.index(pools.methods);
        break;
    default:
        in.expect(false);
        return;
    }
    if ((kind >> 4) & kHasMetadata) repeat(in, in.count(), [&](std::uint32_t) { in.index(pools.metadata); });
}

void readTraits(UnitReader& in, const Pools& pools) {
    repeat(in, in.count(), [&](std::uint32_t) { readTrait(in, pools); });
}

// instance_info: name, super_name, flags, [protectedNs], intrf_count,
// interface[], iinit, traits.
void readInstance(UnitReader& in, const Pools& pools) {
    constexpr std::uint8_t kClassProtectedNs = 0x08;
    in.index(pools.multinames);
    in.index(pools.multinames);
    if (in.u8() & kClassProtectedNs) in.index(pools.namespaces);
    repeat(in, in.count(), [&](std::uint32_t) { in.index(pools.multinames); });
    in.index(pools.methods);
    readTraits(in, pools);
}

// class_info and script_info alike: an initialiser and traits.
void readInitialiser(UnitReader& in, const Pools& pools) {
    in.index(pools.methods);
    readTraits(in, pools);
}

// method_body_info: method, max_stack, local_count, init_scope_depth,
// max_scope_depth, code_length, code, exception_count, exception_info[],
// traits. A method has one body at most.
void readMethodBody(UnitReader& in, const Pools& pools, std::vector<bool>& hasBody) {
    const std::uint32_t method = in.u30();
    if (!in.expect(method < pools.methods && !hasBody[method])) return;
    hasBody[method] = true;
    repeat(in, 4, [&](std::uint32_t) { in.u30(); });
    const std::uint32_t codeLength = in.u30();
    in.skip(codeLength);
    repeat(in, in.count(), [&](std::uint32_t) {
        const std::uint32_t from = in.u30(), to = in.u30(), target = in.u30();
        in.expect(from <= to && to <= codeLength && target < codeLength);
        // The caught type and the variable name are multinames, as players read them.
        in.index(pools.multinames);
        in.index(pools.multinames);
    });
    readTraits(in, pools);
}

// abcFile: minor, major, cpool, methods, metadata, instances, classes,
// scripts, method bodies, and nothing after.
bool readUnit(UnitReader& in) {
    in.skip(4);  // the version, which the caller judges
    Pools pools = readConstantPools(in);
    pools.methods = in.count();
    repeat(in, pools.methods, [&](std::uint32_t) { readMethodSignature(in, pools); });
    pools.metadata = in.count();
    repeat(in, pools.metadata, [&](std::uint32_t) { readMetadata(in, pools); });
    pools.classes = in.count();
    repeat(in, pools.classes, [&](std::uint32_t) { readInstance(in, pools); });
    repeat(in, pools.classes, [&](std::uint32_t) { readInitialiser(in, pools); });
    // The player runs the last script's initialiser, so a unit has one.
    const std::uint32_t scripts = in.count();
    in.expect(scripts > 0);
    repeat(in, scripts, [&](std::uint32_t) { readInitialiser(in, pools); });
    std::vector<bool> hasBody(in.ok() ? pools.methods : 0, false);
    repeat(in, in.count(), [&](std::uint32_t) { readMethodBody(in, pools, hasBody); });
    return in.expect(in.left() == 0);
}

}  // namespace

bool IsWholeBytecodeUnit(std::span<const std::uint8_t> bytes) {
    UnitReader in(bytes);
    return readUnit(in);
}

}  // namespace vividoc
