// The resources that describe a plug-in's bosses: class table, aliases and
// selection extensions.
#include "ReadResource.h"
#include "lintel/HostResourceTypes.h"

namespace lintel {
namespace {

std::pair<std::uint32_t, std::uint32_t> readPair(ByteReader& in, const char* what) {
    // Read in a statement of its own so that the first word is plainly taken before the second.
    const std::uint32_t first = in.u32(what);
    return {first, in.u32(what)};
}

}  // namespace

ResourceRead<std::vector<ClassRecord>> readClassTable(Bytes bytes, std::uint32_t id) {
    return readResource<std::vector<ClassRecord>>(bytes, host_resource::kClassTable, id, [](ByteReader& in) {
        std::vector<ClassRecord> records;
        // 14 bytes is the smallest record: a 2-byte kind, two 4-byte class IDs and a 4-byte pair
        // count of 0. Two pairs make it 30.
        const std::uint32_t count = in.count32("class count", 14);
        for (std::uint32_t i = 0; i < count; ++i) {
            ClassRecord record;
            // Taken before the kind is read, so that the message points at the kind itself.
            const std::size_t kindAt = in.offset();
            const std::uint16_t kind = in.u16("class-table kind");
            // Checked before the cast, so a record only ever holds one of the two named kinds.
            if (kind != 1 && kind != 2) in.fail(kindAt, "unknown class-table kind " + std::to_string(kind));
            record.kind = static_cast<ClassRecord::Kind>(kind);
            record.classID = ClassID(in.u32("class ID"));
            record.parent = ClassID(in.u32("parent class ID"));
            // A pair is two 4-byte IDs. The check is against the rest of the resource, so a count
            // that is too large for this record but still fits goes on into the bytes of the next
            // one.
            const std::uint32_t pairs = in.count32("pair count", 8);
            for (std::uint32_t p = 0; p < pairs; ++p) {
                const auto [iid, impl] = readPair(in, "interface pair");
                record.pairs.emplace_back(TSIID(iid), ImplementationID(impl));
            }
            records.push_back(std::move(record));
        }
        return records;
    });
}

ResourceRead<std::vector<ImplementationAlias>> readAliases(Bytes bytes, std::uint32_t id) {
    return readResource<std::vector<ImplementationAlias>>(
        bytes, host_resource::kAliases, id, [](ByteReader& in) {
            std::vector<ImplementationAlias> aliases;
            const std::uint32_t count = in.count32("alias count", 8);
            for (std::uint32_t i = 0; i < count; ++i) {
                // The plug-in's own ID comes first and the host's second, the order
                // ImplementationAlias keeps.
                const auto [own, host] = readPair(in, "alias");
                aliases.emplace_back(ImplementationID(own), ImplementationID(host));
            }
            return aliases;
        });
}

ResourceRead<SelectionExtensions> readSelectionExtensions(Bytes bytes, std::uint32_t id) {
    return readResource<SelectionExtensions>(
        bytes, host_resource::kSelectionExtensions, id, [](ByteReader& in) {
            SelectionExtensions extensions;
            // The class ID stands once, before the count, and applies to all the pairs: two pairs
            // make 4 + 4 + 16 = 24 bytes.
            extensions.hostClass = ClassID(in.u32("host class ID"));
            const std::uint32_t count = in.count32("extension count", 8);
            for (std::uint32_t i = 0; i < count; ++i) {
                const auto [suite, extension] = readPair(in, "extension pair");
                extensions.pairs.emplace_back(ImplementationID(suite), ImplementationID(extension));
            }
            return extensions;
        });
}

}  // namespace lintel
