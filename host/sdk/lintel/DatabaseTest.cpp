// Databases: persistent objects by UID in the workspace database, which the
// workspace file keeps, and the session's transient one.
#include "ServicesContract.h"
#include "harness/HostSession.h"
#include "lintel/IDataBase.h"
#include "lintel/InterfacePtr.h"

#include <gtest/gtest.h>

namespace {

using harness::HostSession;
using namespace services_sample;

// The pointer is empty when the UID is unknown to the database or its object lacks the preferences
// interface.
InterfacePtr<IServicesPrefs> instantiate(IDataBase* database, UID uid) {
    return InterfacePtr<IServicesPrefs>(
        static_cast<IServicesPrefs*>(InstantiateFromUIDRef({database, uid}, kServicesPrefsIID)));
}

// Follows one object through two restarts: made and changed before the first, deleted before the
// second.
TEST(Databases, AWorkspaceObjectKeepsItsUidAndDataAcrossARestart) {
    HostSession session({HostSession::plugin(L"ServicesSample.dll")});
    UID made;
    {
        IDataBase* workspace = GetWorkspaceDataBase();
        ASSERT_NE(workspace, nullptr);
        EXPECT_EQ(workspace->IsModified(), kFalse);
        InterfacePtr<IServicesPrefs> prefs(
            static_cast<IServicesPrefs*>(CreateObject(workspace, kPrefsObjectBoss, kServicesPrefsIID)));
        ASSERT_TRUE(prefs);
        made = workspace->GetUID(prefs.get());
        // The root has the UID before this one, so the first object made gets 2.
        EXPECT_EQ(made, UID(2));
        prefs->SetLevel(31);
        EXPECT_EQ(workspace->IsModified(), kTrue);
        // An unknown class and a known class without the asked interface both answer null.
        EXPECT_FALSE(CreateObject(workspace, ClassID(0x7777), kServicesPrefsIID));
        EXPECT_FALSE(CreateObject(workspace, kPrefsObjectBoss, kCommandIID));
        // UID 3 would have been the next one, so neither refused creation left an object behind.
        EXPECT_EQ(workspace->IsValidUID(UID(3)), kFalse);  // nothing half made
    }
    ASSERT_EQ(session.Restart(), "");
    {
        IDataBase* workspace = GetWorkspaceDataBase();
        // Loading the saved objects does not count as a modification.
        EXPECT_EQ(workspace->IsModified(), kFalse);
        auto prefs = instantiate(workspace, made);
        ASSERT_TRUE(prefs);
        EXPECT_EQ(prefs->GetLevel(), 31);
        // Lets go of the test's reference first, so the database's is the one that counts when the
        // object is deleted.
        prefs.reset();
        workspace->DeleteUID(made);
        EXPECT_FALSE(instantiate(workspace, made));
    }
    ASSERT_EQ(session.Restart(), "");
    EXPECT_FALSE(instantiate(GetWorkspaceDataBase(), made));  // deletion was saved too
    EXPECT_EQ(session.Stop(), "");
}

TEST(Databases, TheSessionDatabaseIsTransient) {
    HostSession session({HostSession::plugin(L"ServicesSample.dll")});
    {
        InterfacePtr<IServicesPrefs> prefs(static_cast<IServicesPrefs*>(
            CreateObject(GetSessionDataBase(), kPrefsObjectBoss, kServicesPrefsIID)));
        ASSERT_TRUE(prefs);
        // Each database numbers its own objects, so the session's first is 2 as well. The
        // workspace answers the invalid UID because it is not the holder.
        EXPECT_EQ(GetSessionDataBase()->GetUID(prefs.get()), UID(2));
        EXPECT_EQ(GetWorkspaceDataBase()->GetUID(prefs.get()), kInvalidUID);
    }
    ASSERT_EQ(session.Restart(), "");
    EXPECT_EQ(GetSessionDataBase()->IsValidUID(UID(2)), kFalse);
    EXPECT_EQ(session.Stop(), "");
}

// The database an object answers is the one holding it, and only while it does.
TEST(Databases, AnObjectAnswersTheDatabaseHoldingIt) {
    // One object in each database, so that deleting the first can be seen to leave the second
    // where it is.
    HostSession session({HostSession::plugin(L"ServicesSample.dll")});
    {
        IDataBase* sessionData = GetSessionDataBase();
        IDataBase* workspace = GetWorkspaceDataBase();
        InterfacePtr<IServicesPrefs> transient(
            static_cast<IServicesPrefs*>(CreateObject(sessionData, kPrefsObjectBoss, kServicesPrefsIID)));
        InterfacePtr<IServicesPrefs> kept(
            static_cast<IServicesPrefs*>(CreateObject(workspace, kPrefsObjectBoss, kServicesPrefsIID)));
        ASSERT_TRUE(transient && kept);
        EXPECT_EQ(GetDataBase(transient.get()), sessionData);
        EXPECT_EQ(GetDataBase(kept.get()), workspace);
        // The UID is fetched while the object is still held, since afterwards the database has
        // none to answer.
        const UID made = sessionData->GetUID(transient.get());
        ASSERT_NE(made, kInvalidUID);
        EXPECT_EQ(workspace->GetUID(transient.get()), kInvalidUID);
        // Deleted while a reference is still held: the object lives on, in no database.
        sessionData->DeleteUID(made);
        EXPECT_EQ(sessionData->IsValidUID(made), kFalse);
        EXPECT_EQ(GetDataBase(transient.get()), nullptr);
        EXPECT_EQ(sessionData->GetUID(transient.get()), kInvalidUID);
        EXPECT_EQ(GetDataBase(kept.get()), workspace);
        // The workspace object is taken out too, so that it is not there when the host stops.
        workspace->DeleteUID(workspace->GetUID(kept.get()));
    }
    EXPECT_EQ(session.Stop(), "");
}

}  // namespace
