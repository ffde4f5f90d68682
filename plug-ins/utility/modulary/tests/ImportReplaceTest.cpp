// Import from the dialog once a file is chosen: the sets the file names
// replace those of the same names only when the user agrees, and a file that
// is not a valid export deletes nothing.
#include "ModularyHost.h"
#include "lintel/inspect/ServicesControl.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using namespace modulary_testing;

// Runs the import that replaces sets against a real exported file and compares the set list with
// the one before it. SetUp exports while Alpha is the only custom set and creates Beta afterwards,
// so the file names Alpha alone and Beta must survive each import. Both tests count alerts from
// just before an import, so exactly one message is expected from it.
struct ImportReplace : ModularyHost {
    void SetUp() override {
        ModularyHost::SetUp();
        createSet(L"Alpha");
        ASSERT_EQ(enable(kChainTop, current().get(), false), 0u);
        ASSERT_TRUE(exported<ExportConfigsProc>("ModularyExportConfigs")(file.wstring().c_str(), kTrue));
        createSet(L"Beta");
        before = setNames();
    }
    static void importFrom(const std::filesystem::path& path) {
        exported<ImportReplacingSetsProc>("ModularyImportReplacingSets")(path.wstring().c_str());
    }

    // Must stay declared above `file`, whose initializer calls scratch.path(): members are
    // initialized in declaration order.
    testing_support::TempDir scratch;
    std::filesystem::path file = scratch.path() / L"sets.txt";
    std::vector<std::wstring> before;
};

TEST_F(ImportReplace, ADamagedOrMissingFileDeletesNothing) {
    const std::string whole = testing_support::readFileBytes(file);
    // An empty file, an export cut off after its first third, and plain text. No alert answer is
    // queued, because the failure message must come without the replace question.
    for (const std::string& damaged : {std::string(), whole.substr(0, whole.size() / 3), std::string("garbage\n")}) {
        testing_support::writeFileBytes(file, damaged);
        const std::int32_t first = LintelAlertCount();
        importFrom(file);
        EXPECT_EQ(alertsSince(first), std::vector<std::string>{"Failed to import set. File was invalid."});
        EXPECT_EQ(setNames(), before);
    }
    const std::int32_t first = LintelAlertCount();
    importFrom(scratch.path() / L"gone.txt");
    EXPECT_EQ(alertsSince(first), std::vector<std::string>{"Failed to import set. File was invalid."});
    EXPECT_EQ(setNames(), before);
}

TEST_F(ImportReplace, TheSetOfTheSameNameIsReplacedOnlyOnYes) {
    LintelQueueAlertAnswer(2, 0);
    const std::int32_t first = LintelAlertCount();
    importFrom(file);
    EXPECT_EQ(alertsSince(first),
              std::vector<std::string>{"Set \"Alpha\" already exists. Do you want to replace it?"});
    EXPECT_EQ(setNames(), before);

    LintelQueueAlertAnswer(1, 0);
    importFrom(file);
    // Alpha stood before Beta in `before`; now it comes last, because the old set is deleted and
    // the imported one appended.
    EXPECT_EQ(setNames(), (std::vector<std::wstring>{L"All Plug-ins", L"Tolvo Plug-ins", L"Required Plug-ins",
                                                     L"Beta", L"Alpha"}));
    EXPECT_EQ(nameOf(current().get()), L"Alpha");
    // The disabled plug-in comes from the file, written after SetUp turned it off in Alpha.
    EXPECT_EQ(disabledIn(current().get()), std::vector<PluginID>{kChainTop});
}

}  // namespace
