// The looks of the drawn widgets on bosses of the plug-in's classes: their
// defaults, their fields written and read back in one order, and a cut
// stream that changes nothing.
#include "greetpane/LookData.h"
#include "harness/HostSession.h"
#include "lintel/CreateObject.h"
#include "lintel/IXferBytes.h"
#include "lintel/ISubject.h"
#include "lintel/InterfacePtr.h"
#include "lintel/StreamUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace greetpane {
namespace {

using harness::HostSession;

constexpr ClassID kWelcomeButtonBoss{0x1A504};
constexpr ClassID kWelcomePanelBoss{0x1A506};
constexpr ClassID kWelcomeStaticTextBoss{0x1A507};

// Each test gets its own host session with only Greetpane.dll named for loading, so the bosses the
// helpers create come from a running plug-in. The interface pointers a test holds are locals of
// its body, so they are gone before TearDown stops the session.
struct LookData : ::testing::Test {
    void SetUp() override {
        session = std::make_unique<HostSession>(std::vector<std::filesystem::path>{HostSession::plugin(L"Greetpane.dll")});
    }
    // googletest runs this even when SetUp failed, so a session that was never made or is no
    // longer running is passed over. Stop answers with text, and anything but an empty string
    // fails the test.
    void TearDown() override {
        if (session && session->running()) {
            EXPECT_EQ(session->Stop(), "");
        }
    }
    // Each call makes a separate object, even for the same ClassID. The tests rely on this: a
    // second object still has its defaults, so values found on it after a read can only have come
    // from the stream.
    template <class I>
    static InterfacePtr<I> make(ClassID boss) {
        return InterfacePtr<I>(static_cast<I*>(CreateObject(boss, I::kDefaultIID)));
    }
    template <class I>
    static std::vector<std::uint8_t> written(I* data) {
        // ReadWrite works in both directions and the stream decides which, so saving is the same
        // call that read makes on a reading stream. The inner block releases the stream before the
        // buffer is copied out, so the bytes are taken only once the stream is done with them.
        CVirtualXferBytes bytes;
        {
            InterfacePtr<ITSStream> stream(StreamUtil::CreateMemoryStreamWrite(&bytes));
            data->ReadWrite(stream.get(), ImplementationID());
        }
        return {bytes.Data(), bytes.Data() + bytes.Size()};
    }
    template <class I>
    static bool16 read(I* data, const std::vector<std::uint8_t>& content) {
        // Replays saved bytes into an object. The result is the stream's state after ReadWrite, so
        // content that runs out early comes back as kFalse; what the object then holds is for the
        // caller to check.
        CVirtualXferBytes bytes;
        // An empty vector may have a null data pointer, so nothing is written for it. The cut at 0
        // in ACutStreamLeavesEveryLookAsItWas comes this way and reads from an empty buffer.
        if (!content.empty()) bytes.Write(content.data(), static_cast<std::uint32_t>(content.size()));
        // Writing leaves the position behind the content, so without going back to the start the
        // read would find nothing.
        bytes.Seek(0, kSeekFromStart);
        InterfacePtr<ITSStream> stream(StreamUtil::CreateMemoryStreamRead(&bytes));
        data->ReadWrite(stream.get(), ImplementationID());
        return stream->GetState() == kStreamGood ? kTrue : kFalse;
    }
    std::unique_ptr<HostSession> session;
};

// The file data and the label data are saved apart and read into second objects. The values set
// here differ from the defaults checked first, so a field lost on the way would show its default.
TEST_F(LookData, AButtonHoldsTheDialogsLinkSettingsAndReadsThemBack) {
    auto file = make<IWelcomeButtonFileData>(kWelcomeButtonBoss);
    auto label = make<IWelcomeButtonLabelData>(kWelcomeButtonBoss);
    ASSERT_TRUE(file && label);
    EXPECT_EQ(file->GetIconID(), 0);
    EXPECT_EQ(file->GetColor(), (RgbInt{}));
    EXPECT_EQ(std::wstring(label->GetFirstLine().GrabTString()), L"N");
    EXPECT_EQ(std::wstring(label->GetFontName().GrabTString()), L"Tahoma");
    EXPECT_EQ(label->GetFontSize(), 12.0);
    EXPECT_EQ(label->GetSecondSize(), 14.0);

    file->SetIconID(1061);
    file->SetIconOffset({10, 1});
    file->SetColor(255, 128, 0);
    label->SetFirstLine(TSString(L"Brivane Exchange \u00dd\u00dd"));
    label->SetFontName(TSString(L"System"));
    label->SetFontSize(11);
    label->SetFirstPosition({33, 15});
    // The pressed colour is an RgbReal but is kept on the 0 to 255 scale as given; the copy must
    // return the same 182, 38, 66. GetColorReal below is different and scales to 0 to 1.
    label->SetPressedColor({182, 38, 66});
    label->SetPathText(TSString(L"C:\\Work\\\u65e5\u672c.bvd"));
    // Each channel is divided by 255: 255 gives 1.0, 128 gives about 0.502 and 0 gives 0.0.
    EXPECT_EQ(file->GetColorReal(), (RgbReal{1.0, 128 / 255.0, 0.0}));

    const auto fileBytes = written(file.get());
    const auto labelBytes = written(label.get());
    // The saved form is 36 bytes in all. A field added, dropped or resized in ReadWrite shows up
    // here even when writing and reading still agree with each other.
    EXPECT_EQ(fileBytes.size(), 4u + 16 + 4 + 12);
    auto otherFile = make<IWelcomeButtonFileData>(kWelcomeButtonBoss);
    auto otherLabel = make<IWelcomeButtonLabelData>(kWelcomeButtonBoss);
    EXPECT_TRUE(read(otherFile.get(), fileBytes));
    EXPECT_TRUE(read(otherLabel.get(), labelBytes));
    EXPECT_EQ(otherFile->GetIconID(), 1061);
    EXPECT_EQ(otherFile->GetIconOffset(), (TSPoint{10, 1}));
    EXPECT_EQ(otherFile->GetColor(), (RgbInt{255, 128, 0}));
    EXPECT_EQ(std::wstring(otherLabel->GetFirstLine().GrabTString()), L"Brivane Exchange \u00dd\u00dd");
    EXPECT_EQ(std::wstring(otherLabel->GetFontName().GrabTString()), L"System");
    EXPECT_EQ(otherLabel->GetFirstPosition(), (TSPoint{33, 15}));
    EXPECT_EQ(otherLabel->GetPressedColor(), (RgbReal{182, 38, 66}));
    EXPECT_EQ(std::wstring(otherLabel->GetPathText().GrabTString()), L"C:\\Work\\\u65e5\u672c.bvd");
    // Saving the copy again must give the same bytes. This also covers saved fields that are not
    // compared one by one above, such as the font size.
    EXPECT_EQ(written(otherLabel.get()), labelBytes);
}

TEST_F(LookData, PanelsAndTitlesHoldTheirColours) {
    auto panel = make<IWelcomePanelData>(kWelcomePanelBoss);
    auto text = make<IWelcomeTextData>(kWelcomeStaticTextBoss);
    ASSERT_TRUE(panel && text);
    EXPECT_EQ(panel->GetColor(), (RgbReal{}));
    EXPECT_EQ(text->GetTransparent(), kFalse);
    EXPECT_EQ(text->GetFontSize(), 12.0);
    panel->SetColor({242, 242, 242});
    text->SetFontName(TSString(L"System"));
    text->SetFontSize(14);
    text->SetFontStyle(1);
    text->SetTextPosition({0, 11});
    text->SetTextColor({51, 51, 51});
    text->SetTransparent(kTrue);
    // The text colour is set in whole numbers and its real form is scaled: 51 / 255 is 0.2. The
    // panel's colour is real already and stays at 242.
    EXPECT_EQ(text->GetTextColorReal(), (RgbReal{0.2, 0.2, 0.2}));

    auto otherPanel = make<IWelcomePanelData>(kWelcomePanelBoss);
    auto otherText = make<IWelcomeTextData>(kWelcomeStaticTextBoss);
    EXPECT_TRUE(read(otherPanel.get(), written(panel.get())));
    EXPECT_TRUE(read(otherText.get(), written(text.get())));
    EXPECT_EQ(otherPanel->GetColor(), (RgbReal{242, 242, 242}));
    EXPECT_EQ(otherText->GetTextColor(), (RgbInt{51, 51, 51}));
    EXPECT_EQ(otherText->GetTransparent(), kTrue);
    EXPECT_EQ(otherText->GetFontStyle(), 1);
    EXPECT_EQ(otherText->GetTextPosition(), (TSPoint{0, 11}));
}

// Reading has to be all or nothing: an object may take over new values only once the whole stream
// has been read well. Storing each field as it arrives would leave a half-changed look behind.
TEST_F(LookData, ACutStreamLeavesEveryLookAsItWas) {
    auto label = make<IWelcomeButtonLabelData>(kWelcomeButtonBoss);
    auto text = make<IWelcomeTextData>(kWelcomeStaticTextBoss);
    auto file = make<IWelcomeButtonFileData>(kWelcomeButtonBoss);
    ASSERT_TRUE(label && text && file);
    label->SetFirstLine(TSString(L"Document"));
    text->SetTextColor({1, 2, 3});
    file->SetIconID(1055);
    const auto labelBytes = written(label.get()), textBytes = written(text.get()), fileBytes = written(file.get());
    auto freshLabel = make<IWelcomeButtonLabelData>(kWelcomeButtonBoss);
    auto freshText = make<IWelcomeTextData>(kWelcomeStaticTextBoss);
    auto freshFile = make<IWelcomeButtonFileData>(kWelcomeButtonBoss);
    // The cuts are no bytes, three bytes, half, and all but the last byte. The last is the
    // strictest, since nearly every field has been read by then. One object serves all four cuts,
    // so a change let in by an earlier one would show up later too.
    for (std::size_t cut : {std::size_t{0}, std::size_t{3}, labelBytes.size() / 2, labelBytes.size() - 1}) {
        EXPECT_FALSE(read(freshLabel.get(), std::vector(labelBytes.begin(), labelBytes.begin() + cut))) << cut;
        // N is the default first line; the cut bytes were saved from a label that says Document.
        EXPECT_EQ(std::wstring(freshLabel->GetFirstLine().GrabTString()), L"N") << cut;
    }
    EXPECT_FALSE(read(freshText.get(), std::vector(textBytes.begin(), textBytes.end() - 1)));
    EXPECT_EQ(freshText->GetTextColor(), (RgbInt{}));
    EXPECT_FALSE(read(freshFile.get(), std::vector(fileBytes.begin(), fileBytes.end() - 1)));
    EXPECT_EQ(freshFile->GetIconID(), 0);
}

// Hears what a button's subject says on the tracker's protocol.
class RolloverListener final : public IObserver {
public:
    // No reference is counted here, and AddRef and Release do nothing, because the listener lives
    // on the test's stack and must not be deleted by whoever holds it.
    ITSUnknown* QueryInterface(TSIID iid) override { return iid == kObserverIID ? this : nullptr; }
    void AddRef() override {}
    void Release() override {}
    void Update(MessageID change, ISubject*, TSIID protocol, void*) override {
        if (protocol == kWelcomeButtonTrackerIID) heard.push_back(change.Get());
    }
    std::vector<std::uint32_t> heard;
};

TEST_F(LookData, ARolloverIsToldOnceWhenItBeginsAndOnceWhenItEnds) {
    auto tracker = make<IWelcomeButtonTracker>(kWelcomeButtonBoss);
    ASSERT_TRUE(tracker);
    // The subject is asked of the tracker's own object. One from another make call would belong to
    // a different button and hear nothing of this rollover.
    InterfacePtr<ISubject> subject(tracker.get(), UseDefaultIID());
    ASSERT_TRUE(subject);
    RolloverListener listener;
    subject->AttachObserver(&listener, kWelcomeButtonTrackerIID);
    EXPECT_EQ(tracker->IsRolledOver(), kFalse);
    // Ending a rollover that never began must send nothing; the list compared at the end has no
    // entry for it.
    tracker->EndRollover();
    tracker->BeginRollover({115, 10});
    tracker->BeginRollover({5, 5});  // already over it: nothing new
    // Moving within the button changes the last point but sends no message.
    tracker->SetPoint({120, 11});
    EXPECT_EQ(tracker->IsRolledOver(), kTrue);
    EXPECT_EQ(tracker->GetLastPoint(), (TSPoint{120, 11}));
    tracker->EndRollover();
    tracker->EndRollover();
    // The listener is declared after the subject and so is destroyed first. Detaching it here
    // keeps the subject from holding a pointer to a dead observer.
    subject->DetachObserver(&listener, kWelcomeButtonTrackerIID);
    // Of the six calls only the first BeginRollover, which sends 0x768, and the EndRollover after
    // it, which sends 0x767, are heard.
    EXPECT_EQ(listener.heard, (std::vector<std::uint32_t>{0x768, 0x767}));
    EXPECT_EQ(tracker->IsRolledOver(), kFalse);
}

}  // namespace
}  // namespace greetpane
