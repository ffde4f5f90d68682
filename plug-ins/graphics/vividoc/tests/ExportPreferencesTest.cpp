// The SWF and YRF export settings: defaults, change-only dirtiness, copying,
// their stored form and its life in the workspace.
#include "PreferenceValues.h"
#include "SettingsTesting.h"
#include "lintel/IDataBase.h"
#include "lintel/StreamUtil.h"
#include "support/Python.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using namespace vividoc_testing;

using ExportPreferences = SettingsTest;

// A command boss gives a set apart from the workspace's own, and a separate object on every call.
// The tests below rely on that when they fill one set and then read or copy its values into
// another that still holds its defaults.
InterfacePtr<ISWFExportPreferences> commandSWF() {
    return create<ISWFExportPreferences>(vividoc::kSetSWFSessionPrefsCmdBoss);
}
InterfacePtr<IYRFExportPreferences> commandYRF() {
    return create<IYRFExportPreferences>(vividoc::kSetYRFSessionPrefsCmdBoss);
}

// Here and in readInto the same ReadWrite call serves both directions. The kind of stream handed
// over decides whether the members go out or come in, so a new member added to that method is
// covered both ways.
template <class I>
std::vector<std::uint8_t> written(I& preferences, ImplementationID id) {
    CVirtualXferBytes bytes;
    {
        // The inner block releases the stream before the bytes are copied out, so nothing the
        // stream does on release can come after the copy.
        InterfacePtr<ITSStream> stream(StreamUtil::CreateMemoryStreamWrite(&bytes));
        preferences.ReadWrite(stream.get(), id);
        EXPECT_EQ(stream->GetState(), kStreamGood);
    }
    // Two pointers in braces pick the vector's range constructor, since a pointer cannot become a
    // byte. The copy is needed because the transfer buffer ends with this function.
    return {bytes.Data(), bytes.Data() + bytes.Size()};
}

template <class I>
void readInto(I& preferences, const std::vector<std::uint8_t>& data, ImplementationID id) {
    CVirtualXferBytes bytes;
    bytes.Write(data.data(), static_cast<std::uint32_t>(data.size()));
    InterfacePtr<ITSStream> stream(StreamUtil::CreateMemoryStreamRead(&bytes));
    preferences.ReadWrite(stream.get(), id);
    EXPECT_EQ(stream->GetState(), kStreamGood);
    // A good state alone would not show a reader that stops early. The position has to equal the
    // record's length, so a member written but not read back is caught here.
    EXPECT_EQ(stream->Tell(), data.size()) << "the whole record is read";
}

TEST_F(ExportPreferences, NewSetsHoldTheirDefaultsOnTheWorkspaceAndOnCommands) {
    EXPECT_EQ(valuesOf(sessionPreferences<ISWFExportPreferences>()), kSWFDefaults);
    EXPECT_EQ(valuesOf(sessionPreferences<IYRFExportPreferences>()), kYRFDefaults);
    EXPECT_EQ(valuesOf(commandSWF()), kSWFDefaults);
    EXPECT_EQ(valuesOf(commandYRF()), kYRFDefaults);
    for (ClassID command : {vividoc::kSWFExportCommandBoss, vividoc::kYRFExportCommandBoss}) {
        InterfacePtr<ITSUnknown> boss(CreateObject(command, kBossIID));
        ASSERT_TRUE(boss);
        // The loop does not say which set a command carries. An empty first handle means that the
        // YRF set is the one to compare.
        InterfacePtr<ISWFExportPreferences> swf(boss.get(), UseDefaultIID());
        InterfacePtr<IYRFExportPreferences> yrf(boss.get(), UseDefaultIID());
        EXPECT_TRUE(swf ? valuesOf(swf) == kSWFDefaults : valuesOf(yrf) == kYRFDefaults);
    }
}

TEST_F(ExportPreferences, OnlyAChangedValueMarksTheSessionDirty) {
    auto swf = sessionPreferences<ISWFExportPreferences>();
    IDataBase* workspace = GetWorkspaceDataBase();
    {
        PreDirtyCounter counter;
        setValues(swf, kSWFDefaults);
        // The reals here differ from the defaults by 5e-9 and count as equal, while the step of
        // 2e-8 further down counts as a change. The tolerance therefore lies between the two, and
        // the remaining members must repeat the defaults for the count to stay at 0.
        swf->SetPageCurlSettings({kTrue, kFalse, kTrue, 10.0 + 5e-9});
        swf->SetFitSettings({2, 2, 1024, 768, 100.0 - 5e-9});
        EXPECT_EQ(counter.count(), 0);
        EXPECT_EQ(workspace->IsModified(), kFalse);
        // The comparison is exact: 10.000000005 must not have replaced 10.0, or repeated tiny
        // steps could move the value without the set ever being marked dirty.
        EXPECT_EQ(swf->GetPageCurlSettings().grabPercent, 10.0) << "an equal real is not stored";
    }
    {
        PreDirtyCounter counter;
        swf->SetFitSettings({2, 2, 1024, 768, 100.0 + 2e-8});
        EXPECT_EQ(counter.count(), 1);
        EXPECT_EQ(workspace->IsModified(), kTrue);
    }
    // The SWF change above has already modified the workspace, so its flag can tell nothing more.
    // From here the counter alone shows whether the YRF set announced a change.
    auto yrf = sessionPreferences<IYRFExportPreferences>();
    PreDirtyCounter counter;
    setValues(yrf, kYRFDefaults);
    EXPECT_EQ(counter.count(), 0);
    yrf->SetFlattenTransparency(1);
    EXPECT_EQ(counter.count(), 1);
}

// For each member in turn: a source differing from a new set in that member only.
template <class I>
void expectCopiesOnlyTheDifference(ClassID boss, const std::vector<double>& defaults,
                                   const std::vector<double>& changed) {
    // `changed` must be as long as `defaults` and differ from it at each place. For member 11, the
    // source holds the defaults with only its twelfth value replaced; if that value were the same
    // in both lists, the source would equal a new set and the count below would be 0, not 1.
    for (std::size_t member = 0; member < defaults.size(); ++member) {
        SCOPED_TRACE(member);
        auto source = create<I>(boss);
        std::vector<double> expected = defaults;
        expected[member] = changed[member];
        setValues(source, expected);
        auto target = create<I>(boss);
        // Counting begins after the source is filled, because setting its value announces a change
        // too. The second counter starts from 0 while this one still stands at 1.
        PreDirtyCounter counter;
        target->CopyFrom(source.get());
        EXPECT_EQ(counter.count(), 1);
        EXPECT_EQ(valuesOf(target), expected);
        PreDirtyCounter again;
        target->CopyFrom(source.get());
        EXPECT_EQ(again.count(), 0) << "a set equal to the source stays clean";
    }
}

TEST_F(ExportPreferences, CopyFromChangesOnlyTheMemberThatDiffers) {
    expectCopiesOnlyTheDifference<ISWFExportPreferences>(vividoc::kSetSWFSessionPrefsCmdBoss, kSWFDefaults,
                                                         kSWFChanged);
    expectCopiesOnlyTheDifference<IYRFExportPreferences>(vividoc::kSetYRFSessionPrefsCmdBoss, kYRFDefaults,
                                                         kYRFChanged);
}

TEST_F(ExportPreferences, ReadWriteCarriesEveryValueAndNothingElse) {
    auto swf = commandSWF();
    // Every member is moved off its default first. A member missing from the transfer would
    // otherwise come back right by chance, because the copy starts from those same defaults.
    setValues(swf, kSWFChanged);
    const auto swfBytes = written(*swf.get(), vividoc::kSWFExportPreferencesImpl);
    // The terms follow the order of transfer and come to 86 bytes, with 4 for an integer, 2 for a
    // short value and 8 for a real. Nothing is padded: the first real starts at byte 34, where an
    // aligned structure would have moved it to 40.
    EXPECT_EQ(swfBytes.size(), 5 * 4 + 2 * 2 + 4 + 3 * 2 + 8 + 2 * 2 + 4 + 4 + 3 * 2 + 4 * 4 + 8 + 2);
    auto swfCopy = commandSWF();
    PreDirtyCounter counter;
    readInto(*swfCopy.get(), swfBytes, vividoc::kSWFExportPreferencesImpl);
    EXPECT_EQ(counter.count(), 0) << "reading announces no change";
    EXPECT_EQ(valuesOf(swfCopy), kSWFChanged);

    auto yrf = commandYRF();
    setValues(yrf, kYRFChanged);
    const auto yrfBytes = written(*yrf.get(), vividoc::kYRFExportPreferencesImpl);
    // This comes to 60 bytes, again without padding, as the closing real starts at byte 52.
    EXPECT_EQ(yrfBytes.size(), 5 * 4 + 2 * 2 + 4 + 4 + 4 + 4 * 4 + 8);
    auto yrfCopy = commandYRF();
    readInto(*yrfCopy.get(), yrfBytes, vividoc::kYRFExportPreferencesImpl);
    EXPECT_EQ(valuesOf(yrfCopy), kYRFChanged);
}

// Python's struct module reads the records by the transfer table alone.
TEST_F(ExportPreferences, AnOutsideReaderFindsEachValueInItsPlace) {
    auto swf = commandSWF();
    setValues(swf, kSWFChanged);
    auto yrf = commandYRF();
    setValues(yrf, kYRFChanged);
    testing_support::TempDir folder(L"prefs");
    const auto save = [&](const std::wstring& name, const std::vector<std::uint8_t>& bytes) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before Python opens it.
        std::ofstream(folder / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return testing_support::hostPath(folder / name);
    };
    // A stream writes six significant digits by default, so the expected values must be exact
    // within that: 66.25 survives, 0.1234567 would not. The comma after the last value leaves an
    // empty piece, which the script skips.
    const auto list = [](const std::vector<double>& values) {
        std::ostringstream text;
        for (double value : values) text << value << ',';
        return text.str();
    };
    // The leading '<' makes struct read little-endian values without padding, so the two formats
    // come to 86 and 60 bytes. Size is compared first because unpack raises an error on any other
    // length. Both sides become floats so that integers and reals can be compared in one list.
    const std::string program = R"(
import struct, sys
formats = {'swf': '<iiiiihhihhhdhhiIhhhiiiidh', 'yrf': '<iiiiihhiiIiiiid'}
for kind, path, expected in (('swf', sys.argv[1], sys.argv[2]), ('yrf', sys.argv[3], sys.argv[4])):
    data = open(path, 'rb').read()
    if len(data) != struct.calcsize(formats[kind]):
        print(kind, 'size', len(data)); sys.exit(1)
    values = [float(v) for v in struct.unpack(formats[kind], data)]
    wanted = [float(v) for v in expected.split(',') if v]
    if values != wanted:
        print(kind, values, wanted); sys.exit(1)
print('ok')
)";
    // The quotes hold each list together as one argument. They must be gone when the script sees
    // it, since float() would reject them.
    const auto result = testing_support::runPython(
        program, {save(L"swf.bin", written(*swf.get(), vividoc::kSWFExportPreferencesImpl)),
                  "'" + list(kSWFChanged) + "'",
                  save(L"yrf.bin", written(*yrf.get(), vividoc::kYRFExportPreferencesImpl)),
                  "'" + list(kYRFChanged) + "'"});
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

TEST_F(ExportPreferences, ACurveQualityBetweenLevelsIsKept) {
    auto swf = commandSWF();
    // Neither the setter nor the transfer may round 4 to a neighbouring level.
    swf->SetCurveQuality(4);
    auto copy = commandSWF();
    readInto(*copy.get(), written(*swf.get(), vividoc::kSWFExportPreferencesImpl),
             vividoc::kSWFExportPreferencesImpl);
    EXPECT_EQ(copy->GetCurveQuality(), 4);
}

TEST_F(ExportPreferences, SessionSettingsOutliveARestart) {
    setValues(sessionPreferences<ISWFExportPreferences>(), kSWFChanged);
    setValues(sessionPreferences<IYRFExportPreferences>(), kYRFChanged);
    // The handles above are temporaries, so no interface of the old session is held across the
    // restart. The sets are asked for anew afterwards, and loading them must not count as a
    // modification.
    ASSERT_EQ(session_->Restart(), "");
    EXPECT_EQ(valuesOf(sessionPreferences<ISWFExportPreferences>()), kSWFChanged);
    EXPECT_EQ(valuesOf(sessionPreferences<IYRFExportPreferences>()), kYRFChanged);
    EXPECT_EQ(GetWorkspaceDataBase()->IsModified(), kFalse);
}

// Restarts the host after `change` (python, given `body` and `minor`) rewrote
// the SWF settings' block of the workspace file.
void restartWithSWFBlock(harness::HostSession& session, const std::string& change) {
    // The script walks the file by its counts. A 12-byte header holds the object count at offset
    // 8, each object has a 12-byte header with its block count at offset 8, and each block has
    // five 4-byte numbers before its body. The length is written again from the new body, so
    // `change` may resize it freely. `change` lands inside an indented branch and has to be a
    // single line.
    const std::string program = R"(
import struct, sys
path = sys.argv[1]
data = bytearray(open(path, 'rb').read())
count = struct.unpack_from('<I', data, 8)[0]
at = 12
out = data[:12]
for _ in range(count):
    blocks = struct.unpack_from('<I', data, at + 8)[0]; out += data[at:at + 12]; at += 12
    for _ in range(blocks):
        impl, plugin, major, minor, length = struct.unpack_from('<IIIII', data, at)
        body = data[at + 20:at + 20 + length]; at += 20 + length
        if impl == 0x20506:
            )" + change + R"(
        out += struct.pack('<IIIII', impl, plugin, major, minor, len(body)) + body
open(path, 'wb').write(out)
)";
    // A failed assertion in the lambda leaves just the lambda, and one out here leaves just this
    // helper. In both cases the calling test runs on, with the failure recorded.
    ASSERT_EQ(session.Restart([&] {
        const auto result =
            testing_support::runPython(program, {testing_support::hostPath(session.workspaceFile())});
        ASSERT_EQ(result.exitCode, 0) << result.output;
    }),
              "");
}

// The SWF block of the workspace file is cut after its twelfth transfer (42
// bytes): the set keeps its defaults and the host tells why.
TEST_F(ExportPreferences, ACutStoredSetLeavesTheDefaults) {
    // Saving changed values first gives the test its meaning. The 42 bytes left hold twelve whole
    // changed values, so defaults after the restart show that none of them was kept.
    setValues(sessionPreferences<ISWFExportPreferences>(), kSWFChanged);
    restartWithSWFBlock(*session_, "body = body[:42]");
    EXPECT_EQ(valuesOf(sessionPreferences<ISWFExportPreferences>()), kSWFDefaults);
    bool told = false;
    for (const auto& line : session_->Log()) told = told || line.find("does not read") != std::string::npos;
    EXPECT_TRUE(told);
}

// The settings as a build of format 8.2 saved them: fields 1 to 28, among them
// the old integer grab size (15) in place of today's real (29), which therefore
// takes its converting default.
TEST_F(ExportPreferences, AnOlderFormatInTheWorkspaceIsConverted) {
    setValues(sessionPreferences<ISWFExportPreferences>(), kSWFChanged);
    // The change sets two names at once: the packed body of 90 bytes, and the closing 2 as the
    // minor format number, while the major number stays as read. Apart from the fields no longer
    // kept, the packed values are those of kSWFChanged.
    restartWithSWFBlock(
        *session_,
        "body, minor = struct.pack('<iiiiihhihhhhhiihhiIhhhiiiidh', 0, 4, 300, 1, 150, 0, 1, 2, 0, 0, "
        "0, 1, 0, 3, 77, 0, 0, 4, 77, 0, 0, 0, 1, 5, 640, 480, 66.25, 1), 2");
    std::vector<double> expected = kSWFChanged;
    // Index 11 is the twelfth value in today's order. It must be the default 10.0, neither the
    // changed value saved before nor the 77 that the old integer field holds.
    expected[11] = 10.0;  // grabPercent
    EXPECT_EQ(valuesOf(sessionPreferences<ISWFExportPreferences>()), expected);
    EXPECT_FALSE(std::filesystem::exists(session_->workspaceFolder() / L"Workspace.bws.bad"));
}

// pefile finds the schema in the plug-in file, and its formats are the ones
// builds saved.
TEST(SettingsSchema, ThePlugInCarriesTheFormatsOfItsSWFSettings) {
    // The schema is read as words on lines, so "field 27 9 100.0" becomes entry 27 with (9,
    // '100.0'). Defaults are compared as text, which makes '100' differ from '100.0'. The whole
    // table of formats must match, so a format added to the schema has to be added to `want` as
    // well. The 8.4 list has 25 fields, as many as the SWF record has transfers.
    const std::string program = R"(
import pefile, sys
pe = pefile.PE(sys.argv[1])
text = None
for entry in pe.DIRECTORY_ENTRY_RESOURCE.entries:
    if entry.name is not None and str(entry.name) == 'LINTEL_SCHEMA':
        for resource in entry.directory.entries:
            if resource.id == 1:
                leaf = resource.directory.entries[0].data.struct
                text = pe.get_data(leaf.OffsetToData, leaf.Size).decode('utf-8')
if text is None:
    print('no schema'); sys.exit(1)
formats = {}
fields = {}
for line in text.splitlines():
    words = line.split()
    if words and words[0] == 'format':
        formats[words[1]] = [int(w) for w in words[2:]]
    if words and words[0] == 'field':
        fields[int(words[1])] = (int(words[2]), words[3])
want = {
    '8.4': [1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 29] + list(range(16, 29)),
    '8.3': list(range(1, 15)) + [29] + list(range(16, 29)),
    '8.2': list(range(1, 29)),
    '8.1': list(range(1, 28)),
}
if formats != want:
    print(formats); sys.exit(1)
checks = {18: (8, '3'), 19: (19, '0'), 27: (9, '100.0'), 29: (9, '10.0'), 28: (2, '0'), 15: (8, '50')}
for field, kind in checks.items():
    if fields.get(field) != kind:
        print(field, fields.get(field)); sys.exit(1)
print('ok')
)";
    const auto result = testing_support::runPython(
        program, {testing_support::hostPath(harness::HostSession::plugin(L"Vividoc.dll"))});
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

}  // namespace
