// The SWF and YRF export preferences as scripts read and write them: the
// conversions, the bounds of each value, the fit sizes a front document
// gives, the page range and the flattener style, and what a refused or
// malformed write leaves behind.
#include "PreferenceValues.h"
#include "ScriptingTesting.h"
#include "harness/DocumentBuilder.h"
#include "lintel/ErrorUtils.h"
#include "lintel/IExportPageRange.h"
#include "lintel/ITransparency.h"
#include "support/TempDir.h"
#include "support/TestDepth.h"
#include "vividoc_settings/VividocIDs.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <random>

namespace {

using namespace vividoc_testing;

// The places of the SWF set's values (PreferenceValues.h).
enum SWFValue : std::size_t {
    // The jump from 8 to 12 leaves room for the other page curl values: slope at 9, tease at 10
    // and grab percentage at 11. The names for places 1 to 7 also fit the YRF list, but the fit
    // names do not, since its fit starts at 10.
    kCompression = 0, kJPEGQuality = 1, kResolution = 2, kResamplingType = 3, kThreshold = 4,
    kReaderSpreads = 5, kRasterizePages = 6, kTextPolicy = 7, kCurl = 8, kButtons = 12, kHyperlinks = 13,
    kCurveQuality = 14, kStyle = 15, kHTML = 16, kTransitions = 17, kViewAfter = 18, kFitMethod = 19,
    kFitOption = 20, kFitWidth = 21, kFitHeight = 22, kFitScale = 23, kNetwork = 24,
};
// The YRF set's own places.
enum YRFValue : std::size_t { kRasterFormat = 0, kFlattenTransparency = 8 };

// Holds one script provider per preference set and, where a test opens one, a front document.
// Tests write through a provider and then read the session's preferences directly, so a wrong
// conversion on the way in cannot be hidden by the same mistake on the way out.
class PrefsScripting : public ScriptingTest {
protected:
    void SetUp() override {
        ScriptingTest::SetUp();
        swf_ = provider(kSWFPrefsProviderBoss);
        yrf_ = provider(kYRFPrefsProviderBoss);
        ASSERT_TRUE(swf_ && yrf_);
    }
    void TearDown() override {
        // Tests that open no document leave the database null, so there is nothing to close. The
        // document and both providers are let go before the base class takes down what it set up.
        if (document_.database) harness::DocumentBuilder::Close(document_);
        swf_ = {};
        yrf_ = {};
        ScriptingTest::TearDown();
    }

    // Looks the preferences up afresh on each call, which lets it work again after a restart.
    // valuesOf dereferences the pointer, so this must not be called while the session preferences
    // are detached.
    std::vector<double> swfValues() { return valuesOf(sessionPreferences<ISWFExportPreferences>()); }
    std::vector<double> yrfValues() { return valuesOf(sessionPreferences<IYRFExportPreferences>()); }
    InterfacePtr<IExportPageRange> swfRange() {
        return InterfacePtr<IExportPageRange>(
            static_cast<IExportPageRange*>(QuerySessionPreferences(vividoc::kSWFExportPageRangeIID)));
    }

    // A front document of one page of that size.
    void openFrontDocument(double width, double height) {
        // The page's bounds start at 0, 0, so width and height are also its far corner. An ASSERT
        // that fails in here ends only this helper, and the calling test runs on.
        std::string error;
        const std::string text = R"({"hostdoc": 1, "name": "Front", "pages": [{"uid": 1, "name": "1", "bounds": [0, 0, )" +
                                 std::to_string(width) + ", " + std::to_string(height) +
                                 R"(], "items": [{"uid": 100, "rect": [0, 0, 10, 10]}]}]})";
        ASSERT_TRUE(harness::DocumentBuilder::Build(text, "front.json", document_, error)) << error;
        ASSERT_TRUE(harness::DocumentBuilder::Select(document_, {100}));
    }

    // Expects the write refused with the invalid-value error and nothing changed.
    void expectRefused(const InterfacePtr<IScriptProvider>& provider, const char (&property)[5], const ScriptData& value,
                       const std::string& what) {
        // Both sets are recorded first, so a write that lands in the wrong set is noticed too. The
        // error must appear as the return code and as the script error, and must name the refused
        // property. The page range is not part of either list and is not compared here. EXPECT is
        // used throughout, so callers can loop over many values and see each failure.
        const auto swf = swfValues();
        const auto yrf = yrfValues();
        const ScriptAnswer answer = set(provider, property, value);
        EXPECT_EQ(answer.code, kInvalidScriptValueError) << property << " " << what;
        EXPECT_EQ(answer.scriptError, kInvalidScriptValueError) << property << " " << what;
        EXPECT_EQ(answer.errorProperty, MakeScriptID(property)) << property << " " << what;
        EXPECT_EQ(swfValues(), swf) << property << " " << what;
        EXPECT_EQ(yrfValues(), yrf) << property << " " << what;
    }

    harness::BuiltDocument document_;
    InterfacePtr<IScriptProvider> swf_;
    InterfacePtr<IScriptProvider> yrf_;
};

TEST_F(PrefsScripting, EachProviderAnswersItsOwnPreferenceObjectAndNoOther) {
    const ScriptAnswer swfObject = get(swf_, "swfp");
    ASSERT_EQ(swfObject.code, kSuccess);
    const InterfacePtr<IScript> swfe(swfObject.value.QueryObject());
    ASSERT_TRUE(swfe);
    EXPECT_EQ(swfe->GetObjectType(), MakeScriptID("swfe"));
    const ScriptAnswer yrfObject = get(yrf_, "yrfp");
    const InterfacePtr<IScript> yrfe(yrfObject.value.QueryObject());
    ASSERT_TRUE(yrfe);
    EXPECT_EQ(yrfe->GetObjectType(), MakeScriptID("yrfe"));

    // Another set's object, another provider's property and an unknown one fail.
    EXPECT_EQ(get(swf_, "yrfp").code, kFailure);
    // These reads expect the plain failure code, unlike a bad value for a known property, which
    // gives the invalid-value error.
    EXPECT_EQ(get(yrf_, "swfp").code, kFailure);
    EXPECT_EQ(get(yrf_, "psrc").code, kFailure);
    EXPECT_EQ(get(swf_, "pvth").code, kFailure);
    EXPECT_EQ(get(swf_, "zzzz").code, kFailure);
    EXPECT_EQ(set(swf_, "swfp", integer(1)).code, kFailure) << "the preference object is read-only";
}

TEST_F(PrefsScripting, ReadsConvertTheSessionValues) {
    // The expected enumerators stand for the values of a new set: JPEG quality 2 reads as enMd,
    // for example, and compression 2 as srac. The page range is the exception, as it comes from
    // its own interface and not from the set.
    const struct {
        const char* property;
        ScriptID expected;
    } enumerations[] = {{"pvjq", MakeScriptID("enMd")}, {"pvrt", MakeScriptID("bdSm")},
                        {"pvte", MakeScriptID("tepl")}, {"pvss", MakeScriptID("vvsc")},
                        {"ftop", MakeScriptID("ftof")}, {"psrc", MakeScriptID("srac")},
                        {"pscq", MakeScriptID("enMd")}, {"pcty", MakeScriptID("prna")}};
    for (const auto& expected : enumerations) {
        // The helpers take an array of exactly five characters, so a name from the table is copied
        // into one. Zeroing it first leaves the terminator in place after the four copied
        // characters.
        char property[5] = {};
        std::copy_n(expected.property, 4, property);
        const ScriptAnswer answer = get(swf_, property);
        EXPECT_EQ(answer.code, kSuccess) << property;
        EXPECT_EQ(scriptIDText(enumeratorOf(answer.value)), scriptIDText(expected.expected)) << property;
    }
    std::int32_t resolution = 0;
    EXPECT_EQ(get(swf_, "pver").value.GetInt32(&resolution), kSuccess);
    EXPECT_EQ(resolution, 72);
    double scale = 0;
    EXPECT_EQ(get(yrf_, "dstf").value.GetTSReal(&scale), kSuccess);
    EXPECT_EQ(scale, 100.0);
    std::vector<ScriptData> size;
    ASSERT_EQ(get(swf_, "ftwh").value.GetList(&size), kSuccess);
    ASSERT_EQ(size.size(), 2u);
    std::int32_t width = 0, height = 0;
    EXPECT_EQ(size[0].GetInt32(&width), kSuccess);
    EXPECT_EQ(size[1].GetInt32(&height), kSuccess);
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(1024, 768));
    bool16 curl = kFalse;
    EXPECT_EQ(get(swf_, "psip").value.GetBoolean(&curl), kSuccess);
    EXPECT_EQ(curl, kTrue);
    EXPECT_EQ(scriptIDText(enumeratorOf(get(yrf_, "pyrf").value)), "SEpg");
    // Starts at the opposite of the expected answer, so a read that leaves the variable untouched
    // fails the test. The zeros and kFalse above serve the same purpose.
    bool16 flatten = kTrue;
    EXPECT_EQ(get(yrf_, "pvth").value.GetBoolean(&flatten), kSuccess);
    EXPECT_EQ(flatten, kFalse);

    // A stored value without an enumerator cannot be read.
    sessionPreferences<ISWFExportPreferences>()->SetJPEGQuality(9);
    const ScriptAnswer unknown = get(swf_, "pvjq");
    EXPECT_EQ(unknown.code, kInvalidScriptValueError);
    EXPECT_EQ(unknown.scriptError, kInvalidScriptValueError);
}

TEST_F(PrefsScripting, CurveQualityReadsTheNearestStepAndWritesTheStepsValue) {
    auto preferences = sessionPreferences<ISWFExportPreferences>();
    // The steps sit at 1, 3, 5, 7 and 10. A value halfway between two steps reads as the upper
    // one: 2 gives enLw and 6 gives enHi. From 8 on the answer is enMx, and anything up to 1 is
    // enMn. Reading and writing back can therefore move the stored number, as 2 becomes 3.
    const std::pair<std::int32_t, const char*> reads[] = {{-3, "enMn"}, {0, "enMn"}, {1, "enMn"}, {2, "enLw"},
                                                          {3, "enLw"},  {5, "enMd"}, {6, "enHi"}, {7, "enHi"},
                                                          {8, "enMx"},  {99, "enMx"}};
    for (const auto& [stored, expected] : reads) {
        preferences->SetCurveQuality(stored);
        EXPECT_EQ(scriptIDText(enumeratorOf(get(swf_, "pscq").value)), expected) << stored;
    }
    const std::pair<const char*, std::int32_t> writes[] = {{"enMn", 1}, {"enLw", 3}, {"enMd", 5}, {"enHi", 7},
                                                           {"enMx", 10}};
    for (const auto& [written, stored] : writes) {
        char id[5] = {};
        std::copy_n(written, 4, id);
        EXPECT_EQ(set(swf_, "pscq", enumerator(id)).code, kSuccess);
        EXPECT_EQ(preferences->GetCurveQuality(), stored) << written;
    }
    // Curve quality refuses a foreign enumerator outright, whereas the properties of the next test
    // accept one and store a fallback.
    expectRefused(swf_, "pscq", enumerator("ftof"), "an enumerator of another table");
}

TEST_F(PrefsScripting, AnEnumeratorOutsideItsTableStoresTheDefault) {
    // The stored number is the fallback of the conversion, which need not be what a new set holds:
    // resampling type falls back to 0 where a new set has 3, and fit method to 1 where a new set
    // has 2. The fit option and curve quality are left out because they refuse unknown
    // enumerators.
    const struct {
        const char* property;
        std::size_t place;
        double stored;
    } cases[] = {{"pvjq", kJPEGQuality, 2}, {"pvrt", kResamplingType, 0}, {"pvte", kTextPolicy, 0},
                 {"pvss", kFitMethod, 1},   {"psrc", kCompression, 2}};
    auto preferences = sessionPreferences<ISWFExportPreferences>();
    // Starting from the changed values lets a fallback show: JPEG quality goes from 4 to 2 and
    // compression from 0 to 2. The fit method already is 1 here, so for it the test shows only
    // that the write succeeds and leaves 1.
    setValues(preferences, kSWFChanged);
    for (const auto& expected : cases) {
        char property[5] = {};
        std::copy_n(expected.property, 4, property);
        // Taken anew in each round, so the expected list includes what the earlier rounds stored.
        auto values = swfValues();
        EXPECT_EQ(set(swf_, property, enumerator("zzzz")).code, kSuccess) << property;
        values[expected.place] = expected.stored;
        EXPECT_EQ(swfValues(), values) << property;
    }
}

TEST_F(PrefsScripting, ResolutionAndScaleHoldTheirBounds) {
    // Both ends, 72 and 2400, are allowed, so 71 and 2401 are the nearest refused values. The SWF
    // provider is asked for the refusals and the YRF provider for the accepted values, which
    // covers the bounds in both.
    for (const std::int32_t resolution : {71, 2401, INT_MIN, INT_MAX, -72, 0})
        expectRefused(swf_, "pver", integer(resolution), std::to_string(resolution));
    for (const std::int32_t resolution : {72, 2400, 300}) {
        EXPECT_EQ(set(yrf_, "pver", integer(resolution)).code, kSuccess);
        EXPECT_EQ(yrfValues()[kResolution], resolution);
    }
    // Any threshold is taken as it is.
    for (const std::int32_t threshold : {INT_MIN, 0, INT_MAX}) {
        EXPECT_EQ(set(swf_, "pvet", integer(threshold)).code, kSuccess);
        EXPECT_EQ(swfValues()[kThreshold], threshold);
    }

    // Without a document only the percentage counts; a NaN or an infinity
    // fails every comparison and is refused by name.
    for (const double percent : {0.5, 1000.5, 0.0, -5.0, std::numeric_limits<double>::quiet_NaN(),
                                 std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()})
        expectRefused(swf_, "dstf", real(percent), std::to_string(percent));
    // The range is 1 to 1000 with a small tolerance at the lower end: 0.999999995 passes while 0.5
    // was refused above. The accepted number is stored as given and not rounded up to 1, so the
    // comparison below can be exact.
    for (const double percent : {1.0, 1000.0, 0.999999995, 55.5}) {
        EXPECT_EQ(set(swf_, "dstf", real(percent)).code, kSuccess) << percent;
        const auto values = swfValues();
        EXPECT_EQ(values[kFitScale], percent);
        // Writing a percentage also switches the fit method to 2, so the scale becomes the value
        // that governs the fit.
        EXPECT_EQ(values[kFitMethod], 2);
        EXPECT_EQ(values[kFitWidth], 1024) << "the size stays without a document";
    }
    EXPECT_EQ(set(swf_, "dstf", integer(250)).code, kSuccess) << "a whole number is a percentage too";
    EXPECT_EQ(swfValues()[kFitScale], 250.0);
}

TEST_F(PrefsScripting, AFrontDocumentsPageSizesTheFit) {
    // The page is taller than the predefined 1024 by 768, so the height limits the fit: 768 / 792
    // gives 96.97 percent. The width is then 612 * 768 / 792 = 593.45, stored as 594, so fractions
    // of a pixel are rounded up.
    openFrontDocument(612, 792);
    ASSERT_EQ(set(swf_, "ftop", enumerator("ftof")).code, kSuccess);
    auto values = swfValues();
    EXPECT_EQ(values[kFitOption], 2);
    EXPECT_EQ(values[kFitMethod], 0);
    EXPECT_NEAR(values[kFitScale], 96.97, 0.01);
    EXPECT_EQ(values[kFitWidth], 594);
    EXPECT_EQ(values[kFitHeight], 768);

    ASSERT_EQ(set(swf_, "ftwh", list({integer(800), integer(600)})).code, kSuccess);
    values = swfValues();
    // The requested 800 is not kept. Height 600 limits the fit, and 612 * 600 / 792 = 463.6 rounds
    // up to 464.
    EXPECT_EQ(values[kFitWidth], 464) << "the page's proportions at height 600";
    EXPECT_EQ(values[kFitHeight], 600);
    EXPECT_EQ(values[kFitMethod], 1);
    EXPECT_NEAR(values[kFitScale], 600.0 / 792 * 100, 1e-9);
    EXPECT_EQ(values[kFitOption], 2) << "the option stays";

    // The percentage is within its own range of 1 to 1000, but ten times 612 exceeds the largest
    // size of 2880 pixels. With a page in front, a scale is therefore checked by the size it
    // produces as well.
    expectRefused(swf_, "dstf", real(1000), "6120 pixels wide");
    ASSERT_EQ(set(swf_, "dstf", real(50)).code, kSuccess);
    values = swfValues();
    EXPECT_EQ(values[kFitWidth], 306);
    EXPECT_EQ(values[kFitHeight], 396);
    // A height whose width would be too narrow for the page's proportions.
    ASSERT_EQ(set(swf_, "ftwh", list({integer(400), integer(12)})).code, kSuccess) << "9.27 makes 10 pixels";
    expectRefused(swf_, "ftwh", list({integer(400), integer(11)}), "8.5 makes 9 pixels");
}

TEST_F(PrefsScripting, ALargePageStaysInsideThePredefinedSize) {
    // Here the width is the limit: 600 / 2000 is 30 percent, which makes the height 500 * 0.3 =
    // 150. Together with the portrait page of the earlier test, this covers both sides that can
    // hold the fit back.
    openFrontDocument(2000, 500);
    ASSERT_EQ(set(yrf_, "ftop", enumerator("ftst")).code, kSuccess);
    const auto values = yrfValues();
    EXPECT_EQ(values[12], 600);  // YRF: method 10, option 11, width 12, height 13, scale 14
    EXPECT_EQ(values[13], 150);
    EXPECT_NEAR(values[14], 30.0, 1e-9);
}

TEST_F(PrefsScripting, APageWithoutWidthOrHeightCountsAsNone) {
    // A zero width would give no usable ratio, so the write behaves as if no document were open.
    // The same 1000 percent that the 612-point page refused is accepted, the stored size stays at
    // 1024, and the 800 by 600 below is kept without being fitted.
    openFrontDocument(0, 792);
    ASSERT_EQ(set(swf_, "dstf", real(1000)).code, kSuccess) << "no page to divide by";
    const auto values = swfValues();
    EXPECT_EQ(values[kFitWidth], 1024);
    EXPECT_EQ(values[kFitScale], 1000.0);
    ASSERT_EQ(set(swf_, "ftwh", list({integer(800), integer(600)})).code, kSuccess);
    EXPECT_EQ(swfValues()[kFitWidth], 800);
}

TEST_F(PrefsScripting, FitSizeListsAreCheckedWhole) {
    // Each side must lie in 10 to 2880, and the list must hold exactly two integers. A real is
    // refused even when it is whole, and one bad entry refuses the good one beside it, so no
    // half-written size can remain.
    for (const auto& [value, what] : std::initializer_list<std::pair<ScriptData, const char*>>{
             {list({integer(9), integer(10)}), "{9, 10}"},
             {list({integer(2881), integer(10)}), "{2881, 10}"},
             {list({integer(10), integer(2881)}), "{10, 2881}"},
             {list({integer(800)}), "a list of one"},
             {list({integer(800), integer(600), integer(1)}), "a list of three"},
             {list({}), "an empty list"},
             {list({real(800), integer(600)}), "a real width"},
             {list({text(L"800"), integer(600)}), "a text width"},
             {integer(800), "no list"}})
        expectRefused(swf_, "ftwh", value, what);
    // No document is open, so the two extremes are stored as they are, without being fitted to a
    // page.
    ASSERT_EQ(set(swf_, "ftwh", list({integer(10), integer(2880)})).code, kSuccess);
    const auto values = swfValues();
    EXPECT_EQ(values[kFitWidth], 10);
    EXPECT_EQ(values[kFitHeight], 2880);
}

TEST_F(PrefsScripting, AValueOfTheWrongTypeIsRefused) {
    const char* enumerationProperties[] = {"pvjq", "pvrt", "pvte", "pvss", "ftop", "psrc", "pscq"};
    const char* flagProperties[] = {"pvrs", "pvrp", "psib", "inHL", "pseh", "psva", "psit", "psip", "psun"};
    for (const char* name : enumerationProperties) {
        char property[5] = {};
        std::copy_n(name, 4, property);
        // Stored values are numbers, but a script must pass the enumerator itself: neither the
        // number 1 nor a text spelling the enumerator is converted.
        expectRefused(swf_, property, integer(1), "an integer");
        expectRefused(swf_, property, text(L"enMd"), "a text");
    }
    for (const char* name : flagProperties) {
        char property[5] = {};
        std::copy_n(name, 4, property);
        expectRefused(swf_, property, integer(1), "an integer");
        // Flags take only booleans, so the integer 1 does not count as true.
        expectRefused(swf_, property, enumerator("true"), "an enumerator");
    }
    expectRefused(swf_, "pver", real(300), "a real");
    expectRefused(swf_, "pvet", boolean(true), "a boolean");
    expectRefused(swf_, "dstf", text(L"50"), "a text");
    expectRefused(yrf_, "pvth", integer(1), "an integer");
    expectRefused(yrf_, "pyrf", integer(2), "an integer");
    // The raster format refuses an enumerator that is not its own, while SWF compression stores
    // its fallback of 2 for one. The two properties look alike but must not be given the same
    // rule.
    expectRefused(yrf_, "pyrf", enumerator("srac"), "another table's enumerator");
    expectRefused(swf_, "pcty", integer(1), "an integer");
    expectRefused(swf_, "pcty", enumerator("ftof"), "another enumerator");
    expectRefused(yrf_, "ftop", enumerator("zzzz"), "an enumerator outside the table");
}

TEST_F(PrefsScripting, AnExtractionErrorOrARequestThatNeitherReadsNorWritesChangesNothing) {
    const auto swf = swfValues();
    for (const char* name : {"pvjq", "pver", "dstf", "ftwh", "pcty", "pvfs", "psrc", "psip", "pscq"}) {
        char property[5] = {};
        std::copy_n(name, 4, property);
        // A set request whose value cannot be extracted returns that extraction error, not the
        // invalid-value error, so a caller can tell missing data from bad data.
        EXPECT_EQ(setNothing(swf_, property).code, kScriptNoRequestDataError) << property;
        // A request with neither read nor write access has no branch to take and must fail, rather
        // than fall through to one of them.
        ScriptEventData neither(ScriptAccess::Neither);
        EXPECT_EQ(ask(swf_, MakeScriptID(property), neither, nullptr).code, kFailure) << property;
    }
    EXPECT_EQ(setNothing(yrf_, "pyrf").code, kScriptNoRequestDataError);
    EXPECT_EQ(swfValues(), swf);
}

TEST_F(PrefsScripting, PageRangeReadsAllPagesOrItsTextAndKeepsAnyText) {
    auto range = swfRange();
    ASSERT_TRUE(range);
    EXPECT_EQ(scriptIDText(enumeratorOf(get(swf_, "pcty").value)), "prna");
    const std::wstring controls = L"1-3\x01\t\n\x7F";
    const std::wstring longText(100000, L'9');
    // The text is not parsed when written, so control characters and 100000 digits come back
    // unchanged. Kind 1 marks a range given as text, and kind 0 means all pages.
    for (const std::wstring& written : {std::wstring(L"2, 4-5"), controls, longText}) {
        const auto swf = swfValues();
        ASSERT_EQ(set(swf_, "pcty", text(written)).code, kSuccess);
        EXPECT_EQ(range->GetRangeKind(), 1);
        EXPECT_EQ(range->GetRangeText(), TSString(written.c_str()));
        EXPECT_EQ(swfValues(), swf) << "the settings stay";
        TSString read;
        EXPECT_EQ(get(swf_, "pcty").value.GetTSString(&read), kSuccess);
        EXPECT_EQ(read, TSString(written.c_str()));
    }
    // Stored as they are, such texts name no page: an export fails with the
    // page-range error and writes nothing.
    openFrontDocument(612, 792);
    testing_support::TempDir folder(L"scriptrange");
    for (const std::wstring& written : {controls, longText}) {
        // The write still succeeds, because the text is judged only when an export uses it.
        ASSERT_EQ(set(swf_, "pcty", text(written)).code, kSuccess);
        EXPECT_EQ(session_->Export(document_.database, "SWF", folder / L"range.swf", 0),
                  kInvalidPageRangeError.Get());
        EXPECT_FALSE(std::filesystem::exists(folder / L"range.swf"));
        // The failure stands as the global error, which stops every later
        // command until the caller has dealt with it.
        EXPECT_EQ(TSGetGlobalErrorCode(), kInvalidPageRangeError);
        TSSetGlobalErrorCode(kSuccess);
    }
    // Choosing all pages also empties the stored text, so an old range cannot come back when only
    // the kind is changed later.
    ASSERT_EQ(set(swf_, "pcty", enumerator("prna")).code, kSuccess);
    EXPECT_EQ(range->GetRangeKind(), 0);
    EXPECT_EQ(range->GetRangeText(), TSString());
    // Kind 7 is neither all pages nor a text, so the read has no answer to give and reports an
    // invalid value instead of picking one.
    range->SetRangeKind(7);
    EXPECT_EQ(get(swf_, "pcty").code, kInvalidScriptValueError);
}

TEST_F(PrefsScripting, FlattenerStyleFallsBackToTheFirstStyleAndTakesOnlyStyles) {
    const InterfacePtr<IFlattenerStyleList> styles(QuerySessionPreferences<IFlattenerStyleList>());
    ASSERT_TRUE(styles);
    // The test needs a style other than the first. With a single style, a stored choice could not
    // be told from the fallback.
    ASSERT_GE(styles->GetStyleCount(), 2);
    // A new set holds no usable style, only 0 at place 15. The read then answers with the first
    // style of the list and not with an empty object.
    const ScriptAnswer fallback = get(swf_, "pvfs");
    ASSERT_EQ(fallback.code, kSuccess);
    InterfacePtr<IScript> first(fallback.value.QueryObject());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetUID(), styles->GetNthStyle(0).uid);
    EXPECT_EQ(first->GetObjectType(), kFlattenerStyleScriptType);

    const UID second = styles->GetNthStyle(1).uid;
    const InterfacePtr<IScript> secondObject(
        static_cast<IScript*>(GetWorkspaceDataBase()->Instantiate(second, kScriptIID)));
    ASSERT_TRUE(secondObject);
    ASSERT_EQ(set(yrf_, "pvfs", ScriptData(secondObject.get())).code, kSuccess);
    EXPECT_EQ(yrfValues()[9], second.Get());
    const InterfacePtr<IScript> read(get(yrf_, "pvfs").value.QueryObject());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetUID(), second);

    // Any text stores none, so the next read falls back again.
    ASSERT_EQ(set(yrf_, "pvfs", text(L"[High Resolution]")).code, kSuccess);
    EXPECT_EQ(yrfValues()[9], kInvalidUID.Get());
    EXPECT_EQ(InterfacePtr<IScript>(get(yrf_, "pvfs").value.QueryObject())->GetUID(), styles->GetNthStyle(0).uid);

    // Another type changes nothing; an object that is no style is refused.
    const auto yrf = yrfValues();
    // The integer is the UID of a real style, but only an object or a text is accepted. The result
    // is the plain failure code and not the invalid-value error, which is why expectRefused does
    // not fit here.
    EXPECT_EQ(set(yrf_, "pvfs", integer(static_cast<std::int32_t>(second.Get()))).code, kFailure);
    EXPECT_EQ(yrfValues(), yrf);
    const InterfacePtr<IScript> preferenceObject(get(yrf_, "yrfp").value.QueryObject());
    expectRefused(yrf_, "pvfs", ScriptData(preferenceObject.get()), "the preference object");
}

TEST_F(PrefsScripting, PageCurlWritesOnlyItsFlag) {
    auto preferences = sessionPreferences<ISWFExportPreferences>();
    // The four curl values are set together as one structure, so writing the flag alone must carry
    // the other three over. The slope, tease and percentage used here all differ from those of a
    // new set (0, 1 and 10), so a write that rebuilt the structure from defaults would show.
    preferences->SetPageCurlSettings({kTrue, kTrue, kFalse, 33.5});
    ASSERT_EQ(set(swf_, "psip", boolean(false)).code, kSuccess);
    const PageCurlSettings curl = preferences->GetPageCurlSettings();
    EXPECT_EQ(curl.curlEnabled, kFalse);
    EXPECT_EQ(curl.slopeAtRest, kTrue);
    EXPECT_EQ(curl.tease, kFalse);
    EXPECT_EQ(curl.grabPercent, 33.5);
}

TEST_F(PrefsScripting, WithoutSessionPreferencesCompressionAndFormatReadTheirDefaults) {
    // Compression 0 and format 1 are not the defaults, so the enumerators read while detached can
    // only come from the fallback. The same two values read again as srjc and giff once the
    // session is back.
    sessionPreferences<ISWFExportPreferences>()->SetRasterCompression(0);
    sessionPreferences<IYRFExportPreferences>()->SetRasterFormat(1);
    // Recorded before detaching, because the lists can be read only while the session preferences
    // can be found.
    const auto swf = swfValues();
    const auto yrf = yrfValues();
    session_->DetachSessionPreferences(true);
    EXPECT_EQ(scriptIDText(enumeratorOf(get(swf_, "psrc").value)), "srac");
    EXPECT_EQ(scriptIDText(enumeratorOf(get(yrf_, "pyrf").value)), "SEpg");
    EXPECT_EQ(get(swf_, "pcty").code, kFailure) << "no page-range data";
    EXPECT_EQ(get(yrf_, "pvfs").code, kInvalidScriptValueError) << "no style list to fall back on";
    // A write has no session to reach: the session found again is as it was.
    EXPECT_EQ(set(swf_, "psrc", enumerator("srlc")).code, kSuccess);
    session_->DetachSessionPreferences(false);
    EXPECT_EQ(swfValues(), swf);
    EXPECT_EQ(yrfValues(), yrf);
    EXPECT_EQ(scriptIDText(enumeratorOf(get(swf_, "psrc").value)), "srjc");
    EXPECT_EQ(scriptIDText(enumeratorOf(get(yrf_, "pyrf").value)), "giff");
}

TEST_F(PrefsScripting, AWriteThatMakesNoCommandFailsAndChangesNothing) {
    const struct {
        const char* property;
        ScriptData value;
    } swfWrites[] = {{"pver", integer(144)},        {"pvjq", enumerator("enMx")}, {"psrc", enumerator("srlc")},
                     {"psip", boolean(false)},      {"pscq", enumerator("enLw")}, {"ftop", enumerator("ftsi")},
                     {"dstf", real(42.5)},          {"ftwh", list({integer(300), integer(200)})},
                     {"pcty", text(L"2-3")},        {"pvfs", text(L"[Low Resolution]")}};
    auto range = swfRange();
    // From here on no SWF command can be made. The page range fails with the settings in the loop
    // below, so its write depends on the same command class.
    session_->RefuseCommandClass(vividoc::kSetSWFSessionPrefsCmdBoss.Get());
    for (const auto& write : swfWrites) {
        char property[5] = {};
        std::copy_n(write.property, 4, property);
        const auto swf = swfValues();
        const ScriptAnswer answer = set(swf_, property, write.value);
        EXPECT_EQ(answer.code, kFailure) << property;
        // The value itself was fine, so the script error must stay clear. Only the return code
        // tells the caller that nothing was written.
        EXPECT_EQ(answer.scriptError, kSuccess) << property << ": not an invalid value";
        EXPECT_EQ(swfValues(), swf) << property;
        EXPECT_EQ(range->GetRangeKind(), 0) << property;
    }
    EXPECT_EQ(set(yrf_, "pver", integer(144)).code, kSuccess) << "the other set's command is still made";

    session_->RefuseCommandClass(vividoc::kSetYRFSessionPrefsCmdBoss.Get());
    const auto yrf = yrfValues();
    EXPECT_EQ(set(yrf_, "pyrf", enumerator("giff")).code, kFailure);
    EXPECT_EQ(set(yrf_, "pvth", boolean(true)).code, kFailure);
    EXPECT_EQ(yrfValues(), yrf);
    // Passing 0 lifts the refusal. The write that failed above now succeeds, which shows that the
    // refusal was the only cause.
    session_->RefuseCommandClass(0);
    EXPECT_EQ(set(yrf_, "pyrf", enumerator("giff")).code, kSuccess);
    EXPECT_EQ(yrfValues()[kRasterFormat], 1);
}

// One property, a value to write and the places of the set it changes, with
// the values they take.
struct Write {
    const char* property;
    ScriptData value;
    std::vector<std::pair<std::size_t, double>> changes;
};

TEST_F(PrefsScripting, OneWriteChangesOnlyItsOwnValues) {
    setValues(sessionPreferences<ISWFExportPreferences>(), kSWFChanged);
    auto range = swfRange();
    // The page range is set to something other than its initial state, so the loop can detect a
    // settings write that resets it.
    range->SetRangeKind(1);
    range->SetRangeText(TSString(L"2-3"));
    // No document is open, so the fit properties change only what they name. The percentage leaves
    // the size alone, and the size leaves the scale at the 42.5 written just before. With a page
    // in front each would recompute the other, and these lists would no longer hold.
    const std::vector<Write> swfWrites = {
        {"psrc", enumerator("srlc"), {{kCompression, 1}}},
        {"pvjq", enumerator("enMx"), {{kJPEGQuality, 4}}},
        {"pver", integer(144), {{kResolution, 144}}},
        {"pvrt", enumerator("sbSm"), {{kResamplingType, 2}}},
        {"pvet", integer(99), {{kThreshold, 99}}},
        {"pvrs", boolean(true), {{kReaderSpreads, 1}}},
        {"pvrp", boolean(true), {{kRasterizePages, 1}}},
        {"pvte", enumerator("tepv"), {{kTextPolicy, 2}}},
        {"psip", boolean(true), {{kCurl, 1}}},
        {"psib", boolean(true), {{kButtons, 1}}},
        {"inHL", boolean(true), {{kHyperlinks, 1}}},
        {"pscq", enumerator("enLw"), {{kCurveQuality, 3}}},
        {"pseh", boolean(true), {{kHTML, 1}}},
        {"psit", boolean(true), {{kTransitions, 1}}},
        {"psva", boolean(true), {{kViewAfter, 1}}},
        {"psun", boolean(false), {{kNetwork, 0}}},
        {"pvss", enumerator("vvfs"), {{kFitMethod, 0}}},
        {"ftop", enumerator("ftsi"), {{kFitMethod, 0}, {kFitOption, 6}}},
        {"dstf", real(42.5), {{kFitMethod, 2}, {kFitScale, 42.5}}},
        {"ftwh", list({integer(300), integer(200)}), {{kFitMethod, 1}, {kFitWidth, 300}, {kFitHeight, 200}}},
    };
    for (const Write& write : swfWrites) {
        char property[5] = {};
        std::copy_n(write.property, 4, property);
        // Built from the current values, so the writes add up and their order matters: the fit
        // option expects method 0, the percentage then moves it to 2 and the size to 1.
        auto expected = swfValues();
        for (const auto& [place, value] : write.changes) expected[place] = value;
        ASSERT_EQ(set(swf_, property, write.value).code, kSuccess) << property;
        EXPECT_EQ(swfValues(), expected) << property;
        EXPECT_EQ(range->GetRangeKind(), 1) << property;
        EXPECT_EQ(range->GetRangeText(), TSString(L"2-3")) << property;
    }
    EXPECT_EQ(set(yrf_, "pyrf", enumerator("giff")).code, kSuccess);
    EXPECT_EQ(yrfValues()[kRasterFormat], 1);
    EXPECT_EQ(set(yrf_, "pvth", boolean(true)).code, kSuccess);
    EXPECT_EQ(yrfValues()[kFlattenTransparency], 1);
    EXPECT_EQ(swfValues()[kResolution], 144) << "the YRF writes leave the SWF set alone";
}

// A few thousand random writes, each of a property that exists or not, with a
// value of any type: each changes only what its property names, or is refused
// and changes nothing; what the writes left reads back after a restart.
TEST_F(PrefsScripting, RandomWritesChangeOnlyTheirOwnValuesAndSurviveARestart) {
    const char* properties[] = {"pvjq", "pver", "pvrt", "pvet", "pvrs", "pvrp", "pvte", "pvss", "ftop",
                                "dstf", "ftwh", "psrc", "psib", "inHL", "pscq", "pseh", "psit", "psip",
                                "psun", "psva", "pcty", "zzzz"};
    // The places each property may change (the fit ties method, option, size and scale).
    const std::map<std::string, std::vector<std::size_t>> owns = {
        {"pvjq", {kJPEGQuality}}, {"pver", {kResolution}}, {"pvrt", {kResamplingType}}, {"pvet", {kThreshold}},
        {"pvrs", {kReaderSpreads}}, {"pvrp", {kRasterizePages}}, {"pvte", {kTextPolicy}},
        {"pvss", {kFitMethod}}, {"ftop", {kFitMethod, kFitOption, kFitWidth, kFitHeight, kFitScale}},
        {"dstf", {kFitMethod, kFitScale, kFitWidth, kFitHeight}},
        {"ftwh", {kFitMethod, kFitWidth, kFitHeight, kFitScale}}, {"psrc", {kCompression}},
        {"psib", {kButtons}}, {"inHL", {kHyperlinks}}, {"pscq", {kCurveQuality}}, {"pseh", {kHTML}},
        {"psit", {kTransitions}}, {"psip", {kCurl}}, {"psun", {kNetwork}}, {"psva", {kViewAfter}},
        {"pcty", {}}, {"zzzz", {}}};
    const char* enumerators[] = {"enMn", "enMx", "srjc", "srlc", "ftoe", "ftst", "vvwh", "tepr",
                                 "bdSm", "prna", "zzzz", "none"};
    // The fixed seed repeats the same generator output in each run, so a failing step can be found
    // again. The real numbers may still differ between standard libraries, because the standard
    // does not fix the algorithm of the distribution.
    std::mt19937 random(79);
    const auto anyValue = [&]() -> ScriptData {
        switch (random() % 6) {
        case 0: {
            char id[5] = {};
            std::copy_n(enumerators[random() % std::size(enumerators)], 4, id);
            return enumerator(id);
        }
        // The ranges reach past the accepted ones on both sides: integers run from -100 to 3099
        // against a resolution of 72 to 2400, reals from -10 to 1200 against 1 to 1000 percent,
        // and list entries from 0 to 2999 against 10 to 2880.
        case 1: return integer(static_cast<std::int32_t>(random() % 3200) - 100);
        case 2: return real(std::uniform_real_distribution<double>(-10, 1200)(random));
        case 3: return boolean(random() % 2 != 0);
        case 4: return list({integer(static_cast<std::int32_t>(random() % 3000)),
                             integer(static_cast<std::int32_t>(random() % 3000))});
        default: return text(std::to_wstring(random() % 50));
        }
    };
    auto range = swfRange();
    std::int32_t accepted = 0;
    const int kSteps = testing_support::testDepth(3000, 30000);
    for (int step = 0; step < kSteps; ++step) {
        const std::string name = properties[random() % std::size(properties)];
        char property[5] = {};
        std::copy_n(name.c_str(), 4, property);
        const auto before = swfValues();
        const auto rangeBefore = std::make_pair(range->GetRangeKind(), range->GetRangeText());
        const ScriptAnswer answer = set(swf_, property, anyValue());
        auto after = swfValues();
        if (answer.code != kSuccess) {
            ASSERT_EQ(after, before) << name << " refused at step " << step;
            ASSERT_EQ(std::make_pair(range->GetRangeKind(), range->GetRangeText()), rangeBefore) << name;
            continue;
        }
        ++accepted;
        // Puts the old values back into the places the property owns. Whatever still differs from
        // the earlier list was changed without belonging to the property. For pcty and zzzz
        // nothing is put back, so the whole list must be equal.
        for (const std::size_t place : owns.at(name)) after[place] = before[place];
        ASSERT_EQ(after, before) << name << " changed another value at step " << step;
        // The page range may change only through pcty, so for that property alone the comparison
        // is left out.
        if (name != "pcty") {
            ASSERT_EQ(std::make_pair(range->GetRangeKind(), range->GetRangeText()), rangeBefore);
        }
    }
    // Guards against a run in which nearly every write is refused, since the checks above would
    // then pass without having tested a single stored value.
    EXPECT_GT(accepted, 300) << "the scan wrote values, not only refusals";

    const auto written = swfValues();
    // Kept as plain text: a host string would outlive the host it was made by.
    const auto writtenRange = std::make_pair(range->GetRangeKind(), ToUTF8(range->GetRangeText()));
    // The three pointers refer to objects of the running session, so they are released before it
    // is restarted. The range is then fetched again, and swfValues looks up its preferences by
    // itself.
    range = {};
    swf_ = {};
    yrf_ = {};
    ASSERT_EQ(session_->Restart(), "");
    EXPECT_EQ(swfValues(), written);
    range = swfRange();
    EXPECT_EQ(std::make_pair(range->GetRangeKind(), ToUTF8(range->GetRangeText())), writtenRange);
}

}  // namespace
