// The resources the host reads before it runs any code of a plug-in (version,
// dependencies) and the implementation list it checks registrations against.
#include "ReadResource.h"
#include "lintel/HostResourceTypes.h"

namespace lintel {

ResourceRead<VersionResource> readVersion(Bytes bytes, std::uint32_t id) {
    return readResource<VersionResource>(bytes, host_resource::kVersion, id, [](ByteReader& in) {
        VersionResource version;
        // The fixed words are compared, not skipped, so a different layout fails here with its
        // offset instead of filling the later fields with shifted values.
        in.expect32(0, "leading word");
        version.plugin = PluginID(in.u32("plug-in ID"));
        version.hostMajor = in.u32("version");
        version.hostMinor = in.u32("version");
        version.sdkMajor = in.u32("version");
        version.sdkMinor = in.u32("version");
        version.formatMajor = in.u32("persistent-format version");
        version.formatMinor = in.u32("persistent-format version");
        // Each product is one 4-byte word. A count of 0 is valid and leaves the list empty.
        const std::uint32_t count = in.count32("product count", 4);
        for (std::uint32_t i = 0; i < count; ++i) version.products.push_back(in.u32("product"));
        // string() does not fit here, since it expects the length right after the word 1 and this
        // text has a 2-byte marker in between. With no products and an empty text the whole
        // resource is 44 bytes.
        in.expect32(1, "word before the version text");
        in.expect16(0xFFFE, "version text marker");
        const std::uint16_t length = in.u16("version text length");
        version.versionText = in.bytes(length, "version text");
        return version;
    });
}

ResourceRead<std::vector<Dependency>> readDependencies(Bytes bytes, std::uint32_t id) {
    return readResource<std::vector<Dependency>>(bytes, host_resource::kDependencies, id, [](ByteReader& in) {
        in.expect16(0xFFFE, "marker");
        std::vector<Dependency> dependencies;
        // 18 bytes is an entry with an empty name: 4 for the ID, 6 for the name's leading word and
        // length, and 4 for each version number. A 5-byte name makes it 23.
        const std::uint32_t count = in.count32("dependency count", 18);
        for (std::uint32_t i = 0; i < count; ++i) {
            Dependency dependency;
            dependency.plugin = PluginID(in.u32("plug-in ID"));
            dependency.name = in.string("name");
            dependency.major = in.u32("major version");
            dependency.minor = in.u32("minor version");
            dependencies.push_back(std::move(dependency));
        }
        return dependencies;
    });
}

ResourceRead<std::vector<ImplementationID>> readImplementationList(Bytes bytes, std::uint32_t id) {
    return readResource<std::vector<ImplementationID>>(
        bytes, host_resource::kImplementationList, id, [](ByteReader& in) {
            in.expect32(0x103, "leading word");
            std::vector<ImplementationID> ids;
            // The IDs keep their order in the resource, and repeated ones are kept too. A count of
            // 0 gives an empty list, which is still a successful read.
            const std::uint32_t count = in.count32("implementation count", 4);
            for (std::uint32_t i = 0; i < count; ++i)
                ids.push_back(ImplementationID(in.u32("implementation ID")));
            return ids;
        });
}

}  // namespace lintel
