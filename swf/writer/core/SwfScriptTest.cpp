/*
 * Checks the bytes a script turns into once a DoAction tag has taken its actions over. The table
 * builds small scripts through the public calls and shows when pushes merge, when they split and
 * where the constant pool lands. Further tests cover the tag's independence from the script and
 * the 16-bit limit on an action's length.
 */
#include "swf/SwfScript.h"

#include "SwfTesting.h"
#include "swf/DoActionTag.h"
#include "swf/NewSwfTag.h"
#include "swf/OStreamBuffer.h"
#include "swf/SwfBitWriter.h"
#include "swf/SwfException.h"
#include "swf/TagActionList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace swf {
namespace {

using testing::Bytes;
using testing::hexBytes;

// The script's DoAction body: every action and the end byte.
Bytes actionBytes(const SwfScript& script) {
    DoActionTag tag;
    tag.AddActions(script);
    OStreamBuffer sink;
    SwfBitWriter writer{&sink};
    tag.Write(writer);
    return sink.Bytes();
}

TEST(SwfScript, ActionsWriteTheirBytes) {
    struct Case {
        const char* name;
        std::function<void(SwfScript&)> build;
        Bytes bytes;
    };
    const Case cases[] = {
        {"empty script", [](SwfScript&) {}, hexBytes("00")},
        {"one push of three values",
         [](SwfScript& s) {
             // Three values share one action: 96, then length 9 for 5 + 1 + 3 bytes, each value
             // led by its type (07, 02, 09). 300 goes out as 2C 01, and the last 00 ends the
             // action list.
             s.PushInteger(1);
             s.PushNull();
             s.PushConstant(300);
         },
         hexBytes("96 09 00 07 01 00 00 00 02 09 2C 01 00")},
        {"constant pool",
         [](SwfScript& s) {
             // The length 7 covers the 16-bit count and both strings with their closing zeros: 2 +
             // 2 + 3.
             s.AddConstant("a");
             s.AddConstant("bc");
         },
         hexBytes("88 07 00 02 00 61 00 62 63 00 00")},
        {"a repeated constant is added again",
         [](SwfScript& s) {
             // Indexes follow the order of the calls, so the second "a" gets index 1 and is not
             // folded into the first.
             s.AddConstant("a");
             s.AddConstant("a");
         },
         hexBytes("88 06 00 02 00 61 00 61 00 00")},
        {"pop between pushes",
         [](SwfScript& s) {
             s.PushConstant(0);
             // Pop is now the last action, so the next push has to open a new Push record.
             s.AddPop();
             s.PushConstant(1);
         },
         hexBytes("96 02 00 08 00 17 96 02 00 08 01 00")},
        {"first constant ends a push",
         [](SwfScript& s) {
             s.PushInteger(-1);
             // The pool is created here, after the open Push, and closes it: the integer and the
             // constant end up in two Push actions.
             s.AddConstant("k");
             s.PushConstant(0);
         },
         hexBytes("96 05 00 07 FF FF FF FF 88 04 00 01 00 6B 00 96 02 00 08 00 00")},
        {"one-byte actions",
         [](SwfScript& s) {
             // These actions consist of their code alone, with no length field.
             s.AddStop();
             s.AddNewObject();
             s.AddDefineLocal();
             s.AddGetVariable();
             s.AddCallMethod();
         },
         hexBytes("07 40 3C 1C 52 00")},
        {"double, high word first", [](SwfScript& s) { s.PushDouble(1.0); },
         hexBytes("96 09 00 06 00 00 F0 3F 00 00 00 00 00")},
        {"constant index 255 and 256",
         [](SwfScript& s) {
             // 255 is the last index in the one-byte form (type 08); 256 switches to type 09 and
             // two bytes, 00 01.
             s.PushConstant(255);
             s.PushConstant(256);
         },
         hexBytes("96 05 00 08 FF 09 00 01 00")},
    };
    for (const auto& c : cases) {
        SwfScript script;
        c.build(script);
        EXPECT_EQ(actionBytes(script), c.bytes) << c.name;
    }
}

TEST(SwfScript, DoActionClonesSoTheScriptStaysAsItIs) {
    SwfScript script;
    script.PushInteger(5);
    DoActionTag tag;
    tag.AddActions(script);
    script.PushInteger(6);  // grows the script's Push, not the tag's copy
    ASSERT_EQ(tag.actions.records().size(), 1u);
    // Separate record objects show that AddActions cloned the Push and did not share it.
    EXPECT_NE(tag.actions.records()[0].get(), script.actions()[0].get());
    OStreamBuffer sink;
    SwfBitWriter writer{&sink};
    tag.Write(writer);
    EXPECT_EQ(sink.Bytes(), hexBytes("96 05 00 07 05 00 00 00 00"));
}

TEST(SwfScript, ActionLongerThanItsLengthFieldEndsTheWrite) {
    struct Case {
        const char* name;
        std::function<void(SwfScript&)> build;
    };
    // Both bodies come to 65536 bytes, one more than a 16-bit length can state: 65535 + 1 for the
    // pushes, and 2 + 65533 + 1 for the pool with its count and closing zero.
    const Case cases[] = {
        {"push of 65536 bytes",
         [](SwfScript& s) {
             for (int i = 0; i < 13107; ++i) s.PushInteger(i);  // 13107 x 5 bytes
             s.PushNull();
         }},
        {"constant pool of 65536 bytes", [](SwfScript& s) { s.AddConstant(std::string(65533, 'x')); }},
    };
    for (const auto& c : cases) {
        SwfScript script;
        c.build(script);
        SwfBitWriter counter;
        DoActionTag tag;
        tag.AddActions(script);
        // Building the script and handing it to the tag stay outside the try: the limit is meant
        // to show in the write.
        try {
            tag.Write(counter);
            ADD_FAILURE() << c.name << " was written";
        } catch (const SwfException& error) {
            EXPECT_EQ(error.code(), SwfErrorCode::LimitExceeded) << c.name;
            EXPECT_NE(error.message(), nullptr);
        }
    }
    SwfScript largest;
    largest.AddConstant(std::string(65532, 'x'));  // 2 + 65533 bytes: the largest that fits
    // Action code and length take 3 bytes, the body 65535, and the end byte 1.
    EXPECT_EQ(actionBytes(largest).size(), 3u + 65535u + 1u);
}

}  // namespace
}  // namespace swf
