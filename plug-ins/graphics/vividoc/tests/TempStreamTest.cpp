// The temporary stream: what is written reaches the callback set before the
// stream opened, once, when it closes; it opens once at a time, and again
// after closing.
#include "SettingsTesting.h"
#include "vividoc_yrf/IVividocTempStreamData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace vividoc_testing;
using vividoc::GraphicsSmartPtr;

class Receiver final : public IVividocTempStreamData::Callback {
public:
    void StreamClosed(ITSStream* finished) override {
        if (!finished) {
            received.push_back("<none>");
            return;
        }
        std::string bytes;
        char step[256];
        for (std::uint32_t count; (count = finished->Read(step, sizeof step)) > 0;) bytes.append(step, count);
        received.push_back(bytes);
    }
    std::vector<std::string> received;
};

class TempStreams : public SettingsTest {
protected:
    // A new temporary stream with a callback, as the package writer makes it.
    InterfacePtr<ITSStream> newStream(IVividocTempStreamData::Callback* callback) {
        InterfacePtr<ITSStream> stream = create<ITSStream>(kVividocTempStreamBoss, kStreamIID);
        EXPECT_TRUE(stream);
        if (!stream) return stream;
        const InterfacePtr<IVividocTempStreamData> data(stream.get(), UseDefaultIID());
        EXPECT_TRUE(data);
        if (data) data->SetCallback(callback);
        return stream;
    }
    static bool open(ITSStream* stream) { return static_cast<VividocTempStreamBase*>(stream)->Open(); }
    static void write(ITSStream* stream, const std::string& bytes) {
        EXPECT_EQ(stream->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())), bytes.size());
    }
};

TEST_F(TempStreams, TheWrittenBytesReachTheCallbackWhenTheStreamCloses) {
    GraphicsSmartPtr<Receiver> receiver(new Receiver);
    auto stream = newStream(receiver.get());
    ASSERT_TRUE(stream);
    ASSERT_TRUE(open(stream.get()));
    write(stream.get(), "0123456789");
    EXPECT_TRUE(receiver->received.empty());
    stream->Close();
    EXPECT_EQ(receiver->received, std::vector<std::string>{"0123456789"});
    stream->Close();  // closed already: nothing more arrives
    EXPECT_EQ(receiver->received.size(), 1u);
    EXPECT_EQ(stream->GetState(), kStreamGood);
}

TEST_F(TempStreams, ReleasingAnOpenStreamClosesItAndTheCallbackIsHeldMeanwhile) {
    auto* receiver = new Receiver;
    receiver->AddRef();  // the test's own look at it after the stream let go
    {
        auto stream = newStream(receiver);
        receiver->Release();  // the creator's reference: the stream's data holds one now
        ASSERT_TRUE(open(stream.get()));
        write(stream.get(), "abc");
    }
    EXPECT_EQ(receiver->received, std::vector<std::string>{"abc"});
    EXPECT_EQ(receiver->GetRefCount(), 1);
    receiver->Release();
}

TEST_F(TempStreams, AStreamLeftBadReportsItsBytesLost) {
    GraphicsSmartPtr<Receiver> receiver(new Receiver);
    auto stream = newStream(receiver.get());
    ASSERT_TRUE(stream);
    ASSERT_TRUE(open(stream.get()));
    write(stream.get(), "part");
    stream->SetState(kStreamBad);  // as a write the disk refused leaves it
    stream->Close();
    EXPECT_EQ(receiver->received, std::vector<std::string>{"<none>"});
}

TEST_F(TempStreams, ClosingWithoutACallbackCallsNothing) {
    auto stream = newStream(nullptr);
    ASSERT_TRUE(stream);
    ASSERT_TRUE(open(stream.get()));
    write(stream.get(), "lost on purpose");
    stream->Close();
}

TEST_F(TempStreams, ASecondOpenFailsAndTheFirstStaysValid) {
    GraphicsSmartPtr<Receiver> first(new Receiver);
    auto stream = newStream(first.get());
    ASSERT_TRUE(stream);
    ASSERT_TRUE(open(stream.get()));
    write(stream.get(), "one");
    EXPECT_FALSE(open(stream.get()));
    write(stream.get(), "two");
    stream->Close();
    EXPECT_EQ(first->received, std::vector<std::string>{"onetwo"});

    // Opened again, the stream takes the callback set since.
    GraphicsSmartPtr<Receiver> second(new Receiver);
    const InterfacePtr<IVividocTempStreamData> data(stream.get(), UseDefaultIID());
    data->SetCallback(second.get());
    EXPECT_EQ(data->GetCallback(), second.get());
    ASSERT_TRUE(open(stream.get()));
    write(stream.get(), "three");
    stream->Close();
    EXPECT_EQ(second->received, std::vector<std::string>{"three"});
    EXPECT_EQ(first->received.size(), 1u);
}

}  // namespace
