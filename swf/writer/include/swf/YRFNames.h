#pragma once

// The texts every YRF document carries in its root element, shared by the movie writer and the
// export plug-in's own YRF writer so that both packages name the same namespace and schema.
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

}  // namespace swf::yrf
