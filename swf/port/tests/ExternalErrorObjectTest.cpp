/*
 * Checks error observer and resolver objects that are built from C callbacks and reached through
 * method tables bound once for each test. Calls go in two ways, through the raw table entries and
 * through the library's handle classes, and both must end in the same callbacks, which note what
 * they were given in a Heard record. The other concern is lifetime: the release callback runs when
 * the last reference goes, and not before a callback in progress has returned.
 */
#include "VantryTesting.h"
#include "vantryport/ErrorObserverHandles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

using namespace vantry_testing;
using kivclient::ROVVantryErrorObserverRows;

class ExternalObjects : public VantryTest {
protected:
    void SetUp() override {
        VantryTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test looks up an
        // entry in tables that failed to bind.
        ASSERT_TRUE(tables.bind());
    }
    ErrorTables tables;
};

TEST_F(ExternalObjects, ObserverReleaseRunsOnceWithTheUserData) {
    Heard heard;
    KIVContainer observer = newObserver(tables, heard);
    ASSERT_NE(observer, nullptr);
    // This adds a second reference, so the release below leaves the object alive with the count at
    // 0; assigning an empty reference then drops the last one.
    KIV_T_MT::KIVContainerRef second(observer);
    release(observer);
    EXPECT_EQ(heard.releases, 0);
    second = KIV_T_MT::KIVContainerRef();
    EXPECT_EQ(heard.releases, 1);
}

TEST_F(ExternalObjects, ObserverRowsCallTheirCallbacksAndRefuseOtherKinds) {
    Heard heard, resolving;
    KIVContainer observer = newObserver(tables, heard);
    KIVContainer resolver = newResolver(tables, resolving);
    KIVContainer message = newString("text");
    auto warning = tables.observer.proc<ObserverRows::Warning>();
    auto fatal = tables.observer.proc<ObserverRows::FatalError>();
    warning(observer, message, nullptr);
    fatal(observer, message, observer);
    // A resolver and a null are both passed where an observer belongs. Neither call may reach a
    // callback, so each list still holds its single "text".
    warning(resolver, message, nullptr);
    fatal(nullptr, message, nullptr);
    EXPECT_EQ(heard.warnings, std::vector<std::string>{"text"});
    EXPECT_EQ(heard.fatalErrors, std::vector<std::string>{"text"});
    // The library's own handle calls through the observer's method table.
    vantry::CROVVantryErrorObserver handle(observer);
    handle.Warning(message, nullptr);
    EXPECT_EQ(heard.warnings.size(), 2u);
    release(message);
    release(resolver);
    release(observer);
}

// The caller's only reference goes from inside the callback; the object is
// released once the call is over, never while its callback runs.
TEST_F(ExternalObjects, ACallbackDroppingItsOwnObjectIsReleasedAfterTheCall) {
    // The callbacks are plain static functions without captures, so what they share with the test
    // has to be static too, and is reset for each case.
    static KIVContainer object;
    static int releases;
    static int releasesInCallback;
    struct Callbacks {
        static void KIV_CALL released(KIVInt32) { ++releases; }
        static KIVInt32 KIV_CALL dropObject(KIVInt32, KIVContainer, KIVContainer) {
            release(object);
            // Read straight after the only reference is dropped: still 0 here means the release
            // was put off while this callback runs.
            releasesInCallback = releases;
            return 1;
        }
    };
    auto makeObserver = tables.newObserver.proc<NewObserverRows::NewExternalROVVantryErrorObserver>();
    auto makeResolver = tables.newResolver.proc<NewResolverRows::NewExternalROVVantryErrorResolver>();
    auto warning = tables.observer.proc<ObserverRows::Warning>();
    auto fatal = tables.observer.proc<ObserverRows::FatalError>();
    auto resolve = tables.resolver.proc<ResolverRows::ResolveUnknownErrorType>();
    const VantryErrorEventProc drop = Callbacks::dropObject;
    struct Case {
        const char* name;
        std::function<KIVContainer()> make;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"warning", [&] { return makeObserver(0, Callbacks::released, {drop}, {nullptr}); },
         [&] { warning(object, nullptr, nullptr); }},
        {"fatal error", [&] { return makeObserver(0, Callbacks::released, {nullptr}, {drop}); },
         [&] { fatal(object, nullptr, nullptr); }},
        {"resolve", [&] { return makeResolver(0, Callbacks::released, {drop}); },
         [&] { EXPECT_EQ(resolve(object, nullptr, nullptr), 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        releases = 0;
        // Starting at -1 makes a callback that never ran fail the check for 0.
        releasesInCallback = -1;
        object = c.make();
        c.call();
        EXPECT_EQ(releasesInCallback, 0);
        EXPECT_EQ(releases, 1);
    }
}

TEST_F(ExternalObjects, ResolverAnswersWhatItsCallbackAnswers) {
    auto resolve = tables.resolver.proc<ResolverRows::ResolveUnknownErrorType>();
    Heard heard;
    KIVContainer resolver = newResolver(tables, heard);
    KIVContainer message = newString("m");
    // Each answer is asked for twice, first with null data and then with the message, which fixes
    // the front and back of resolvedData. The loop leaves the answer at 0x7fffffff, which the
    // handle's call further down expects.
    for (KIVInt32 answer : {0, 1, 2, -7, 0x7fffffff}) {
        heard.answer = answer;
        EXPECT_EQ(resolve(resolver, message, nullptr), answer);
        EXPECT_EQ(resolve(resolver, message, message), answer);
    }
    EXPECT_EQ(heard.resolvedData.back(), message);
    EXPECT_EQ(heard.resolvedData.front(), nullptr);
    // The stored answer is 0x7fffffff at this point, so 0 shows that the callback was not
    // consulted for a wrong kind or a null.
    EXPECT_EQ(resolve(message, message, nullptr), 0);
    EXPECT_EQ(resolve(nullptr, message, nullptr), 0);
    vantry::CROVVantryErrorResolver handle(resolver);
    EXPECT_EQ(handle.ResolveUnknownErrorType(message, nullptr), 0x7fffffff);
    release(message);
    release(resolver);
    EXPECT_EQ(heard.releases, 0);  // the handle still holds it
}

TEST_F(ExternalObjects, NullReleaseCallbackIsSkipped) {
    auto make = tables.newResolver.proc<NewResolverRows::NewExternalROVVantryErrorResolver>();
    KIVContainer resolver = make(0, nullptr, VantryResolveCallback{nullptr});
    ASSERT_NE(resolver, nullptr);
    release(resolver);
}

TEST_F(ExternalObjects, HandlesRefuseNullAndForeignContainers) {
    try {
        vantry::CROVVantryErrorResolver handle(nullptr);
        ADD_FAILURE() << "a null resolver was taken";
    } catch (const KSMException& error) {
        EXPECT_STREQ(error.what(),
                     "null ROVVantryErrorResolver passed to CROVVantryErrorResolver constructor");
    }
    try {
        vantry::CROVVantryErrorObserver handle(nullptr);
        ADD_FAILURE() << "a null observer was taken";
    } catch (const KSMException& error) {
        EXPECT_STREQ(error.what(),
                     "null ROVVantryErrorObserver passed to CROVVantryErrorObserver constructor");
    }
    // A live container of the wrong kind fails differently from null: a CKIVError instead of a
    // KSMException naming the class.
    KIVContainer names = newNames({});
    try {
        vantry::CROVVantryErrorObserver handle(names);
        ADD_FAILURE() << "an array was taken as an observer";
    } catch (const KIV_T_MT::CKIVError& error) {
        EXPECT_STREQ(error.what(), "invalid container");
    }
    release(names);
}

}  // namespace
