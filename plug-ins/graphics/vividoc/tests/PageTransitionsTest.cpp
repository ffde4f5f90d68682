// The kinds of page transition, their movie files, the spreads' records, and
// the command and facade that change and read them.
#include "SettingsTesting.h"
#include "harness/DocumentBuilder.h"
#include "harness/Recorder.h"
#include "lintel/ErrorUtils.h"
#include "lintel/IDocument.h"
#include "lintel/StreamUtil.h"
#include "vividoc_settings/IPageTransitionFacade.h"
#include "vividoc_settings/IPageTransitionInfo.h"
#include "vividoc_settings/IPageTransitionList.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>

namespace {

using namespace vividoc_testing;
using namespace vividoc;

// An empty file gives "", which lets the case tables write "" for a file that was left unset.
std::string fileName(const BVFile& file) {
    if (file.IsEmpty()) return "";
    return std::filesystem::path(file.GetPathText().Data()).filename().string();
}

class PageTransitions : public SettingsTest {
protected:
    // Movie files in the presets' page-transition folder, made before the
    // kinds resolve their files.
    void addMovies(std::initializer_list<const wchar_t*> names) {
        const auto folder = session_->presetsFolder() / L"Page Transitions";
        std::filesystem::create_directories(folder);
        // Each stream is a temporary that closes at the end of its statement, so the file is
        // complete on disk before a kind looks for it. The text inside has no meaning to the
        // tests.
        for (const wchar_t* name : names) std::ofstream(folder / name) << "movie";
    }

    InterfacePtr<Facade::IPageTransitionFacade> facade() { return utils<Facade::IPageTransitionFacade>(); }
};

// Adds a document of three pages to the session. The tests rely on it giving three spreads, which
// they address as spreads_[0] to spreads_[2].
class SpreadTransitions : public PageTransitions {
protected:
    void SetUp() override {
        // The base class goes first, because the document is built inside the running session.
        PageTransitions::SetUp();
        std::string error;
        // A failed ASSERT here skips the test body, but TearDown still runs and closes whatever
        // was built.
        ASSERT_TRUE(harness::DocumentBuilder::Build(
            R"({"hostdoc": 1, "name": "Three", "pages": [{"uid": 1, "name": "1", "bounds": [0, 0, 100, 100]},
                {"uid": 2, "name": "2", "bounds": [0, 0, 100, 100]},
                {"uid": 3, "name": "3", "bounds": [0, 0, 100, 100]}]})",
            "three.json", document_, error))
            << error;
        // The interface is asked for by ID and comes back untyped, so the cast must name the same
        // interface as the ID.
        InterfacePtr<IDocument> document(static_cast<IDocument*>(
            document_.database->Instantiate(document_.database->GetRootUID(), kDocumentIID)));
        for (std::int32_t at = 0; at < document->GetSpreadCount(); ++at)
            spreads_.push_back(document->GetNthSpreadUID(at));
        ASSERT_EQ(spreads_.size(), 3u);
    }
    void TearDown() override {
        // The document is closed while the session still runs, the reverse of the order in SetUp.
        harness::DocumentBuilder::Close(document_);
        PageTransitions::TearDown();
    }

    UIDList all() const {
        return {document_.database, spreads_.data(), static_cast<std::int32_t>(spreads_.size())};
    }
    UIDList only(const UID& spread) const { return {document_.database, &spread, 1}; }
    // The list is empty but still carries the database, which is how a call can find the document
    // when it treats an empty list as the whole document.
    UIDList none() const { return {document_.database, nullptr, 0}; }

    // One spread's settings as plain numbers, with the class as its raw ID. The defaulted
    // comparison covers the three members, so a wrong speed fails a test as surely as a wrong
    // class.
    struct Triple {
        std::uint32_t transition;
        std::int32_t direction;
        std::int32_t speed;
        bool operator==(const Triple&) const = default;
    };
    Triple tripleOf(UID spread) {
        ClassID transition;
        // No test stores -5, so an output that the facade failed to write would show up in the
        // comparison.
        std::int32_t direction = -5, speed = -5;
        EXPECT_EQ(facade()->GetPageTransition({document_.database, spread}, &transition, &direction, &speed),
                  kSuccess);
        return {transition.Get(), direction, speed};
    }
    // Results follow the order of spreads_, so comparing two of these lists also checks which
    // spread changed.
    std::vector<Triple> triples() {
        std::vector<Triple> all;
        for (UID spread : spreads_) all.push_back(tripleOf(spread));
        return all;
    }

    harness::BuiltDocument document_;
    std::vector<UID> spreads_;
};

TEST_F(PageTransitions, TheListHoldsTheThirteenKindsInOrder) {
    const std::pair<ClassID, const char*> kinds[] = {
        {kBlindsPageTransition, "Blinds"},      {kBoxPageTransition, "Box"},
        {kCombPageTransition, "Comb"},          {kCoverPageTransition, "Cover"},
        {kDissolvePageTransition, "Dissolve"},  {kFadePageTransition, "Fade"},
        {kPageTurnPageTransition, "Page Turn"}, {kPushPageTransition, "Push"},
        {kSplitPageTransition, "Split"},        {kUncoverPageTransition, "Uncover"},
        {kWipePageTransition, "Wipe"},          {kZoomInPageTransition, "Zoom In"},
        {kZoomOutPageTransition, "Zoom Out"}};
    auto transitions = facade();
    // A fatal check, since the loop below goes by position and would make little sense with
    // another count.
    ASSERT_EQ(transitions->GetPageTransitionCount(), 13);
    for (std::int32_t at = 0; at < 13; ++at) {
        SCOPED_TRACE(at);
        EXPECT_EQ(transitions->GetNthPageTransitionClass(at), kinds[at].first);
        EXPECT_EQ(ToUTF8(transitions->GetNthPageTransitionName(at, kTrue)), kinds[at].second);
        // Looking the class up again must lead back to the same position, so the index can serve
        // as a stable handle within the list.
        EXPECT_EQ(transitions->FindPageTransitionIndex(kinds[at].first), at);
    }
    EXPECT_EQ(ToUTF8(Translated("kNoPageTransition")), "No Page Transition");
    EXPECT_EQ(ToUTF8(Translated("kSetPageTransition")), "Set Page Transition");
}

TEST_F(PageTransitions, KindsOfferTheirDirectionsAndDefaults) {
    struct Case {
        ClassID kind;
        std::vector<std::int32_t> directions;
        std::int32_t defaultDirection;
    };
    // Cover and Zoom Out share these eight directions, and both start from the first one.
    const std::vector<std::int32_t> eight = {1, 2, 3, 4, 5, 6, 7, 8};
    // A kind without real directions still reports one entry, 0, so its count is 1 and its default
    // is 0.
    const Case cases[] = {{kBlindsPageTransition, {11, 12}, 11}, {kBoxPageTransition, {9, 10}, 9},
                          {kCoverPageTransition, eight, 1},      {kFadePageTransition, {0}, 0},
                          {kPageTurnPageTransition, {0}, 0},     {kSplitPageTransition, {13, 14, 15, 16}, 13},
                          {kZoomOutPageTransition, eight, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.Get());
        InterfacePtr<IPageTransition> kind(facade()->QueryPageTransition(c.kind));
        ASSERT_TRUE(kind);
        std::vector<std::int32_t> directions;
        for (std::int32_t at = 0; at < kind->GetDirectionCount(); ++at)
            directions.push_back(kind->GetNthDirection(at));
        // The order counts as well as the contents, because directions are read by position.
        EXPECT_EQ(directions, c.directions);
        // One past the last position answers 0. For Blinds, with 11 and 12 at positions 0 and 1,
        // that is position 2.
        EXPECT_EQ(kind->GetNthDirection(kind->GetDirectionCount()), 0);
        EXPECT_EQ(kind->GetDefaultDirection(), c.defaultDirection);
        EXPECT_EQ(kind->GetDefaultSpeed(), kMediumSpeed);
    }
}

TEST_F(PageTransitions, MoviesAreChosenByDirectionAndSpeed) {
    // Just these five movies exist, so a lookup for another name has to leave the file unset.
    addMovies({L"blinds_horizontal_fast.swf", L"blinds_horizontal_med.swf", L"fade_slow.swf", L"pageturn.swf",
               L"split_verticalout_med.swf"});
    struct Case {
        ClassID kind;
        std::int32_t direction, speed;
        const char* file;  // "" when the file stays as given
    };
    // Speed 20 picks the fast movie, 40 and 45 the medium one and 60 the slow one, so a speed
    // between the named ones still finds a movie. Fade ignores direction 7 because its file name
    // has no direction part. Page Turn has one movie for everything, so even speed -1 finds it.
    const Case cases[] = {
        {kBlindsPageTransition, 11, 20, "blinds_horizontal_fast.swf"},
        {kBlindsPageTransition, 11, 45, "blinds_horizontal_med.swf"},
        {kBlindsPageTransition, 11, 60, ""},  // no such movie in the presets
        {kBlindsPageTransition, 1, 20, ""},   // not a direction of blinds
        {kFadePageTransition, 7, 60, "fade_slow.swf"},
        {kPageTurnPageTransition, 3, 20, "pageturn.swf"},
        {kPageTurnPageTransition, 0, -1, "pageturn.swf"},
        {kSplitPageTransition, 16, 40, "split_verticalout_med.swf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind.Get()) + "/" + std::to_string(c.direction) + "/" +
                     std::to_string(c.speed));
        InterfacePtr<IPageTransition> kind(facade()->QueryPageTransition(c.kind));
        // A new empty file for each case: if the kind finds no movie and leaves it alone, fileName
        // gives "".
        BVFile file;
        kind->GetTransitionFile(c.direction, c.speed, file);
        EXPECT_EQ(fileName(file), c.file);
        // The folder is compared just for the cases that expect a movie, as an empty file has no
        // parent folder to check.
        if (*c.file) {
            EXPECT_EQ(std::filesystem::path(file.GetPathText().Data()).parent_path(),
                      session_->presetsFolder() / L"Page Transitions");
        }
    }
    // This movie was not made above, nor was the one for Box. With the folder in place, the
    // representative file is named without checking that it is there.
    InterfacePtr<IPageTransition> zoomOut(facade()->QueryPageTransition(kZoomOutPageTransition));
    EXPECT_EQ(fileName(zoomOut->GetRepresentativeFile()), "zoomin_down_med.swf")
        << "Zoom In's movie, as shipped";
    InterfacePtr<IPageTransition> box(facade()->QueryPageTransition(kBoxPageTransition));
    EXPECT_EQ(fileName(box->GetRepresentativeFile()), "box_in_med.swf") << "named whether or not it exists";
}

TEST_F(PageTransitions, WithoutTheFolderTheRepresentativeFileIsTheFolder) {
    // addMovies is not called here, so the presets have no page-transition folder when the kind
    // works out its files.
    InterfacePtr<IPageTransition> blinds(facade()->QueryPageTransition(kBlindsPageTransition));
    EXPECT_EQ(std::filesystem::path(blinds->GetRepresentativeFile().GetPathText().Data()),
              session_->presetsFolder() / L"Page Transitions");
    BVFile file;
    // Direction 11 and speed 20 would give the fast horizontal movie if it existed. Here the file
    // must stay empty and not fall back to the folder.
    blinds->GetTransitionFile(11, 20, file);
    EXPECT_EQ(file.IsEmpty(), kTrue);
}

// The movie table applies to every locale: each key the kinds make names its file.
TEST_F(PageTransitions, EveryMovieKeyTranslatesToItsFile) {
    // A movie key is the kind's own key followed by direction and speed, as in
    // kCoverPageTransition + LeftUp + Slow. Fade's key has the speed alone, Page Turn's ends in
    // File, and the representative movies use Rep.
    const std::pair<const char*, const char*> rows[] = {
        {"kNoPageTransitionRep", "Blip Arrow.swf"},
        {"kPageTransitionFolderTextKey", "Page Transitions"},
        {"kPageTurnPageTransitionDir", "page turn"},
        {"kZoomInPageTransitionDir", "zoom in"},
        {"kBlindsPageTransitionRep", "blinds_horizontal_med.swf"},
        {"kDissolvePageTransitionRep", "dissolve_med.swf"},
        {"kPageTurnPageTransitionRep", "pageturn.swf"},
        {"kZoomOutPageTransitionRep", "zoomin_down_med.swf"},
        {"kCoverPageTransitionLeftUpSlow", "cover_leftup_slow.swf"},
        {"kSplitPageTransitionVertOutMedium", "split_verticalout_med.swf"},
        {"kFadePageTransitionFast", "fade_fast.swf"},
        {"kPageTurnPageTransitionFile", "pageturn.swf"},
        {"kBoxPageTransitionOutFast", "box_out_fast.swf"},
        {"kWipePageTransitionRightDownMedium", "wipe_rightdown_med.swf"},
    };
    for (const auto& [key, file] : rows) EXPECT_EQ(ToUTF8(Translated(key)), file) << key;
    ASSERT_EQ(session_->Restart(), "");
    // From here on session_ is null, so nothing below may reach through it. The next lookup is
    // answered by the German session.
    session_ = nullptr;
    harness::HostSession german({harness::HostSession::plugin(L"Vividoc.dll")}, harness::kGerman);
    // A movie key must give the same file name as before, because the files on disk are not
    // renamed for a locale.
    EXPECT_EQ(ToUTF8(Translated("kCoverPageTransitionLeftUpSlow")), "cover_leftup_slow.swf");
    EXPECT_EQ(german.Stop(), "");
}

TEST_F(PageTransitions, IndexAndLookupMisses) {
    auto transitions = facade();
    // The list is asked directly as well as through the facade, since the two report a miss in
    // different ways: the list by a return value and a reset output, the facade by the value it
    // returns.
    InterfacePtr<IPageTransitionList> list(QuerySessionPreferences<IPageTransitionList>());
    EXPECT_EQ(list->QueryNthTransition(-1), nullptr);
    EXPECT_EQ(list->QueryNthTransition(13), nullptr);
    // Starting from 7 shows that a miss writes -1 and does not just leave the old value. The class
    // below starts as Fade for the same reason.
    std::int32_t index = 7;
    EXPECT_EQ(list->FindTransitionIndex(kInvalidClass, index), kFalse);
    EXPECT_EQ(index, -1);
    ClassID found = kFadePageTransition;
    EXPECT_EQ(list->GetNthTransitionClass(13, found), kFalse);
    EXPECT_EQ(found, kInvalidClass);
    // The facade turns a position outside 0 to 12 into an invalid class or an empty name, so
    // callers may pass an unchecked index.
    EXPECT_EQ(transitions->GetNthPageTransitionClass(-1), kInvalidClass);
    EXPECT_EQ(transitions->GetNthPageTransitionName(99, kTrue).IsEmpty(), kTrue);
    // No kind has this ID. Unlike kInvalidClass it looks like a real class, so it tests the search
    // itself.
    EXPECT_EQ(transitions->QueryPageTransition(ClassID(0x12345)), nullptr);
    EXPECT_EQ(transitions->FindPageTransitionIndex(ClassID(0x12345)), -1);
    EXPECT_EQ(transitions->GetPageTransitionName(ClassID(0x12345), kTrue).IsEmpty(), kTrue);
}

TEST_F(PageTransitions, NamesAreFoundTranslatedOrByTheirKeys) {
    auto transitions = facade();
    // With kTrue the name is compared with the translated names, with kFalse with the untranslated
    // keys. "Blinds" is therefore found the first way and missed the second.
    EXPECT_EQ(transitions->FindPageTransitionIndexByName(TSString(L"Blinds"), kTrue), 0);
    EXPECT_EQ(transitions->FindPageTransitionIndexByName(TSString(L"Blinds"), kFalse), -1);
    EXPECT_EQ(transitions->FindPageTransitionIndexByName(TSString(L"kBlindsPageTransition"), kFalse), 0);
    EXPECT_EQ(transitions->FindPageTransitionClassByName(TSString(L"Zoom Out"), kTrue),
              kZoomOutPageTransition);
    // The whole name has to match: "Zoom" begins both "Zoom In" and "Zoom Out" but finds neither.
    EXPECT_EQ(transitions->FindPageTransitionClassByName(TSString(L"Zoom"), kTrue), kInvalidClass);
    EXPECT_EQ(ToUTF8(transitions->GetPageTransitionName(kPageTurnPageTransition, kFalse)),
              "kPageTurnPageTransition");
}

TEST_F(PageTransitions, DirectionZeroIsAlwaysSupported) {
    auto transitions = facade();
    // Direction 0 is accepted before the kind matters, so even an unknown class passes. This
    // answer does not prove that the class exists.
    EXPECT_TRUE(transitions->IsDirectionSupported(ClassID(0x12345), 0));
    EXPECT_FALSE(transitions->IsDirectionSupported(ClassID(0x12345), 1));
    // Split offers 13 to 16, so 15 is accepted, while 1 is refused although Cover has it.
    EXPECT_TRUE(transitions->IsDirectionSupported(kSplitPageTransition, 15));
    EXPECT_FALSE(transitions->IsDirectionSupported(kSplitPageTransition, 1));
}

TEST_F(SpreadTransitions, ANewRecordHasNoTransitionAndStoresClassSpeedDirection) {
    // A record that was never set reads as no class, direction 0 and speed 40. Other tests use
    // this triple to recognise an untouched spread.
    EXPECT_EQ(tripleOf(spreads_[0]), (Triple{0, 0, 40}));
    EXPECT_FALSE(facade()->HasPageTransition({document_.database, spreads_[0]}));
    InterfacePtr<IPageTransitionInfo> info(static_cast<IPageTransitionInfo*>(
        document_.database->Instantiate(spreads_[1], kPageTransitionInfoIID)));
    ASSERT_TRUE(info);
    // Writing the values a record already holds must not mark the database as about to change,
    // otherwise a call without effect would dirty the document.
    PreDirtyCounter counter;
    info->SetTransitionClass(kInvalidClass);
    info->SetDirection(0);
    info->SetSpeed(40);
    EXPECT_EQ(counter.count(), 0);

    // The command changes the same record that info points to, so info can write out the new
    // values below.
    ASSERT_EQ(facade()->SetPageTransition(only(spreads_[1]), kCoverPageTransition, 6, 60), kSuccess);
    CVirtualXferBytes bytes;
    {
        // The inner block releases the stream before the bytes are read, so nothing is still held
        // back in it.
        InterfacePtr<ITSStream> stream(StreamUtil::CreateMemoryStreamWrite(&bytes));
        info->ReadWrite(stream.get(), kPageTransitionInfoImpl);
    }
    // Three fields of four bytes each: class, speed, direction. 60 stands before 6 although the
    // call passes the direction first. Changing this order would make stored documents unreadable.
    const std::vector<std::uint8_t> expected = {0xCB, 0x05, 0x02, 0, 60, 0, 0, 0, 6, 0, 0, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.Data(), bytes.Data() + bytes.Size()), expected);
    EXPECT_TRUE(facade()->HasPageTransition({document_.database, spreads_[1]}));
    // An empty list asks about the whole document here, and the one spread set above is enough for
    // a yes.
    EXPECT_TRUE(facade()->AnyHasPageTransition(none()));
}

TEST_F(SpreadTransitions, TheCommandFillsTheDefaultDirectionAndRefusesWhatDoesNotExist) {
    auto transitions = facade();
    // Direction 0 asks for the kind's default, which for Blinds is 11. Fade's default is 0 itself,
    // so nothing changes for the spread after it.
    EXPECT_EQ(transitions->SetPageTransition(only(spreads_[0]), kBlindsPageTransition, 0, 20), kSuccess);
    EXPECT_EQ(tripleOf(spreads_[0]), (Triple{kBlindsPageTransition.Get(), 11, 20}));
    EXPECT_EQ(transitions->SetPageTransition(only(spreads_[1]), kFadePageTransition, 0, 40), kSuccess);
    EXPECT_EQ(tripleOf(spreads_[1]), (Triple{kFadePageTransition.Get(), 0, 40}));
    // Now Blinds/11/20, Fade/0/40 and an untouched third spread. The three differ, so a refused
    // command that wrote to even one of them would be noticed.
    const auto before = triples();

    struct Refusal {
        std::uint32_t kind;
        std::int32_t direction, speed;
        ErrorCode code;
    };
    // Direction 1 is valid for other kinds but not for Blinds; the next three lie outside every
    // kind's range. A negative speed is refused whatever the kind, even when the class is 0 and
    // the command would just remove the transition.
    const Refusal refusals[] = {
        {kBlindsPageTransition.Get(), 1, 40, kPageTransBadDirectionError},
        {kBlindsPageTransition.Get(), -1, 40, kPageTransBadDirectionError},
        {kBlindsPageTransition.Get(), 17, 40, kPageTransBadDirectionError},
        {kBlindsPageTransition.Get(), 0x7FFFFFFF, 40, kPageTransBadDirectionError},
        {0x12345, 0, 40, kPageTransCannotFindError},
        {kBlindsPageTransition.Get(), 11, INT_MIN, kPageTransSettingError},
        {kFadePageTransition.Get(), 0, -1, kPageTransSettingError},
        {0, 0, -20, kPageTransSettingError},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(std::to_string(r.kind) + "/" + std::to_string(r.direction) + "/" +
                     std::to_string(r.speed));
        PreDirtyCounter counter;
        EXPECT_EQ(transitions->SetPageTransition(all(), ClassID(r.kind), r.direction, r.speed), r.code);
        // A refusal has to come before the first write, since the list covers all three spreads
        // and a late one would leave some of them changed.
        EXPECT_EQ(counter.count(), 0);
        EXPECT_EQ(triples(), before);
        // The error code is global, so it is cleared to keep one row's refusal from affecting the
        // next.
        TSSetGlobalErrorCode(kSuccess);
    }
    EXPECT_EQ(ToUTF8(ErrorUtils::TSGetErrorString(kPageTransSettingError)),
              "Cannot set page transition information.");
    EXPECT_EQ(ToUTF8(ErrorUtils::TSGetErrorString(kPageTransCannotFindError)),
              "Cannot find the requested page transition.");
    EXPECT_EQ(ToUTF8(ErrorUtils::TSGetErrorString(kPageTransBadDirectionError)),
              "The specified direction is not supported by the page transition.");

    // No class removes the transition, with the direction given.
    EXPECT_EQ(transitions->SetPageTransition(only(spreads_[0]), kInvalidClass, 3, 60), kSuccess);
    // Without a kind there is nothing to check the direction against, so 3 is stored as given
    // along with the speed.
    EXPECT_EQ(tripleOf(spreads_[0]), (Triple{0, 3, 60}));
}

TEST_F(SpreadTransitions, AnEmptyListChangesNothingOrEverySpreadOfTheDocument) {
    auto transitions = facade();
    // The plain call takes the list literally: no spreads, nothing to do, and still a success.
    EXPECT_EQ(transitions->SetPageTransition(none(), kWipePageTransition, 2, 20), kSuccess);
    EXPECT_EQ(triples(), std::vector<Triple>(3, Triple{0, 0, 40}));
    EXPECT_FALSE(transitions->AnyHasPageTransition(none()));
    // This call reads the same empty list as every spread of the document, which it finds through
    // the list's database. Mixing up the two calls would change a whole document.
    EXPECT_EQ(transitions->SetPageTransitionOfSpreads(none(), kWipePageTransition, 2, 20), kSuccess);
    EXPECT_EQ(triples(), std::vector<Triple>(3, Triple{kWipePageTransition.Get(), 2, 20}));
}

TEST_F(SpreadTransitions, ObjectsWithoutARecordAreSkippedAndAnswerFailure) {
    InterfacePtr<IPageList> pages(static_cast<IPageList*>(
        document_.database->Instantiate(document_.database->GetRootUID(), kPageListIID)));
    // A page is a real object of the document but carries no transition record of its own.
    const UID page = pages->GetNthPageUID(0);
    // The page comes first, so the test also shows that skipping it does not end the work on the
    // spread behind it.
    const UID mixed[] = {page, spreads_[2]};
    EXPECT_EQ(facade()->SetPageTransition({document_.database, mixed, 2}, kBoxPageTransition, 10, 40),
              kSuccess);
    EXPECT_EQ(tripleOf(spreads_[2]), (Triple{kBoxPageTransition.Get(), 10, 40}));
    // The outputs start with values that differ from the defaults, so the checks below prove that
    // a failed read resets them to those of a new record.
    ClassID transition = kBoxPageTransition;
    std::int32_t direction = 5, speed = 5;
    EXPECT_EQ(facade()->GetPageTransition({document_.database, page}, &transition, &direction, &speed),
              kFailure);
    EXPECT_EQ(transition, kInvalidClass);
    EXPECT_EQ(direction, 0);
    EXPECT_EQ(speed, 40);
    // Null outputs are allowed when the caller wants just the result code.
    EXPECT_EQ(facade()->GetPageTransition({document_.database, page}, nullptr, nullptr, nullptr), kFailure);
}

TEST_F(SpreadTransitions, TheCommonTransitionComparesWholeTriples) {
    auto transitions = facade();
    ASSERT_EQ(transitions->SetPageTransition(only(spreads_[0]), kPushPageTransition, 4, 20), kSuccess);
    // The middle spread differs from its neighbours in speed alone, the smallest difference that
    // can break the match.
    ASSERT_EQ(transitions->SetPageTransition(only(spreads_[1]), kPushPageTransition, 4, 60), kSuccess);
    ASSERT_EQ(transitions->SetPageTransition(only(spreads_[2]), kPushPageTransition, 4, 20), kSuccess);
    ClassID common = kInvalidClass;
    // The answer is no because of the speeds 20, 60 and 20, yet the shared class is still filled
    // in. A caller has to go by the return value and not by the class.
    EXPECT_FALSE(transitions->GetCommonPageTransition(all(), common));
    EXPECT_EQ(common, kPushPageTransition);
    // Leaving out the middle spread makes the remaining two triples equal.
    const UID same[] = {spreads_[0], spreads_[2]};
    EXPECT_TRUE(transitions->GetCommonPageTransition({document_.database, same, 2}, common));
    EXPECT_EQ(common, kPushPageTransition);
}

TEST_F(SpreadTransitions, TheDocumentHearsOneLazyChangeAndUndoRestores) {
    // The recorder listens at the document's root, because the change is announced there and not
    // at each spread.
    InterfacePtr<ITSUnknown> root(
        document_.database->Instantiate(document_.database->GetRootUID(), kBossIID));
    {
        // The recorder lives just in this block, so the undo and redo below are not recorded.
        harness::ChangeRecorder recorder(root.get(), kPageTransitionInfoIID);
        ASSERT_EQ(facade()->SetPageTransition(none(), kUncoverPageTransition, 0, 60), kSuccess);
        EXPECT_TRUE(recorder.changes().empty()) << "no spreads, no change";
        ASSERT_EQ(facade()->SetPageTransition(all(), kUncoverPageTransition, 0, 60), kSuccess);
        // Three changed spreads give one announcement. Observers learn which spreads are meant
        // from the lazy items.
        EXPECT_EQ(recorder.changes(),
                  (std::vector<harness::ObservedChange>{
                      {MessageID(kSetPageTransitionCmdBoss.Get()), kPageTransitionInfoIID}}));
        EXPECT_EQ(recorder.lazyItems(),
                  (std::vector<std::vector<UID>>{{spreads_[0], spreads_[1], spreads_[2]}}))
            << "the change names every spread of the list";
        recorder.clear();
        // The spreads are given in reverse, which shows that the lazy items keep the caller's
        // order and are not sorted.
        const UID some[] = {spreads_[2], spreads_[0]};
        ASSERT_EQ(facade()->SetPageTransition({document_.database, some, 2}, kFadePageTransition, 0, 60),
                  kSuccess);
        EXPECT_EQ(recorder.lazyItems(), (std::vector<std::vector<UID>>{{spreads_[2], spreads_[0]}}));
    }
    // Spread 1 was left out of the second command and keeps the first one's result. Its direction
    // is 1 because 0 was replaced by Uncover's default.
    EXPECT_EQ(triples(), (std::vector<Triple>{{kFadePageTransition.Get(), 0, 60},
                                              {kUncoverPageTransition.Get(), 1, 60},
                                              {kFadePageTransition.Get(), 0, 60}}));
    // Takes back the Fade command alone, so the two spreads it changed return to Uncover.
    ASSERT_TRUE(session_->Undo());
    EXPECT_EQ(triples(), std::vector<Triple>(3, Triple{kUncoverPageTransition.Get(), 1, 60}));
    // Read after one undo, so the front step is the command that set Uncover. It kept one snapshot
    // for each of its three spreads.
    const auto steps = harness::Recorder::UndoStack();
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front().name, "Set Page Transition") << "the step is named by the key's translation";
    EXPECT_EQ(steps.front().snapshots, 3);
    // The second undo leads back to the values of a new record, direction and speed included.
    ASSERT_TRUE(session_->Undo());
    EXPECT_EQ(triples(), std::vector<Triple>(3, Triple{0, 0, 40}));
    ASSERT_TRUE(session_->Redo());
    EXPECT_EQ(triples(), std::vector<Triple>(3, Triple{kUncoverPageTransition.Get(), 1, 60}));
}

}  // namespace
