#pragma once

#include "ByteReader.h"
#include "HostResources.h"

namespace lintel {

// Runs one reader body and turns a format fault into the result's message.
template <class T, class Body>
ResourceRead<T> readResource(Bytes bytes, std::uint16_t type, std::uint32_t id, Body body) {
    ResourceRead<T> result;
    try {
        ByteReader reader(bytes, type, id);
        result.value = body(reader);
        reader.expectEnd();
    } catch (const ResourceFormatError& error) {
        result.value.reset();
        result.error = error.what();
    }
    return result;
}

}  // namespace lintel
