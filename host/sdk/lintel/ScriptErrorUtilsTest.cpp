/*
 * Checks SetPropertyError through the utilities boss, as a caller would reach it, with a request
 * and without one.
 */
#include "harness/HostSession.h"
#include "lintel/CreateObject.h"
#include "lintel/IScriptErrorUtils.h"
#include "lintel/InterfacePtr.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptErrorUtilsTest, RecordsTheRefusedPropertyOnTheRequestAndAnswersItsError) {
    // The session comes first because QueryUtils is asked for the utility this host registers.
    harness::HostSession session{{}};
    InterfacePtr<IScriptErrorUtils> utils(
        static_cast<IScriptErrorUtils*>(UtilsBoss::QueryUtils(kScriptErrorUtilsIID)));
    ASSERT_TRUE(utils);
    ScriptEventData put(ScriptAccess::Put);
    EXPECT_EQ(utils->SetPropertyError(&put, MakeScriptID("pver"), kInvalidScriptValueError),
              kInvalidScriptValueError);
    EXPECT_EQ(put.ErrorProperty(), MakeScriptID("pver"));
    EXPECT_EQ(put.Error(), kInvalidScriptValueError);
    // A refused property must leave no value behind, just its ID and error.
    EXPECT_TRUE(put.ReturnData().empty());
    // Without a request there is nothing to record; the error still comes back.
    EXPECT_EQ(utils->SetPropertyError(nullptr, MakeScriptID("pver"), kInvalidScriptValueError),
              kInvalidScriptValueError);
}

}  // namespace
