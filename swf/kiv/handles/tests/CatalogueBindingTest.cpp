// The cross-binding check: the client's row lists and the host's catalogue are
// typed independently, so a slip on either side leaves a table unbound here.
#include "HandleTesting.h"
#include "kiv/kiv_streams.h"
#include "kivhandles/HostTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace kivclient;

struct TableInfo {
    const char* name;
    const KIVProcRow* rows;
    int rowCount;
    bool perObject;
};

template <typename... Rows>
std::vector<TableInfo> tables(bool perObject) {
    return {TableInfo{Rows::kName, Rows::kRows, Rows::kRowCount, perObject}...};
}

// Every host interface the library binds; its own error interfaces are the
// library's to register and are left out.
std::vector<TableInfo> hostTables() {
    std::vector<TableInfo> all =
        tables<KIVStreamFactoryRows, ROVNewColorSpaceRows, ROVColorSpaceRows, ROVFunctionRows,
               ROVNewImageRows, ROVImageRows, ROVOPIRows, ROVNewPaintRows, ROVPaintRows, ROVNewDictionaryRows,
               ROVNewPathRows, ROVPathRows, ROVSharedBezierPathRows, ROVNewRasterPortRows, ROVRasterPortRows,
               ROVDisplayListPortRows, FZBaseRows, FZFontDictRows, FZCMapRows, FZEncodingRows,
               FZFontInstanceRows, FZTranslatorRows, FZNewTextRows, FZNewTextListRows, POSNumberRows,
               DIZUzovadRows, RAZOzedoRows, RIZAzodRows>(false);
    for (const TableInfo& table :
         tables<KIVDataStoreRows, KIVSizedDataStoreRows, KIVDataBlockStreamRows, KIVSimpleStreamRows,
                KIVRewindableStreamRows, KIVPositionableStreamRows, ROVVirtualImageTileRows,
                ROVVirtualImageIteratorRows, OXMConstDictionaryRows, OXMDictionaryRows, ROVPortRows,
                ROVGStatePortRows, FZTextRows, FZTextListRows, FZTextWithCTMListRows, FZPSEmitterRows,
                VOREdivirRows>(true))
        all.push_back(table);
    return all;
}

class CatalogueBindingTest : public handle_testing::StartedClientTest {
protected:
    // A table binds when every row is found: static tables by name, method
    // tables through a host object that carries the interface.
    static bool binds(const TableInfo& table) {
        std::vector<void*> slots(table.rowCount);
        if (!table.perObject) {
            try {
                return KIV_T_MT::BindKIVProcTable(table.rows, table.rowCount, table.name, slots.data()) == 1;
            } catch (const KIV_T_MT::CKIVError&) {
                return false;
            }
        }
        KIVContainer probe = kiv_testing::newContainer("CatalogueProbe", table.name);
        const int bound = KIV_T_MT::BindKIVMethodTable(table.rows, table.rowCount, probe, 1, slots.data());
        kiv_testing::releaseContainer(probe);
        return bound == 1;
    }
};

TEST_F(CatalogueBindingTest, EveryHostTableBinds) {
    int rows = 0;
    for (const TableInfo& table : hostTables()) {
        EXPECT_TRUE(binds(table)) << table.name;
        rows += table.rowCount;
    }
    EXPECT_EQ(rows, 631);
}

TEST_F(CatalogueBindingTest, ARemovedRowDisablesExactlyItsTable) {
    const std::vector<TableInfo> all = hostTables();
    for (const TableInfo& table : all) {
        for (int row = 0; row < table.rowCount; ++row) {
            KIVHost_Test_RemoveRow(table.name, table.rows[row].fullName);
            for (const TableInfo& other : all)
                EXPECT_EQ(binds(other), &other != &table)
                    << other.name << " with " << table.name << "." << table.rows[row].shortName << " removed";
            KIVHost_Test_RestoreRow(table.name, table.rows[row].fullName);
        }
    }
}

TEST_F(CatalogueBindingTest, TheGetterRaisesAfterStartForARemovedRow) {
    using KIV_T_MT::hostTable;
    ASSERT_NE(hostTable<ROVPathRows>.get(), nullptr);
    KIVHost_Test_RemoveRow("ROVPathInterface", "ROVPathStrokeProcV3");
    KIVHost_Test_BumpUnregisterCount();
    EXPECT_THROW(hostTable<ROVPathRows>.get(), KIV_T_MT::CKIVError);
    EXPECT_NE(hostTable<ROVColorSpaceRows>.get(), nullptr);
    KIVHost_Test_RestoreRow("ROVPathInterface", "ROVPathStrokeProcV3");
    EXPECT_NE(hostTable<ROVPathRows>.get(), nullptr);
}

TEST_F(CatalogueBindingTest, AnUnusedRowAnswersNotImplementedWithItsName) {
    using Rows = KIVStreamFactoryRows;
    auto* factory = KIV_T_MT::hostTable<Rows>.get();
    ASSERT_NE(factory, nullptr);
    // The row's signature is not described; the host's stand-in for an
    // unimplemented row reads no arguments, so it is called without any.
    using AnyRow = KIVErr(KIV_CALL*)();
    const auto row = reinterpret_cast<AnyRow>(factory->address(Rows::NewPositionableBufferStream));
    const KIV_T_MT::CKIVError error(row());
    EXPECT_STREQ(error.what(), "not implemented");
    EXPECT_NE(kivhost_testing::hostLog(KIVHostReportLog)
                  .find("KIVStreamFactoryInterface.NewPositionableBufferStream"),
              std::string::npos);
}

// A probe container carrying one interface, its method table bound as the
// client binds it: every row resolved, to the host's own or to its catalogue's.
template <typename Rows>
class BoundProbe {
public:
    BoundProbe()
        : container(kiv_testing::newContainer("CatalogueProbe", Rows::kName)), slots_(Rows::kRowCount) {
        bound_ = KIV_T_MT::BindKIVMethodTable(Rows::kRows, Rows::kRowCount, container, 1, slots_.data()) == 1;
    }
    ~BoundProbe() { kiv_testing::releaseContainer(container); }
    bool bound() const { return bound_; }
    template <typename Rows::Slot Slot>
    kiv::ProcAt<Rows, Slot> row() const {
        return reinterpret_cast<kiv::ProcAt<Rows, Slot>>(slots_[Slot]);
    }

    const KIVContainer container;

private:
    std::vector<void*> slots_;
    bool bound_ = false;
};

// Graphics-state rows the host lacks answer as the list types them: those
// answering a number give 0, not an error handle a caller would read as one.
TEST_F(CatalogueBindingTest, GraphicsStateRowsTheHostLacksAnswerZero) {
    using Rows = ROVGStatePortRows;
    const BoundProbe<Rows> bound;
    ASSERT_TRUE(bound.bound());
    const KIVContainer probe = bound.container;
    KIVInt32 set = -1;
    KIVInt32 options = -1;
    KIVContainer function = probe;
    const struct {
        const char* row;
        KIVInt32 answer;
    } cases[] = {
        {"StrokePath", bound.row<Rows::StrokePath>()(probe)},
        {"SimplifyPath", bound.row<Rows::SimplifyPath>()(probe)},
        {"GetGStateColorOptions", bound.row<Rows::GetGStateColorOptions>()(probe, &options)},
        {"GetUnderColorRemoval", bound.row<Rows::GetUnderColorRemoval>()(probe, &set, &function)},
        {"GetBlackGeneration", bound.row<Rows::GetBlackGeneration>()(probe, &set, &function)},
    };
    const std::string log = kivhost_testing::hostLog(KIVHostReportLog);
    for (const auto& c : cases) {
        EXPECT_EQ(c.answer, 0) << c.row;
        EXPECT_NE(log.find(std::string("not implemented: ROVGStatePortInterface.") + c.row),
                  std::string::npos)
            << c.row;
    }
    EXPECT_EQ(set, -1);
    EXPECT_EQ(options, -1);
    EXPECT_EQ(function, probe);
}

// Port rows the host lacks answer as the list types them: the spot-colour
// questions say no, rather than hand back an error handle a caller would
// read as yes; rows answering nothing just log; the rest answer the error.
TEST_F(CatalogueBindingTest, PortRowsTheHostLacksAnswerAsTheirListTypesThem) {
    using Rows = ROVPortRows;
    const BoundProbe<Rows> bound;
    ASSERT_TRUE(bound.bound());
    const KIVContainer probe = bound.container;
    const float bounds[4] = {0, 0, 1, 1};
    bound.row<Rows::SetFlat>()(probe, 1);
    bound.row<Rows::RMoveTo>()(probe, 1, 2);
    bound.row<Rows::CurveToV>()(probe, 1, 2, 3, 4);
    bound.row<Rows::Rotate>()(probe, 90);
    const struct {
        const char* row;
        KIVInt32 answer;
    } values[] = {
        {"IsSpotColorPlate", bound.row<Rows::IsSpotColorPlate>()(probe, 1)},
        {"IsSpotColorCs", bound.row<Rows::IsSpotColorCs>()(probe, 1)},
        {"SetFlat", 0},
        {"RMoveTo", 0},
        {"CurveToV", 0},
        {"Rotate", 0},
    };
    const std::string log = kivhost_testing::hostLog(KIVHostReportLog);
    for (const auto& c : values) {
        EXPECT_EQ(c.answer, 0) << c.row;
        EXPECT_NE(log.find(std::string("not implemented: ROVPortInterface.") + c.row), std::string::npos)
            << c.row;
    }
    const struct {
        const char* row;
        KIVErr answer;
    } errors[] = {
        {"StartTransparencyGroup", bound.row<Rows::StartTransparencyGroup>()(probe, bounds, nullptr, 0, 0)},
        {"EndTransparencyGroup", bound.row<Rows::EndTransparencyGroup>()(probe)},
        {"SetBlackGeneration", bound.row<Rows::SetBlackGeneration>()(probe, nullptr)},
    };
    for (const auto& c : errors) {
        const KIV_T_MT::CKIVError error(c.answer);
        EXPECT_STREQ(error.what(), "not implemented") << c.row;
    }
}

}  // namespace
