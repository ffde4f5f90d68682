/*
 * Reads and writes workspace files: a signature, a format number and an object count, then each
 * object followed by its blocks, with all numbers 32-bit little-endian. Parsing takes every field
 * through one reader that keeps the position and the error, and the first failure refuses the
 * whole file. Serializing writes the same fields in the same order, so a change to one side needs
 * its match in the other.
 */
#include "WorkspaceFile.h"

#include "byteorder/LittleEndian.h"

#include <cstring>

namespace lintel {
namespace {

// Little-endian fields read against the end; a field that does not fit fails.
class FieldReader {
public:
    // The bytes are viewed, not copied, so they have to outlive the reader.
    explicit FieldReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool u32(std::uint32_t& value, const char* what) {
        // A failed read does not move the position, so the error gives the offset where the field
        // starts.
        if (remaining() < 4) return fail(what);
        value = byteorder::loadLE32(bytes_.data() + at_);
        at_ += 4;
        return true;
    }
    // A count of records of at least `minimum` bytes each that the rest can hold.
    bool count(std::uint32_t& value, std::size_t minimum, const char* what) {
        const std::size_t at = at_;
        if (!u32(value, what)) return false;
        // Dividing avoids a product that could overflow. With 30 bytes left and a minimum of 12, a
        // count of 2 passes and 3 is refused before any record is made.
        if (value > remaining() / minimum) {
            // Steps back so that the error points at the count itself.
            at_ = at;
            return fail(what);
        }
        return true;
    }
    bool bytes(std::vector<std::uint8_t>& out, std::uint32_t length, const char* what) {
        // Checked before the copy, so a damaged length cannot ask for a huge buffer.
        if (remaining() < length) return fail(what);
        out.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                   bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + length));
        at_ += length;
        return true;
    }
    std::size_t remaining() const { return bytes_.size() - at_; }
    bool fail(const char* what) {
        error_ = std::string("bad ") + what + " at offset " + std::to_string(at_);
        return false;
    }
    const std::string& error() const { return error_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    std::string error_;
};

// Class, UID and block count, four bytes each: the size of an object without blocks.
constexpr std::size_t kObjectHeaderSize = 12;
// Five fields of four bytes; a block's data may be empty, so this is its least size.
constexpr std::size_t kBlockHeaderSize = 20;

void put(std::vector<std::uint8_t>& out, std::uint32_t value) {
    // Lowest byte first: 0x12345678 is written as 78 56 34 12.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

bool readBlock(FieldReader& in, WorkspaceBlock& block) {
    std::uint32_t implementation = 0, plugin = 0, length = 0;
    // The chain reads the fields in file order and stops at the first failure, so its order must
    // not change.
    if (!in.u32(implementation, "block implementation") || !in.u32(plugin, "block plug-in") ||
        !in.u32(block.formatMajor, "block format") || !in.u32(block.formatMinor, "block format") ||
        !in.u32(length, "block length") || !in.bytes(block.bytes, length, "block length"))
        return false;
    block.implementation = ImplementationID(implementation);
    block.plugin = PluginID(plugin);
    return true;
}

}  // namespace

std::optional<WorkspaceFile> parseWorkspace(std::span<const std::uint8_t> bytes, std::string& error) {
    FieldReader in(bytes);
    std::uint32_t magic = 0, format = 0, objects = 0;
    WorkspaceFile file;
    // A wrong value is reported after its field was read: a bad signature gives offset 4, a cut
    // one offset 0.
    bool good = in.u32(magic, "signature") && (magic == kWorkspaceMagic || in.fail("signature")) &&
                in.u32(format, "format") && (format == kWorkspaceFormat || in.fail("format")) &&
                in.count(objects, kObjectHeaderSize, "object count");
    for (std::uint32_t i = 0; good && i < objects; ++i) {
        // The reference holds for this turn only, as the next emplace_back may move the objects.
        WorkspaceObject& object = file.objects.emplace_back();
        std::uint32_t objectClass = 0, uid = 0, blocks = 0;
        good = in.u32(objectClass, "object class") && in.u32(uid, "object UID") &&
               in.count(blocks, kBlockHeaderSize, "block count");
        object.objectClass = ClassID(objectClass);
        object.uid = UID(uid);
        for (std::uint32_t b = 0; good && b < blocks; ++b) good = readBlock(in, object.blocks.emplace_back());
    }
    // Left-over bytes count as damage, so a file has to end exactly with its last object.
    if (good && in.remaining() != 0) good = in.fail("end (bytes after the last object)");
    if (!good) {
        error = in.error();
        return std::nullopt;
    }
    return file;
}

std::vector<std::uint8_t> serializeWorkspace(const WorkspaceFile& file) {
    std::vector<std::uint8_t> out;
    put(out, kWorkspaceMagic);
    put(out, kWorkspaceFormat);
    put(out, static_cast<std::uint32_t>(file.objects.size()));
    for (const WorkspaceObject& object : file.objects) {
        put(out, object.objectClass.Get());
        put(out, object.uid.Get());
        // Counts go ahead of their records because the parser needs them to bound its loops.
        put(out, static_cast<std::uint32_t>(object.blocks.size()));
        for (const WorkspaceBlock& block : object.blocks) {
            put(out, block.implementation.Get());
            put(out, block.plugin.Get());
            put(out, block.formatMajor);
            put(out, block.formatMinor);
            put(out, static_cast<std::uint32_t>(block.bytes.size()));
            out.insert(out.end(), block.bytes.begin(), block.bytes.end());
        }
    }
    return out;
}

}  // namespace lintel
