// The host's services only this plug-in binds, reached through the plug-in's
// own handles: progress objects asking the plug-in's progress, EPS clients the
// host plays through the plug-in's client (and EPS paints holding them), and
// colour-pipeline segments with their table.
#include "PlugInClientTesting.h"
#include "kiv/inspect/kivhost.h"
#include "kiv/kiv_plugin.h"
#include "kiv/kiv_rov.h"
#include "vividoc/EPSClientHandles.h"
#include "vividoc/HostObjects.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace vividoc;
using vividoc_testing::referenceCount;
using PlugInServices = vividoc_testing::PlugInClientTest;

// The deletion counter is a reference to a variable of the test, because the object itself is gone
// by the time the count is checked.
struct StopsHalfway : KIVClientProgress {
    explicit StopsHalfway(int& deleted) : deleted(deleted) {}
    ~StopsHalfway() override { ++deleted; }
    // True means go on and false means stop. A fraction of 0.25 answers true and 0.75 false, and
    // exactly 0.5 already stops.
    bool Update(float fraction, KIVInt32, KIVInt32) override {
        ++updates;
        return fraction < 0.5f;
    }
    int& deleted;
    int updates = 0;
};

TEST_F(PlugInServices, AClientProgressAnswersThroughThePlugInsObject) {
    start();
    int deleted = 0;
    // A plain pointer, as the container takes the object over and deletes it with its last
    // release. The test may read updates through it only while it still holds a reference.
    auto* progress = new StopsHalfway(deleted);
    KIVContainer container = NewKIVClientProgress(progress);
    ASSERT_NE(container, nullptr);
    auto* table = GetKIVProgressInterface();
    const auto update = table->proc<KIVProgressRows::Update>();
    EXPECT_EQ(update(container, 0.25f, 0, 0), 1);
    EXPECT_EQ(update(container, 0.75f, 0, 0), 0) << "the object says stop";
    EXPECT_EQ(progress->updates, 2);
    // Adds a second reference to the one from creation and answers the same container. Two
    // releases are therefore needed, and only the second may delete the object.
    EXPECT_EQ(table->proc<KIVProgressRows::AddRef>()(container), container);
    table->proc<KIVProgressRows::Release>()(container);
    EXPECT_EQ(deleted, 0);
    table->proc<KIVProgressRows::Release>()(container);
    EXPECT_EQ(deleted, 1) << "the last release deletes the object";
}

// A client whose two play methods count into the same variable and give the answer chosen at
// construction. The remaining overrides return empty or fixed values.
class PlayingClient : public EPSClient {
public:
    // The 4 given to the base class is the type the host later answers through GetType.
    PlayingClient(int& played, int& deleted, bool plays)
        : EPSClient(4), played_(played), deleted_(deleted), plays_(plays) {}
    ~PlayingClient() override { ++deleted_; }
    bool PlayArtwork(const CROVPort&) override {
        ++played_;
        return plays_;
    }
    KIVInt32 GetInjectionType() override { return 2; }
    KIVContainerRef GetEPSResourceServer() override { return {}; }
    KIVContainerRef GetOPI() override { return {}; }
    KIVContainerRef GetFontPSStream(KIVContainer) override { return {}; }
    void InjectEPSContent(const CKIVSimpleStream&, KIVInt32) override {}
    bool PlayEPS(const CROVGStatePort&) override {
        ++played_;
        return plays_;
    }

private:
    int& played_;
    int& deleted_;
    bool plays_;
};

TEST_F(PlugInServices, TheHostPlaysAnEPSClientThroughThePlugInsObject) {
    start();
    int played = 0, deleted = 0;
    {
        // The counters are declared outside this block so that they outlive the client. At its end
        // the paint goes first and gives up its hold, then the handle drops the last reference,
        // and the client is deleted once.
        const CROVEPSClient client(new PlayingClient(played, deleted, true));
        ASSERT_FALSE(client.empty());
        EXPECT_EQ(referenceCount(client.get()), 1) << "the host's answer is the handle's one reference";
        KIVInt32 type = 0;
        ASSERT_EQ(client.proc<ROVEPSContainerRows::GetType>()(client.get(), &type), nullptr);
        EXPECT_EQ(type, 4);
        EXPECT_TRUE(client.PlayArtwork(nullptr));
        EXPECT_TRUE(client.PlayEPS(nullptr));
        // One call of each play method, both counted in the same variable.
        EXPECT_EQ(played, 2);

        const CROVPaint paint = NewROVEPSPaint(client.get(), nullptr, 0, 0);
        ASSERT_FALSE(paint.empty());
        KIVInt32 paintType = -1;
        ASSERT_EQ(paint.proc<kivclient::ROVPaintRows::GetType>()(paint.get(), &paintType), nullptr);
        EXPECT_EQ(paintType, kROVPaintEPSClient);
        EXPECT_EQ(referenceCount(client.get()), 2) << "the paint holds the client";
        // The paint is a valid container of the wrong kind, so this checks the kind of the
        // argument and not a null. The host's error arrives as an exception from the wrapper.
        EXPECT_THROW(NewROVEPSPaint(paint.get(), nullptr, 0, 0), KIV_NT_NMT::CKIVError)
            << "only an EPS client makes an EPS paint";
    }
    EXPECT_EQ(deleted, 1);
}

TEST_F(PlugInServices, AnEPSClientThatFailsToPlayRaisesItsMessage) {
    start();
    int played = 0, deleted = 0;
    const CROVEPSClient client(new PlayingClient(played, deleted, false));
    ASSERT_FALSE(client.empty());
    std::string message;
    // Caught by hand because the text of the error is needed afterwards. If nothing is thrown the
    // message stays empty and the search below fails.
    try {
        client.PlayArtwork(nullptr);
    } catch (const KIV_NT_NMT::CKIVError& error) {
        message = error.what();
    }
    EXPECT_NE(message.find("client playEPS failed"), std::string::npos) << message;
}

TEST_F(PlugInServices, PipelineSegmentsCarryTheirTableAndHoldTheirNextSegment) {
    start();
    const CGPLineSegment strip = NewStripOverprintSegment();
    const CGPLineSegment decoder = NewEPSDecoderSegment(true, false, true);
    ASSERT_FALSE(strip.empty());
    ASSERT_NE(strip.table(), nullptr);
    EXPECT_TRUE(strip.port().empty()) << "a segment is no port";
    EXPECT_EQ(referenceCount(strip.get()), 1);
    // The strip segment takes a reference of its own to the decoder, which raises the count from
    // the handle's 1 to 2.
    ASSERT_EQ(strip.proc<GPLineSegmentRows::SetNextSegment>()(strip.get(), decoder.get()), nullptr);
    EXPECT_EQ(referenceCount(decoder.get()), 2);
    KIVContainer next = nullptr;
    ASSERT_EQ(strip.proc<GPLineSegmentRows::GetNextSegmentForMethod>()(strip.get(), 0, &next), nullptr);
    EXPECT_EQ(next, decoder.get());
    KIVContainer copy = nullptr;
    ASSERT_EQ(strip.proc<GPLineSegmentRows::Clone>()(strip.get(), &copy), nullptr);
    const CGPLineSegment clone(copy, true);
    EXPECT_FALSE(clone.empty());
    // A clone has to be a container of its own; the same pointer back would only be another hold
    // on the original.
    EXPECT_NE(clone.get(), strip.get());
}

}  // namespace
