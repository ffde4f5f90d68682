// Error codes and their texts, the global error code, and alerts answered from
// the harness's queue.
#include "ServicesContract.h"
#include "harness/HostSession.h"
#include "harness/Recorder.h"
#include "lintel/CAlert.h"
#include "lintel/ErrorUtils.h"
#include "support/Python.h"
#include "support/ShellQuote.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using harness::HostSession;
using harness::Recorder;
using namespace services_sample;

std::string errorText(ErrorCode code) { return ToUTF8(ErrorUtils::TSGetErrorString(code)); }

// The lookup cases need the error-string service, which the shell plug-in lacks;
// ServicesSample.dll supplies it.
std::vector<std::filesystem::path> samples() {
    return {HostSession::plugin(L"SampleShell.dll"), HostSession::plugin(L"ServicesSample.dll")};
}

TEST(ErrorStrings, CodesInATableGiveTheirTranslatedTextAndOthersGiveNothing) {
    struct Case {
        harness::Locale locale;
        ErrorCode code;
        const char* expected;
    };
    // The ^1 stays in the expected texts because the lookup fills in no arguments. In German only
    // kOpenError has its own text here, and kWriteError falls back to the English one. The German
    // literal is split before "ffnen" because a hex escape takes in every hex digit after it: \xB6
    // followed directly by ff would be read as one number.
    const Case cases[] = {
        {harness::kEnglish, kWriteError, "The services sample could not write the file."},
        {harness::kEnglish, kOpenError, "The services sample could not open \"^1\"."},
        {harness::kEnglish, kNoTextError, "kServices_NoTextError"},  // a key without text answers itself
        {harness::kEnglish, kFailure, "The operation failed."},      // the host's own codes
        {harness::kEnglish, kInvalidPageRangeError, "The page range is not valid."},
        {harness::kEnglish, ErrorCode(0xFE0299), ""},
        {harness::kEnglish, kSuccess, ""},
        {harness::kGerman, kOpenError,
         "Das Beispiel konnte \xE2\x80\x9E^1\xE2\x80\x9C nicht \xC3\xB6"
         "ffnen."},
        {harness::kGerman, kWriteError, "The services sample could not write the file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.Get());
        // The locale is given when a session is constructed, so each row runs in a session of its
        // own.
        HostSession session(samples(), c.locale);
        EXPECT_EQ(errorText(c.code), c.expected);
        EXPECT_EQ(session.Stop(), "");
    }
}

TEST(ErrorStrings, AreEmptyWithoutTheServiceThatOwnsTheTable) {
    // The sample shell has an error table but no error-string service.
    HostSession session({HostSession::plugin(L"SampleShell.dll")});
    // The plug-in is loaded, yet the lookup goes only through services, so its table alone yields
    // nothing. The host's own text below needs no service.
    EXPECT_EQ(errorText(ErrorCode(0xFE0001)), "");
    EXPECT_EQ(errorText(kFailure), "The operation failed.");
    EXPECT_EQ(session.Stop(), "");
}

TEST(GlobalErrorCode, APreserverClearsItForItsScopeAndPutsTheOuterCodeBack) {
    HostSession session(samples());
    EXPECT_EQ(Recorder::GlobalErrorCode(), kSuccess);
    // Distinct values show which step set the code: 5 outside, kSuccess on entering the scope, 7
    // set inside it, and 5 again after it. Reading through both the Recorder and the SDK call
    // shows that they see one value.
    TSSetGlobalErrorCode(ErrorCode(5));
    {
        GlobalErrorStatePreserver preserver;
        EXPECT_EQ(TSGetGlobalErrorCode(), kSuccess);
        TSSetGlobalErrorCode(ErrorCode(7));
        EXPECT_EQ(Recorder::GlobalErrorCode(), ErrorCode(7));
    }
    EXPECT_EQ(TSGetGlobalErrorCode(), ErrorCode(5));
    EXPECT_EQ(session.Restart(), "");
    EXPECT_EQ(TSGetGlobalErrorCode(), kSuccess);  // each session starts clean
    EXPECT_EQ(session.Stop(), "");
}

// The sample's tables, read from its file by python3-pefile, against what the
// host answers for them in English.
const char* const kTextTables = R"(
import struct, sys, pefile
pe = pefile.PE(sys.argv[1])
def resource(kind, number):
    for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
        if entry.id == kind:
            for item in entry.directory.entries:
                if item.id == number:
                    data = item.directory.entries[0].data.struct
                    return pe.get_data(data.OffsetToData, data.Size)
def host_string(data, at):
    one, length = struct.unpack_from('<IH', data, at)
    assert one == 1
    return data[at + 6:at + 6 + length].decode('utf-8'), at + 6 + length
table = resource(504, int(sys.argv[2]))
language, second, count = struct.unpack_from('<III', table, 0)
at = 12
texts = {}
for _ in range(count):
    key, at = host_string(table, at)
    text, at = host_string(table, at)
    texts[key] = text
    sys.stdout.buffer.write(('string\t%s\t%s\n' % (key, text)).encode('utf-8'))
errors = resource(107, int(sys.argv[3]))
count, = struct.unpack_from('<H', errors, 0)
at = 2
for _ in range(count):
    code, length = struct.unpack_from('<IB', errors, at)
    key = errors[at + 5:at + 5 + length].decode('utf-8')
    at += 5 + length
    sys.stdout.buffer.write(('error\t%d\t%s\n' % (code, texts.get(key, key))).encode('utf-8'))
)";

TEST(ErrorStrings, PefileReadsTheSameTextsFromThePlugInFile) {
    const auto result = testing_support::runPython(
        kTextTables, {testing_support::hostPath(HostSession::plugin(L"ServicesSample.dll")),
                      std::to_string(kEnglishTableID), std::to_string(kErrorTableID)});
    // Without the script's output there is nothing to compare, so the test ends here and shows
    // what Python printed.
    ASSERT_EQ(result.exitCode, 0) << result.output;
    HostSession session({HostSession::plugin(L"ServicesSample.dll")});
    std::istringstream lines(result.output);
    int strings = 0, errors = 0;
    for (std::string line; std::getline(lines, line);) {
        // Each line is kind, key or code, and text, parted by tabs. For "error\t7\tText" tab is 5
        // and second is 7, which gives "7" as the middle field and the text from 8 on. With no tab
        // at all, tab + 1 wraps round to 0, the second search fails too, and the assertion below
        // stops the test before any substr.
        const auto tab = line.find('\t'), second = line.find('\t', tab + 1);
        ASSERT_NE(second, std::string::npos) << line;
        const std::string kind = line.substr(0, tab), first = line.substr(tab + 1, second - tab - 1);
        // Everything after the second tab belongs to the text, further tabs included.
        const std::string expected = line.substr(second + 1);
        if (kind == "string") {
            ++strings;
            EXPECT_EQ(ToUTF8(Translated(first.c_str())), expected);
        } else {
            ++errors;
            // The script prints codes as unsigned decimals, which stoul reads back. For a key
            // without a text it prints the key itself, the same answer the host is expected to
            // give.
            EXPECT_EQ(errorText(ErrorCode(static_cast<std::uint32_t>(std::stoul(first)))), expected);
        }
    }
    // The loop passes on empty output, so the exact totals prove that both tables were really read
    // and compared.
    EXPECT_EQ(strings, 4);
    EXPECT_EQ(errors, 3);
    EXPECT_EQ(session.Stop(), "");
}

TEST(Alerts, AreAnsweredFromTheQueueInOrderAndRecorded) {
    HostSession session(samples());
    // Answers are queued before the alerts are raised, since each call returns at once with its
    // result. Two answers face three alerts, which covers a usable answer, an unusable one and an
    // empty queue.
    session.QueueAlertAnswer(2);
    session.QueueAlertAnswer(3);  // the next alert has no third button
    // The answer 2 differs from the default 1, so it can only have come from the queue.
    EXPECT_EQ(CAlert::ModalAlert(TSString::FromUTF8("kServices_WriteError"), TSString(L"Yes"),
                                 TSString(L"No"), TSString(L"Cancel"), 1, 3),
              2);
    EXPECT_EQ(CAlert::ModalAlert(TSString(L"Two"), TSString(L"A"), TSString(L"B"), TSString(), 1, 2), 1);
    // The queue holds nothing usable by now, so the alert returns 1 and is recorded as unanswered.
    EXPECT_EQ(CAlert::ErrorAlert(TSString(L"Nobody answers")), 1);

    const auto alerts = Recorder::Alerts();
    // The checks below index the records, so a wrong size has to end the test here.
    ASSERT_EQ(alerts.size(), 3u);
    EXPECT_EQ(alerts[0].kind, kLintelModalAlert);
    EXPECT_EQ(alerts[0].message, "The services sample could not write the file.");  // translated
    EXPECT_EQ(alerts[0].buttons, (std::array<std::string, 3>{"Yes", "No", "Cancel"}));
    EXPECT_TRUE(alerts[0].answered);
    EXPECT_EQ(alerts[0].answer, 2);
    EXPECT_FALSE(alerts[1].answered);  // the queued 3 named no button: the default was taken
    EXPECT_EQ(alerts[1].answer, 1);
    EXPECT_EQ(alerts[2].kind, kLintelErrorAlert);
    EXPECT_EQ(alerts[2].buttons[0], "OK");
    EXPECT_FALSE(alerts[2].answered);
    EXPECT_EQ(session.Stop(), "");
}

TEST(Alerts, DontShowAgainSilencesOnlyThatAlertID) {
    HostSession session(samples());
    // The second argument ticks "don't show again" along with the answer. One answer is queued for
    // three calls.
    session.QueueAlertAnswer(1, true);
    EXPECT_EQ(CAlert::WarningAlertWithDontShowAgain(0xFE0201, TSString(L"Careful")), 1);
    // The same ID again returns 1 without being shown, so it leaves no record.
    EXPECT_EQ(CAlert::WarningAlertWithDontShowAgain(0xFE0201, TSString(L"Careful")), 1);
    // A different ID is still shown. With the queue empty it takes the default.
    EXPECT_EQ(CAlert::WarningAlertWithDontShowAgain(0xFE0202, TSString(L"Other")), 1);
    const auto alerts = Recorder::Alerts();
    // All three calls return 1, so the results alone can't tell a silenced alert from a shown one.
    // The records can: three calls leave two, the first for 0xFE0201 and the second for 0xFE0202.
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_EQ(alerts[0].alertID, 0xFE0201u);
    EXPECT_TRUE(alerts[0].answered);
    EXPECT_EQ(alerts[1].alertID, 0xFE0202u);
    EXPECT_FALSE(alerts[1].answered);
    EXPECT_EQ(session.Stop(), "");
}

}  // namespace
