// The resources that carry texts: error-string tables, locale indexes, string
// tables and tips.
#include "ReadResource.h"
#include "lintel/HostResourceTypes.h"

namespace lintel {

ResourceRead<std::vector<ErrorString>> readErrorStrings(Bytes bytes, std::uint32_t id) {
    return readResource<std::vector<ErrorString>>(
        bytes, host_resource::kErrorStrings, id, [](ByteReader& in) {
            std::vector<ErrorString> strings;
            // This table counts in 16 bits, the others here in 32. The smallest entry is 5 bytes:
            // a code and the length byte of an empty key.
            const std::uint16_t count = in.count16("error count", 5);
            for (std::uint16_t i = 0; i < count; ++i) {
                ErrorString entry;
                entry.code = ErrorCode(in.u32("error code"));
                // The key has a single length byte and no leading word, unlike the strings read by
                // in.string, so it holds at most 255 bytes.
                const std::uint8_t length = in.u8("key length");
                entry.key = in.bytes(length, "key");
                strings.push_back(std::move(entry));
            }
            return strings;
        });
}

ResourceRead<LocaleIndex> readLocaleIndex(Bytes bytes, std::uint32_t id) {
    return readResource<LocaleIndex>(bytes, host_resource::kLocaleIndex, id, [](ByteReader& in) {
        LocaleIndex index;
        // The type of the resources that the entries point to, such as 504 for string tables; it
        // is kept as read, not checked.
        index.indexedType = in.u32("indexed type");
        // Entries have a fixed size of 8 bytes: two 16-bit selectors and a 32-bit ID. A count of 2
        // with 8 bytes left is refused.
        const std::uint32_t count = in.count32("entry count", 8);
        for (std::uint32_t i = 0; i < count; ++i) {
            LocaleEntry entry;
            entry.featureSet = in.u16("feature-set selector");
            entry.language = in.u16("language selector");
            entry.resource = in.u32("resource ID");
            index.entries.push_back(entry);
        }
        return index;
    });
}

ResourceRead<StringTable> readStringTable(Bytes bytes, std::uint32_t id) {
    return readResource<StringTable>(bytes, host_resource::kStringTable, id, [](ByteReader& in) {
        StringTable table;
        table.language = in.u32("language");
        table.secondCode = in.u32("second code");
        // 12 bytes are two empty strings of 6.
        const std::uint32_t count = in.count32("string count", 12);
        for (std::uint32_t i = 0; i < count; ++i) {
            // The key must be read in its own statement: C++ does not fix the order in which
            // arguments are evaluated, so two reads inside one call could swap key and text.
            std::string key = in.string("key");
            table.entries.emplace_back(std::move(key), in.string("text"));
        }
        return table;
    });
}

ResourceRead<std::vector<TipEntry>> readTips(Bytes bytes, std::uint32_t id) {
    return readResource<std::vector<TipEntry>>(bytes, host_resource::kTips, id, [](ByteReader& in) {
        std::vector<TipEntry> tips;
        // 10 bytes are a widget ID and an empty string.
        const std::uint32_t count = in.count32("tip count", 10);
        for (std::uint32_t i = 0; i < count; ++i) {
            TipEntry tip;
            tip.widget = in.u32("widget ID");
            tip.key = in.string("tip key");
            tips.push_back(std::move(tip));
        }
        return tips;
    });
}

}  // namespace lintel
