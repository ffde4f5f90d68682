/*
 * Writes a one-class ABC unit through a ByteCodeStream and checks that the shared buffer made from
 * it matches the stream byte for byte and keeps its size when the stream grows.
 */
#include "PlugInClientTesting.h"
#include "vividoc_abc/ABCFile.h"
#include "vividoc_interactivity/ByteCodeStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using vividoc::ByteCodeStream;

class ByteCodeStreams : public vividoc_testing::PlugInClientTest {};

TEST_F(ByteCodeStreams, CopyTheWholeUnitIntoOneSharedBuffer) {
    start();
    orsk::ABCFile unit;
    unit.AddFrameClass("pkg", "Frame1", true, 0);
    ByteCodeStream stream;
    unit.Write(stream);
    stream.Write("", 0);
    // The floor of 16 bytes keeps the comparison below from passing on a nearly empty stream.
    ASSERT_GT(stream.Bytes().size(), 16u);

    const auto buffer = stream.CopyToSharedBuffer();
    ASSERT_NE(buffer.handle(), nullptr);
    ASSERT_EQ(buffer.size(), stream.Bytes().size());
    EXPECT_EQ(std::memcmp(buffer.data(), stream.Bytes().data(), buffer.size()), 0);

    // The copy is the buffer's own: later writes do not reach it.
    stream.Write("x", 1);
    EXPECT_EQ(buffer.size(), stream.Bytes().size() - 1);
}

}  // namespace
