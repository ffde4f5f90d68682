#pragma once

#include "Alerts.h"
#include "Boss.h"
#include "ClassTable.h"
#include "Commands.h"
#include "Database.h"
#include "FileServices.h"
#include "HostModel.h"
#include "ImplementationTable.h"
#include "Notifications.h"
#include "PluginRecord.h"
#include "Services.h"
#include "Translation.h"
#include "WorkspaceStore.h"
#include "lintel/ISession.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace lintel {

// The host running in this process: its tables, its own bosses and the
// plug-ins it loaded. One at a time.
class Host {
public:
    static Host* current();  // null while none runs
    static bool start(const std::vector<std::wstring>& pluginFiles);
    static LintelStopReport stop();
    static const std::vector<PluginRecord>& plugins();
    // The host's own plug-ins (played by the model): present for dependency checks.
    static void declareHostPlugin(PluginID id);
    // The user-interface locale of the next start.
    static void setLocale(Locale locale);

    ImplementationTable& implementations() { return implementations_; }
    const ImplementationTable& implementations() const { return implementations_; }
    ClassTable& classes() { return classes_; }
    const ClassTable& classes() const { return classes_; }
    ISession* session() const { return session_; }
    const Translation& translation() const { return translation_; }
    Locale locale() const { return locale_; }
    void callBeforeStop(void (*callback)()) { beforeStop_.push_back(callback); }
    Alerts& alerts() { return alerts_; }
    FileServices& files() { return files_; }
    Commands& commands() { return commands_; }
    LazyNotifications& lazy() { return lazy_; }
    Services& services() { return services_; }
    Boss* workspace() const { return workspace_; }
    Database& sessionDatabase() { return sessionDatabase_; }
    Database& workspaceDatabase() { return workspaceDatabase_; }
    // Documents' databases, oldest first; each one's root is at UID 1.
    Database* newDocumentDatabase(ClassID rootClass);
    void closeDocumentDatabase(IDataBase* database);
    const std::vector<std::unique_ptr<Database>>& documentDatabases() const { return documents_; }
    // The database that holds the boss, or null.
    Database* databaseOf(const Boss& boss);
    // Marks the database holding the boss modified.
    void markModified(const Boss& boss);

    ITSUnknown* createObject(ClassID classID, TSIID iid);
    ITSUnknown* queryUtils(TSIID iid);

    // The registry's two operations, while a plug-in registers.
    bool receiveRegistration(const Implementation& implementation, std::uint32_t reserved1,
                             std::uint32_t reserved2);
    bool receiveValue(PluginID plugin, ImplementationID id, std::uint32_t value);

    // The plug-in whose registration is under way (only the loader sets it).
    void setRegistering(PluginRecord* record) { registering_ = record; }
    // Extends the host's live bosses by the add-ins of a plug-in, or takes them away.
    void extendLiveBosses(PluginID plugin);
    void withdrawFromLiveBosses(PluginID plugin);

private:
    void run(const std::vector<std::wstring>& pluginFiles);
    // A dependency that loading refused after the order was made; empty when none.
    std::string refusedDependency(const PluginRecord& record) const;
    LintelStopReport end();

    bool running_ = false;
    ImplementationTable implementations_;
    ClassTable classes_;
    Boss* sessionBoss_ = nullptr;
    ISession* session_ = nullptr;
    Boss* utilities_ = nullptr;
    Boss* workspace_ = nullptr;  // the session workspace, root of the workspace database (which holds it)
    Database sessionDatabase_;
    Database workspaceDatabase_;
    std::vector<std::unique_ptr<Database>> documents_;
    HostModel model_;
    PluginRecord* registering_ = nullptr;
    std::vector<PluginRecord> plugins_;
    std::vector<void (*)()> beforeStop_;
    std::set<PluginID> hostPlugins_;
    Locale locale_;
    Translation translation_;
    Alerts alerts_;
    FileServices files_;
    Commands commands_;
    LazyNotifications lazy_;
    Services services_;
    WorkspaceStore workspaceStore_;
};

}  // namespace lintel
