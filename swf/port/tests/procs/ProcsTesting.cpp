/*
 * Gives each test bound procedures and cleans up what it creates. SetUp starts the base fixture
 * before binding; the helpers record handles and atoms in kept_ and atoms_, which TearDown empties
 * before the base fixture shuts down. The exported helper joins them: a memory stream, Export2,
 * then the bytes read back.
 */
#include "ProcsTesting.h"

#include "kivhandles/Streams.h"
#include "vantryport/HostPositionableStream.h"

#include <gtest/gtest.h>

#include <cstring>

namespace vantry_testing {

void ProcsTest::SetUp() {
    VantryTest::SetUp();
    // A fatal failure here makes googletest skip the test body, though TearDown still runs.
    ASSERT_TRUE(procs.bind(acquire()));
}

void ProcsTest::TearDown() {
    // Parts first: a movie's last container deletes the movie and every part with it.
    for (auto handle = kept_.rbegin(); handle != kept_.rend(); ++handle) release(*handle);
    kept_.clear();
    atoms_.clear();
    VantryTest::TearDown();
}

KIVContainer ProcsTest::newMovie() {
    KIVContainer movie = procs.newMovie();
    EXPECT_NE(movie, nullptr);
    return kept(movie);
}

KIVContainer ProcsTest::kept(KIVContainer handle) {
    // Null is not recorded, so TearDown releases only real handles.
    if (handle) kept_.push_back(handle);
    return handle;
}

KIVAtom ProcsTest::atom(const char* text) { return atoms_.emplace_back(text).atom(); }

KIV_T_MT::KIVSharedBufferRef ProcsTest::buffer(const std::vector<uint8_t>& bytes) {
    KIV_T_MT::KIVSharedBufferRef held;
    held.Allocate(static_cast<KIVUInt32>(bytes.size()));
    // An empty vector may give a null data(), which memcpy must not receive even for zero bytes.
    if (!bytes.empty()) std::memcpy(held.data(), bytes.data(), bytes.size());
    return held;
}

KIVContainer ProcsTest::memoryStream() { return kept(KIV_T_MT::NewKIVMemoryStream()); }

std::vector<uint8_t> ProcsTest::bytesOf(KIVContainer stream) {
    vantry::HostPositionableStream host{KIV_T_MT::CKIVPositionableStream(stream)};
    return host.AllBytes();
}

std::vector<uint8_t> ProcsTest::exported(KIVContainer movie, KIVInt32 compress) {
    KIVContainer stream = memoryStream();
    if (!procs.export2(movie, stream, compress)) return {};
    return bytesOf(stream);
}

std::string textOf(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace vantry_testing
