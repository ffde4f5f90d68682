#pragma once

#include <string_view>

// The texts every YRF document carries in its root element, and the package's media type, shared
// by the movie writer and the export plug-in's own YRF writer so that both name the same ones.
namespace swf::yrf {

// The namespace of the authoring format: a name of the project's own, never fetched.
inline constexpr const char kNamespace[] = "urn:brivane:yrf:document";
// The XML Schema instance namespace, as its standard fixes it.
inline constexpr const char kSchemaInstanceNamespace[] = "http://www.w3.org/2001/XMLSchema-instance";
// Where the schema file lies, relative to the document.
inline constexpr const char kSchemaLocation[] = "../Javascript/Scripts/YRF_schema.xsd";
// "xsi:schemaLocation": the namespace, a space and the schema's location.
inline constexpr const char kSchemaLocationValue[] =
    "urn:brivane:yrf:document ../Javascript/Scripts/YRF_schema.xsd";

// The media type of a YRF package, its stored "mimetype" entry.
inline constexpr const char kPackageMediaType[] = "application/vnd.brivane.yrf+zip";

static_assert(std::string_view(kSchemaLocationValue).starts_with(kNamespace) &&
                  std::string_view(kSchemaLocationValue).ends_with(kSchemaLocation) &&
                  std::string_view(kSchemaLocationValue).size() ==
                      std::string_view(kNamespace).size() + 1 + std::string_view(kSchemaLocation).size(),
              "the schema location value is the namespace, a space and the location");

}  // namespace swf::yrf
