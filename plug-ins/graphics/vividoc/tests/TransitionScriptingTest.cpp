// A spread's page transition as scripts read and write it: the enumerators of
// type, direction and duration, the facade's rules on directions, spreads
// closed to scripts, and undo.
#include "ScriptingTesting.h"
#include "harness/DocumentBuilder.h"
#include "lintel/IDocument.h"
#include "lintel/IScriptSpreadUtils.h"
#include "vividoc_settings/IPageTransitionFacade.h"

#include <gtest/gtest.h>

namespace {

using namespace vividoc_testing;
using namespace vividoc;

// Tests a spread's page transition from two sides: the script provider, asked with the spread's
// script object as parent, and the facade, which sets the starting state and reads back what a
// script write left. Each test builds a fresh document of two spreads, so both start without a
// transition. Tests work on the first spread and use the second mostly to show that a write stays
// where it was aimed. Script and provider pointers are members and must be dropped before the
// document closes.
class TransitionScripting : public ScriptingTest {
protected:
    void SetUp() override {
        ScriptingTest::SetUp();
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(
            R"({"hostdoc": 1, "name": "Two", "pages": [{"uid": 1, "name": "1", "bounds": [0, 0, 100, 100]},
                {"uid": 2, "name": "2", "bounds": [0, 0, 100, 100]}]})",
            "two.json", document_, error))
            << error;
        InterfacePtr<IDocument> document(static_cast<IDocument*>(
            document_.database->Instantiate(document_.database->GetRootUID(), kDocumentIID)));
        // Each of the two pages makes its own spread here; the fetches by index 0 and 1 below rely
        // on that.
        ASSERT_EQ(document->GetSpreadCount(), 2);
        spread_ = document->GetNthSpreadUID(0);
        other_ = document->GetNthSpreadUID(1);
        object_ = InterfacePtr<IScript>(static_cast<IScript*>(document_.database->Instantiate(spread_, kScriptIID)));
        ASSERT_TRUE(object_);
        provider_ = provider(kTransitionProviderBoss);
        ASSERT_TRUE(provider_);
    }
    // The script object was instantiated from the document's database, so it is let go before the
    // document is closed. The base fixture, set up first, is torn down last.
    void TearDown() override {
        object_ = {};
        provider_ = {};
        harness::DocumentBuilder::Close(document_);
        ScriptingTest::TearDown();
    }

    InterfacePtr<Facade::IPageTransitionFacade> facade() { return utils<Facade::IPageTransitionFacade>(); }
    // The kind is kept as the plain number of its class ID, so the defaulted comparison covers all
    // three values at once and one expectation checks the whole transition.
    struct Triple {
        std::uint32_t kind;
        std::int32_t direction;
        std::int32_t speed;
        bool operator==(const Triple&) const = default;
    };
    Triple tripleOf(UID spread) {
        ClassID kind;
        // Starting from -1, which no expected triple uses, makes a value the facade left unwritten
        // show up as a mismatch instead of passing for direction 0.
        std::int32_t direction = -1, speed = -1;
        EXPECT_EQ(facade()->GetPageTransition({document_.database, spread}, &kind, &direction, &speed), kSuccess);
        return {kind.Get(), direction, speed};
    }
    // Goes straight to the facade, past the provider under test. The fatal check ends only this
    // helper, so after a failure the calling test still runs on with the old transition.
    void setTransition(ClassID kind, std::int32_t direction, std::int32_t speed) {
        ASSERT_EQ(facade()->SetPageTransition({document_.database, &spread_, 1}, kind, direction, speed), kSuccess);
    }
    // The parameter takes exactly four characters and the terminator, so a property name of
    // another length does not compile. The answer is turned back into its four characters, padding
    // included, as in "in  ".
    std::string read(const char (&property)[5]) {
        const ScriptAnswer answer = get(provider_, property, object_.get());
        EXPECT_EQ(answer.code, kSuccess) << property;
        return scriptIDText(enumeratorOf(answer.value));
    }

    harness::BuiltDocument document_;
    UID spread_;
    UID other_;
    InterfacePtr<IScript> object_;
    InterfacePtr<IScriptProvider> provider_;
};

// With no transition the facade still reports direction 0 and speed 40, so the direction reads as
// not applicable and the duration reads the same as for a real transition at 40.
TEST_F(TransitionScripting, ASpreadWithoutATransitionReadsNone) {
    EXPECT_EQ(object_->GetObjectType(), kSpreadScriptType);
    EXPECT_EQ(object_->GetUID(), spread_);
    EXPECT_EQ(read("PgTT"), "none");
    EXPECT_EQ(read("PgTD"), "ptNA");
    EXPECT_EQ(read("PgTA"), "enMd");
}

TEST_F(TransitionScripting, ReadsNameTheKindDirectionAndDuration) {
    // Speeds 20 and 60 have names of their own. The zoom out row uses 33, which matches no named
    // speed, and still reads as "enMd", just as 40 does.
    const struct {
        ClassID kind;
        std::int32_t direction;
        std::int32_t speed;
        const char* type;
        const char* directionName;
        const char* duration;
    } cases[] = {{kBlindsPageTransition, 12, 20, "ptBl", "vert", "Fast"},
                 {kBoxPageTransition, 9, 60, "ptBx", "in  ", "ptSL"},
                 {kSplitPageTransition, 16, 40, "ptSp", "ptVO", "enMd"},
                 {kZoomOutPageTransition, 5, 33, "ptZO", "ltrb", "enMd"},
                 {kFadePageTransition, 0, 60, "ptFd", "ptNA", "ptSL"}};
    for (const auto& c : cases) {
        setTransition(c.kind, c.direction, c.speed);
        EXPECT_EQ(read("PgTT"), c.type);
        EXPECT_EQ(read("PgTD"), c.directionName);
        EXPECT_EQ(read("PgTA"), c.duration);
    }
}

TEST_F(TransitionScripting, ANewTypeKeepsADirectionItAllowsOrTakesItsDefault) {
    setTransition(kCoverPageTransition, 5, 60);
    ASSERT_EQ(set(provider_, "PgTT", enumerator("ptBl"), object_.get()).code, kSuccess);
    // Direction 5 is not among those blinds allow, so it becomes 11, while the speed of 60 is
    // carried over from the cover transition.
    EXPECT_EQ(tripleOf(spread_), (Triple{kBlindsPageTransition.Get(), 11, 60})) << "blinds' default direction";
    EXPECT_EQ(tripleOf(other_), (Triple{kInvalidClass.Get(), 0, 40})) << "the other spread stays";

    setTransition(kCoverPageTransition, 5, 20);
    ASSERT_EQ(set(provider_, "PgTT", enumerator("ptZI"), object_.get()).code, kSuccess);
    EXPECT_EQ(tripleOf(spread_), (Triple{kZoomInPageTransition.Get(), 5, 20})) << "zoom in allows left to right";

    ASSERT_EQ(set(provider_, "PgTT", enumerator("none"), object_.get()).code, kSuccess);
    // Only the kind is compared, so what removing the transition does to direction and speed is
    // left open.
    EXPECT_EQ(tripleOf(spread_).kind, kInvalidClass.Get());
}

TEST_F(TransitionScripting, ADirectionTheKindLacksIsRefusedAndChangesNothing) {
    setTransition(kCoverPageTransition, 5, 60);
    // Cover has no "horz" direction. The refusal must give the same error as return code and as
    // script error, name the property at fault, and leave all three stored values alone.
    const ScriptAnswer answer = set(provider_, "PgTD", enumerator("horz"), object_.get());
    EXPECT_EQ(answer.code, kInvalidScriptValueError);
    EXPECT_EQ(answer.scriptError, kInvalidScriptValueError);
    EXPECT_EQ(answer.errorProperty, MakeScriptID("PgTD"));
    EXPECT_EQ(tripleOf(spread_), (Triple{kCoverPageTransition.Get(), 5, 60}));

    // A kind without directions takes none but "not applicable".
    setTransition(kFadePageTransition, 0, 40);
    EXPECT_EQ(set(provider_, "PgTD", enumerator("ltrb"), object_.get()).code, kInvalidScriptValueError);
    EXPECT_EQ(set(provider_, "PgTD", enumerator("ptNA"), object_.get()).code, kSuccess);
    EXPECT_EQ(tripleOf(spread_), (Triple{kFadePageTransition.Get(), 0, 40}));

    // The accepted case: blinds go from their default 11 to 12, the number "vert" stands for, with
    // kind and speed unchanged.
    setTransition(kBlindsPageTransition, 11, 40);
    ASSERT_EQ(set(provider_, "PgTD", enumerator("vert"), object_.get()).code, kSuccess);
    EXPECT_EQ(tripleOf(spread_), (Triple{kBlindsPageTransition.Get(), 12, 40}));
}

TEST_F(TransitionScripting, DurationsMapToTheirSpeeds) {
    setTransition(kWipePageTransition, 1, 40);
    // The order matters: "Fast" leaves 20 behind, so the unknown "zzzz" must visibly move the
    // speed to 40. An unknown duration is thus accepted and taken as 40, where an unsuitable
    // direction is refused.
    const std::pair<const char*, std::int32_t> writes[] = {{"ptSL", 60}, {"Fast", 20}, {"zzzz", 40}, {"enMd", 40}};
    for (const auto& [written, speed] : writes) {
        char id[5] = {};
        // Four characters go into a zeroed array of five, so the terminator stays in place.
        std::copy_n(written, 4, id);
        EXPECT_EQ(set(provider_, "PgTA", enumerator(id), object_.get()).code, kSuccess) << written;
        EXPECT_EQ(tripleOf(spread_), (Triple{kWipePageTransition.Get(), 1, speed})) << written;
    }
}

TEST_F(TransitionScripting, TheCurrentValueChangesNothingAndMarksNothingDirty) {
    setTransition(kPushPageTransition, 2, 60);
    const std::pair<const char*, ScriptData> writes[] = {
        {"PgTT", enumerator("ptPs")}, {"PgTD", enumerator("rtlb")}, {"PgTA", enumerator("ptSL")}};
    for (const auto& [name, value] : writes) {
        char property[5] = {};
        std::copy_n(name, 4, property);
        // A new counter for each write, made after the starting transition is set, so it sees only
        // what this one write marks dirty.
        PreDirtyCounter counter;
        EXPECT_EQ(set(provider_, property, value, object_.get()).code, kSuccess) << name;
        EXPECT_EQ(counter.count(), 0) << name;
    }
    EXPECT_EQ(tripleOf(spread_), (Triple{kPushPageTransition.Get(), 2, 60}));
}

TEST_F(TransitionScripting, UndoRestoresTheSpread) {
    setTransition(kCombPageTransition, 11, 40);
    ASSERT_EQ(set(provider_, "PgTT", enumerator("ptDs"), object_.get()).code, kSuccess);
    EXPECT_EQ(tripleOf(spread_).kind, kDissolvePageTransition.Get());
    // The facade's change and the script's write are separate undo steps: one undo goes back to
    // the comb transition with its 11 and 40, not to a spread without any.
    ASSERT_TRUE(session_->Undo());
    EXPECT_EQ(tripleOf(spread_), (Triple{kCombPageTransition.Get(), 11, 40}));
    ASSERT_TRUE(session_->Redo());
    EXPECT_EQ(tripleOf(spread_).kind, kDissolvePageTransition.Get());
}

TEST_F(TransitionScripting, BadRequestsAndParentsAreTurnedAway) {
    setTransition(kCoverPageTransition, 3, 40);
    const Triple before = tripleOf(spread_);
    // A parent without a spread interface: none, or a preference object.
    const InterfacePtr<IScriptProvider> swf = provider(kSWFPrefsProviderBoss);
    // A real script object fetched through another provider, so the failure below comes from its
    // not being a spread rather than from a missing parent.
    const InterfacePtr<IScript> preferences(get(swf, "swfp").value.QueryObject());
    ASSERT_TRUE(preferences);
    EXPECT_EQ(get(provider_, "PgTT").code, kFailure);
    EXPECT_EQ(set(provider_, "PgTT", enumerator("ptBl"), preferences.get()).code, kFailure);
    // A property of another provider, a value of the wrong type, none, or neither read nor write.
    EXPECT_EQ(get(provider_, "pver", object_.get()).code, kFailure);
    // The type of the value counts, not its spelling: the text "ptBl" is refused like the integer
    // 1. A write with no value at all has its own error code.
    for (const char* name : {"PgTT", "PgTD", "PgTA"}) {
        char property[5] = {};
        std::copy_n(name, 4, property);
        EXPECT_EQ(set(provider_, property, integer(1), object_.get()).code, kInvalidScriptValueError) << name;
        EXPECT_EQ(set(provider_, property, text(L"ptBl"), object_.get()).code, kInvalidScriptValueError) << name;
        EXPECT_EQ(setNothing(provider_, property, object_.get()).code, kScriptNoRequestDataError) << name;
        ScriptEventData neither(ScriptAccess::Neither);
        EXPECT_EQ(ask(provider_, MakeScriptID(property), neither, object_.get()).code, kFailure) << name;
    }
    // Compared once after every bad request, so a single one that got through to the spread would
    // show here.
    EXPECT_EQ(tripleOf(spread_), before);
}

TEST_F(TransitionScripting, ASpreadClosedToScriptsIsRefused) {
    const auto spreads = utils<IScriptSpreadUtils>();
    ASSERT_TRUE(spreads);
    ASSERT_TRUE(spreads->SetSpreadClosedToScripts(document_.database, spread_, kTrue));
    EXPECT_FALSE(spreads->SetSpreadClosedToScripts(document_.database, UID(0xFFFFF), kTrue)) << "no spread";
    for (const char* name : {"PgTT", "PgTD", "PgTA"}) {
        char property[5] = {};
        std::copy_n(name, 4, property);
        // Closing a spread blocks reads as well as writes, and the refused read names the property
        // it was for.
        const ScriptAnswer readAnswer = get(provider_, property, object_.get());
        EXPECT_EQ(readAnswer.code, kInvalidScriptValueError) << name;
        EXPECT_EQ(readAnswer.errorProperty, MakeScriptID(property)) << name;
        EXPECT_EQ(set(provider_, property, enumerator("ptBl"), object_.get()).code, kInvalidScriptValueError);
    }
    // The facade still reads a closed spread, which lets the test see that none of the refused
    // writes took effect.
    EXPECT_EQ(tripleOf(spread_), (Triple{kInvalidClass.Get(), 0, 40}));
    // The other spread stays open, and the spread opens again.
    const InterfacePtr<IScript> other(static_cast<IScript*>(document_.database->Instantiate(other_, kScriptIID)));
    EXPECT_EQ(set(provider_, "PgTT", enumerator("ptFd"), other.get()).code, kSuccess);
    ASSERT_TRUE(spreads->SetSpreadClosedToScripts(document_.database, spread_, kFalse));
    EXPECT_EQ(read("PgTT"), "none");
}

}  // namespace
