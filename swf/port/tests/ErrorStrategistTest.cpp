/*
 * Calls the error strategist through its host table rows and pins down how a report is classified,
 * who is told of it and how long each handle lives. The fixture binds the tables before each test
 * and wraps the rows; a test then makes a strategist, may fill its lists and attach observers, and
 * reports conditions by name. Heard records collect the texts that observers and resolvers receive
 * and count their releases. Handles are reference counted: what a test makes it must release,
 * while the arrays the list getters answer are borrowed. The last test uses the C++ class without
 * the rows.
 */
#include "vantryport/ErrorStrategist.h"

#include "VantryTesting.h"
#include "kiv/inspect/kivhost.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace vantry_testing;
using kivclient::ROVVantryErrorStrategistRows;

class Strategist : public VantryTest {
protected:
    // A failed ASSERT here makes the test framework skip the test body, so no test calls through
    // unbound tables.
    void SetUp() override {
        VantryTest::SetUp();
        ASSERT_TRUE(tables.bind());
    }
    // The slot is a template argument, so each row comes back with its own function type and a
    // call with the wrong arguments does not compile.
    template <ROVVantryErrorStrategistRows::Slot Slot>
    kiv::ProcAt<ROVVantryErrorStrategistRows, Slot> row() const {
        return tables.strategist.proc<Slot>();
    }
    // The context is null or a resolver handle. The caller owns the strategist returned and must
    // release it.
    KIVContainer make(KIVContainer context = nullptr) const {
        return row<ROVVantryErrorStrategistRows::NewROVVantryErrorStrategist>()(context);
    }
    // Slot is one of the two Add rows. The array is released before returning, so the strategist
    // has to keep the names by itself.
    template <ROVVantryErrorStrategistRows::Slot Slot>
    bool add(KIVContainer strategist, const std::vector<std::string>& names) const {
        KIVContainer array = newNames(names);
        bool answer = row<Slot>()(strategist, array);
        release(array);
        return answer;
    }
    // Slot is one of the two Get rows. The array answered is borrowed: do not release it.
    template <ROVVantryErrorStrategistRows::Slot Slot>
    KIVContainer conditions(KIVContainer strategist) const {
        return row<Slot>()(strategist);
    }
    bool observe(KIVContainer strategist, KIVContainer observer, bool attach = true) const {
        return attach ? row<ROVVantryErrorStrategistRows::AttachObserver>()(strategist, observer)
                      : row<ROVVantryErrorStrategistRows::RemoveObserver>()(strategist, observer);
    }
    // The condition text serves twice: it is looked up in the lists, and it is the message
    // observers hear. On a valid strategist, false means that this very report was taken as fatal.
    bool report(KIVContainer strategist, const char* condition, bool mayContinue,
                KIVContainer context = nullptr) const {
        KIVContainer message = newString(condition);
        bool answer = row<ROVVantryErrorStrategistRows::Error>()(strategist, message, mayContinue, context);
        release(message);
        return answer;
    }

    ErrorTables tables;
};

TEST_F(Strategist, ConditionListsKeepANameInOneListWithErrorsWinning) {
    KIVContainer strategist = make();
    ASSERT_NE(strategist, nullptr);
    // Four steps in a fixed order: "both" starts as a warning and moves to the errors, "z" is
    // already an error and so stays out of the warnings, the repeated "a" counts once, and an
    // empty array is accepted without changing anything. That leaves a, b as warnings and both, z
    // as errors.
    EXPECT_TRUE(add<ROVVantryErrorStrategistRows::AddWarningConditions>(strategist, {"b", "a", "both", "a"}));
    EXPECT_TRUE(add<ROVVantryErrorStrategistRows::AddErrorConditions>(strategist, {"both", "z"}));
    EXPECT_TRUE(add<ROVVantryErrorStrategistRows::AddWarningConditions>(strategist, {"z"}));
    EXPECT_TRUE(add<ROVVantryErrorStrategistRows::AddWarningConditions>(strategist, {}));

    KIVContainer warnings = conditions<ROVVantryErrorStrategistRows::GetWarningConditions>(strategist);
    EXPECT_EQ(namesIn(warnings), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(namesIn(conditions<ROVVantryErrorStrategistRows::GetErrorConditions>(strategist)),
              (std::vector<std::string>{"both", "z"}));
    // The caller owns no reference: the same array answers again.
    EXPECT_EQ(conditions<ROVVantryErrorStrategistRows::GetWarningConditions>(strategist), warnings);
    release(strategist);
}

TEST_F(Strategist, EmptyContextGivesEmptyLists) {
    KIVContainer strategist = make(nullptr);
    EXPECT_TRUE(namesIn(conditions<ROVVantryErrorStrategistRows::GetWarningConditions>(strategist)).empty());
    EXPECT_TRUE(namesIn(conditions<ROVVantryErrorStrategistRows::GetErrorConditions>(strategist)).empty());
    release(strategist);
}

// What one report means, by the lists, the continue flag and the resolver's answer.
TEST_F(Strategist, ReportsAreClassifiedByListsFlagAndResolver) {
    struct Case {
        const char* condition;
        bool mayContinue;
        // Without a value no resolver is made at all, which is not the same as a resolver
        // answering 0.
        std::optional<KIVInt32> resolverAnswer;
        bool answer;
        int warnings;
        int fatalErrors;
        bool asked;
    };
    // A report that may not continue is fatal, whatever the lists or the resolver say. Otherwise a
    // listed name decides, and the resolver is asked only about unlisted ones: 0 continues and
    // tells nobody, 1 warns, 2 and -1 are fatal. With no resolver an unlisted name is a warning.
    // So "known-warning" with a resolver answering 2 still warns, and the resolver is not asked.
    const Case cases[] = {
        {"known-warning", true, std::nullopt, true, 1, 0, false},
        {"known-warning", false, std::nullopt, false, 0, 1, false},
        {"known-error", true, std::nullopt, false, 0, 1, false},
        {"unknown", true, std::nullopt, true, 1, 0, false},
        {"unknown", true, 0, true, 0, 0, true},
        {"unknown", true, 1, true, 1, 0, true},
        {"unknown", true, 2, false, 0, 1, true},
        {"unknown", true, -1, false, 0, 1, true},
        {"known-warning", true, 2, true, 1, 0, false},
        {"unknown", false, 0, false, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.condition) + (c.mayContinue ? " may continue" : " stops") + " resolver " +
                     (c.resolverAnswer ? std::to_string(*c.resolverAnswer) : "none"));
        Heard observed, resolving;
        resolving.answer = c.resolverAnswer.value_or(0);
        KIVContainer resolver = c.resolverAnswer ? newResolver(tables, resolving) : nullptr;
        KIVContainer strategist = make(resolver);
        // From here the strategist alone holds the resolver, so the release count checked at the
        // end shows that it lets go exactly once. The observer is handled the same way below.
        release(resolver);
        add<ROVVantryErrorStrategistRows::AddWarningConditions>(strategist, {"known-warning"});
        add<ROVVantryErrorStrategistRows::AddErrorConditions>(strategist, {"known-error"});
        KIVContainer observer = newObserver(tables, observed);
        EXPECT_TRUE(observe(strategist, observer));
        release(observer);

        EXPECT_EQ(report(strategist, c.condition, c.mayContinue), c.answer);
        EXPECT_EQ(static_cast<int>(observed.warnings.size()), c.warnings);
        EXPECT_EQ(static_cast<int>(observed.fatalErrors.size()), c.fatalErrors);
        // The resolver records something each time it is called, so an empty list means it was not
        // asked.
        EXPECT_EQ(!resolving.resolvedData.empty(), c.asked);
        for (const auto& heard : {observed.warnings, observed.fatalErrors})
            for (const std::string& text : heard) EXPECT_EQ(text, c.condition);
        // Comes before the release counts are read, since both handles are let go only when the
        // strategist goes.
        release(strategist);
        EXPECT_EQ(observed.releases, 1);
        EXPECT_EQ(resolving.releases, c.resolverAnswer ? 1 : 0);
    }
}

TEST_F(Strategist, AFatalReportSilencesEveryLaterOne) {
    Heard observed;
    KIVContainer strategist = make();
    KIVContainer observer = newObserver(tables, observed);
    observe(strategist, observer);
    EXPECT_FALSE(report(strategist, "first", false));
    // The first report answered false and failed the strategist. Later ones answer true even when
    // they may not continue, and no observer hears them, so only "first" is recorded.
    EXPECT_TRUE(report(strategist, "second", false));
    EXPECT_TRUE(report(strategist, "third", true));
    EXPECT_EQ(observed.fatalErrors, std::vector<std::string>{"first"});
    EXPECT_TRUE(observed.warnings.empty());
    release(observer);
    release(strategist);
}

TEST_F(Strategist, ObserverAttachedTwiceIsToldOnceAndRemovedIsNotTold) {
    Heard first, second;
    KIVContainer strategist = make();
    KIVContainer one = newObserver(tables, first);
    KIVContainer other = newObserver(tables, second);
    observe(strategist, one);
    // The second attach adds nothing: one report raises the count by 1, not 2.
    observe(strategist, one);
    observe(strategist, other);
    EXPECT_TRUE(report(strategist, "w", true));
    EXPECT_EQ(first.warnings.size(), 1u);
    EXPECT_EQ(second.warnings.size(), 1u);
    // After the removal only the first observer hears the next report, so the counts go from 1 and
    // 1 to 2 and 1.
    EXPECT_TRUE(observe(strategist, other, false));
    EXPECT_TRUE(report(strategist, "w", true));
    EXPECT_EQ(first.warnings.size(), 2u);
    EXPECT_EQ(second.warnings.size(), 1u);
    release(one);
    release(other);
    // The removed observer goes with the test's own reference, which shows that removal gave up
    // the strategist's.
    EXPECT_EQ(second.releases, 1);
    EXPECT_EQ(first.releases, 0);  // the strategist still holds it
    release(strategist);
    EXPECT_EQ(first.releases, 1);
}

// An observer that reports again while it is told.
TEST_F(Strategist, AReportDuringAReportIsAnsweredTrueAndNotTold) {
    // The callback is a plain function in a local class and cannot capture locals, so what it
    // needs is static. Statics survive a repeated run of the test, hence the resets below.
    static ROVVantryErrorStrategistError errorRow;
    static KIVContainer strategist;
    static int told;
    static std::vector<bool> nested;
    errorRow = row<ROVVantryErrorStrategistRows::Error>();
    strategist = make();
    told = 0;
    nested.clear();
    struct Callbacks {
        static KIVInt32 KIV_CALL onWarning(KIVInt32, KIVContainer, KIVContainer) {
            ++told;
            KIVContainer message = newString("nested");
            // Reported as not continuable, this would be fatal on its own. Made inside another
            // report it is answered true and told to nobody, so told stays at 1 and the callback
            // does not recurse.
            nested.push_back(errorRow(strategist, message, false, nullptr));
            release(message);
            return 0;
        }
    };
    auto makeObserver = tables.newObserver.proc<NewObserverRows::NewExternalROVVantryErrorObserver>();
    KIVContainer observer = makeObserver(0, nullptr, VantryWarningCallback{Callbacks::onWarning},
                                         VantryFatalErrorCallback{nullptr});
    observe(strategist, observer);
    EXPECT_TRUE(report(strategist, "outer", true));
    EXPECT_EQ(told, 1);
    EXPECT_EQ(nested, std::vector<bool>{true});
    // The nested fatal report was dropped, so the strategist has not failed.
    EXPECT_TRUE(report(strategist, "again", true));
    EXPECT_EQ(told, 2);
    release(observer);
    release(strategist);
}

// A client that ends its work when it hears of a failure drops its last
// reference to the strategist from the callback, while the report still runs.
TEST_F(Strategist, ACallbackDroppingTheLastReferenceLetsTheReportFinishFirst) {
    static KIVContainer strategist;
    static int liveInCallback;
    struct Callbacks {
        static void dropStrategist() {
            release(strategist);
            // Read straight after the release: 1 means the running report keeps the object alive
            // although the client's last reference is gone.
            liveInCallback = KIVHost_Test_LiveContainersBySignature("ROVVantryErrorStrategistKIVImpl");
        }
        static KIVInt32 KIV_CALL onFatal(KIVInt32, KIVContainer, KIVContainer) {
            dropStrategist();
            return 0;
        }
        static KIVInt32 KIV_CALL onResolve(KIVInt32, KIVContainer, KIVContainer) {
            dropStrategist();
            // Makes the report fatal, so the strategist still has observers to tell after its last
            // outside reference was dropped.
            return 2;
        }
    };
    auto makeObserver = tables.newObserver.proc<NewObserverRows::NewExternalROVVantryErrorObserver>();
    auto makeResolver = tables.newResolver.proc<NewResolverRows::NewExternalROVVantryErrorResolver>();
    // The two passes drop the reference at different points. The observer pass reports with the
    // flag false, which is fatal at once and reaches onFatal; the resolver pass reports with it
    // true, so that the resolver is asked first.
    for (bool byResolver : {false, true}) {
        SCOPED_TRACE(byResolver ? "resolver" : "observer");
        // Neither a live nor a dead count, so a callback that was never run cannot pass for one
        // that was.
        liveInCallback = -1;
        Heard heard;
        KIVContainer resolver =
            byResolver ? makeResolver(0, nullptr, VantryResolveCallback{Callbacks::onResolve}) : nullptr;
        // In the resolver pass this observer has no fatal callback, as a second drop would release
        // a reference the client no longer has.
        KIVContainer dropping =
            makeObserver(0, nullptr, VantryWarningCallback{nullptr},
                         VantryFatalErrorCallback{byResolver ? nullptr : Callbacks::onFatal});
        // Attached after the dropping observer, it must still hear the failure, so the report has
        // to run to its end.
        KIVContainer listening = newObserver(tables, heard);
        strategist = make(resolver);
        const KIVContainer reported = strategist;
        observe(reported, dropping);
        observe(reported, listening);
        EXPECT_FALSE(report(reported, "unknown", byResolver));
        EXPECT_EQ(liveInCallback, 1);
        EXPECT_EQ(heard.fatalErrors, std::vector<std::string>{"unknown"});
        // The object is gone once the report returns, so its lifetime was extended for the call
        // and not leaked.
        EXPECT_EQ(KIVHost_Test_LiveContainersBySignature("ROVVantryErrorStrategistKIVImpl"), 0);
        // The strategist is missing from these releases because the callback already gave up its
        // only reference.
        release(listening);
        release(dropping);
        release(resolver);
    }
}

TEST_F(Strategist, RowsRefuseHandlesOfAnotherKind) {
    Heard heard;
    KIVContainer observer = newObserver(tables, heard);
    KIVContainer names = newNames({"x"});
    // A null and two live handles of other kinds. The rows must answer false or null for each
    // instead of reading it as a strategist. The cast gives the braced list a single element type,
    // without which the loop would not compile.
    for (KIVContainer wrong : {static_cast<KIVContainer>(nullptr), observer, names}) {
        EXPECT_FALSE(row<ROVVantryErrorStrategistRows::AddWarningConditions>()(wrong, names));
        EXPECT_FALSE(row<ROVVantryErrorStrategistRows::AddErrorConditions>()(wrong, names));
        EXPECT_EQ(conditions<ROVVantryErrorStrategistRows::GetWarningConditions>(wrong), nullptr);
        EXPECT_EQ(conditions<ROVVantryErrorStrategistRows::GetErrorConditions>(wrong), nullptr);
        EXPECT_FALSE(observe(wrong, observer));
        EXPECT_FALSE(observe(wrong, observer, false));
        EXPECT_FALSE(report(wrong, "x", true));
    }
    release(names);
    release(observer);
    // One release in all: the refused attach calls kept no reference to the observer.
    EXPECT_EQ(heard.releases, 1);
}

TEST_F(Strategist, ClientCallsReachTheStrategistDirectly) {
    vantry::ErrorStrategist strategist;
    Heard heard;
    KIVContainer observer = newObserver(tables, heard);
    strategist.AttachObserver(observer);
    // The strategist took its own reference when the observer was attached, so the test can let go
    // before reporting.
    release(observer);
    KIVContainer message = newString("direct");
    EXPECT_TRUE(strategist.Error(message, true, nullptr));
    release(message);
    EXPECT_EQ(heard.warnings, std::vector<std::string>{"direct"});
    // The class answers a null observer with an exception, whereas the rows above answer a bad
    // strategist handle with false or null.
    EXPECT_THROW(strategist.AttachObserver(nullptr), KIV_T_MT::CKIVError);
}

}  // namespace
