/*
 * Runs the host's life cycle around one process-wide Host. A start registers the host's own
 * classes, makes the session, loads the plug-ins in dependency order, and then creates the
 * utilities and workspace bosses that may draw on them before the plug-ins and services start up.
 * A stop undoes this in the other direction: objects go while the plug-in code behind them is
 * still loaded, then the plug-ins shut down and unload. Plug-in records outlast the stop, so their
 * states and errors can still be read.
 */
#include "Host.h"

#include "HostImplementations.h"
#include "HostLog.h"
#include "HostPlaceholders.h"
#include "HostUiPlaceholders.h"
#include "PluginLoader.h"
#include "StartupExclusions.h"
#include "lintel/ErrorUtils.h"
#include "resources/ByteReader.h"

#include <algorithm>
#include <utility>

namespace lintel {
namespace {

// Built at first use, so a locale or a host plug-in can be set before a start.
Host& theHost() {
    static Host host;
    return host;
}

}  // namespace

// Relies on the load order: dependencies come first, so one that is not loaded by now has failed.
// A dependency without a record here is passed over.
std::string Host::refusedDependency(const PluginRecord& record) const {
    for (const auto& dependency : record.dependencies) {
        for (const auto& other : plugins_) {
            if (other.id() == dependency.plugin && !other.loaded()) return hexID(dependency.plugin.Get());
        }
    }
    return {};
}

HostLog& hostLog() {
    static HostLog log;
    return log;
}

Host* Host::current() { return theHost().running_ ? &theHost() : nullptr; }

const std::vector<PluginRecord>& Host::plugins() { return theHost().plugins_; }

void Host::declareHostPlugin(PluginID id) { theHost().hostPlugins_.insert(id); }

void Host::setLocale(Locale locale) { theHost().locale_ = locale; }

// True means that the host now runs, not that the plug-ins loaded; their records tell that.
bool Host::start(const std::vector<std::wstring>& pluginFiles) {
    if (current()) return false;
    theHost().run(pluginFiles);
    return true;
}

LintelStopReport Host::stop() {
    if (!current()) return {};
    return theHost().end();
}

void Host::run(const std::vector<std::wstring>& pluginFiles) {
    hostLog().clear();
    plugins_.clear();
    alerts_.clear();
    files_.start();
    TSSetGlobalErrorCode(kSuccess);
    // Set early so that Host::current() answers during the rest of the start.
    running_ = true;
    registerHostClasses(implementations_, classes_);
    model_.load();
    registerHostPlaceholders(implementations_);
    registerHostUiPlaceholders(implementations_, classes_);
    sessionBoss_ = static_cast<Boss*>(createObject(kSessionBoss, kBossIID));
    session_ = static_cast<ISession*>(sessionBoss_->QueryInterface(kSessionIID));
    session_->Release();  // the host's one reference is the boss's

    // The vector reaches its full size here, before pointers into it are taken; adding a record
    // later could move them.
    for (const auto& path : pluginFiles) plugins_.emplace_back().path = path;
    for (auto& record : plugins_) identify(record);
    // What the user's plug-in sets turned off is not loaded, nor what needs it.
    const auto excluded = startupExclusions(files_.folders().roaming);
    for (auto& record : plugins_) {
        const bool named = std::any_of(excluded.begin(), excluded.end(), [&](const std::wstring& path) {
            return sameFile(path, resolvedPluginPath(record.path));
        });
        // A record already refused keeps its first error.
        if (named && record.state != kLintelPluginRefused) record.refuse("excluded by PlugInConfig.txt");
    }
    std::vector<PluginRecord*> order = dependencyOrder(plugins_, hostPlugins_);
    for (const auto& record : plugins_) {
        if (record.state == kLintelPluginRefused)
            hostLog().note("refused " + record.file + ": " + record.error);
    }
    int loaded = 0;
    for (PluginRecord* record : order) {
        // A failure passes down the chain: if C fails to load, B that needs it is refused here,
        // and then A that needs B.
        if (const std::string refused = refusedDependency(*record); !refused.empty()) {
            record->refuse("dependency " + refused + " was refused");
            hostLog().note("refused " + record->file + ": " + record->error);
            continue;
        }
        // The count covers successful loads, so the first plug-in gets 0 and a failed one leaves
        // no gap.
        load(*this, *record, loaded);
        if (record->loaded()) ++loaded;
    }
    resolveClasses(*this, order);
    std::vector<const PluginRecord*> loadedInOrder;
    for (PluginRecord* record : order) {
        if (!record->loaded()) continue;
        // The session was created before the plug-ins loaded, so it has to take their add-ins now.
        // The utilities and the workspace are created below, with the classes already resolved.
        extendLiveBosses(record->id());
        loadedInOrder.push_back(record);
    }
    translation_.build(loadedInOrder, locale_);
    utilities_ = static_cast<Boss*>(createObject(kUtilsBoss, kBossIID));
    workspace_ = static_cast<Boss*>(createObject(kSessionWorkspaceBoss, kBossIID));
    if (workspace_) {
        workspaceDatabase_.adopt(workspace_, kRootUID);
        workspaceStore_.load(*this);
        // Clears any mark left by adopting and loading, so that the database starts out
        // unmodified.
        workspaceDatabase_.setModified(false);
    }
    // A separate pass in load order: the plug-ins are loaded and the workspace is in place before
    // the first one starts up.
    for (PluginRecord* record : order) {
        if (record->loaded()) startUp(*this, *record);
    }
    services_.collect(classes_.classesDeclaring(kServiceProviderIID));
    services_.start();
}

LintelStopReport Host::end() {
    // The list is emptied before the calls, so a callback that registers another does not disturb
    // the loop.
    for (const auto callback : std::exchange(beforeStop_, {})) callback();
    // Bosses go first, while the plug-ins that implement them are still there;
    // commands and undo steps hold some of them.
    services_.clear();
    // Must come before the workspace database is cleared, which lets go of the workspace boss.
    workspaceStore_.save(*this);
    commands_.clear();
    lazy_.clear();
    documents_.clear();
    workspaceDatabase_.clear();
    sessionDatabase_.clear();
    // The workspace boss is left out because its database held it.
    for (Boss* boss : {utilities_, sessionBoss_}) {
        if (boss) boss->Release();
    }
    workspace_ = utilities_ = sessionBoss_ = nullptr;
    session_ = nullptr;
    // Counted before the forced destruction below, so the report shows what was left over. The
    // violations are filled in at the end, to include those logged while unloading.
    LintelStopReport report{static_cast<std::int32_t>(Boss::live().size()), Boss::liveReferences(), 0};
    while (!Boss::live().empty()) {
        // Takes the first one afresh each time, because destroying a boss can change the set.
        Boss* boss = *Boss::live().begin();
        hostLog().violation("boss of class " + hexID(boss->GetClass().Get()) + " still alive at shut-down");
        boss->forceDestroy();
    }
    std::vector<PluginRecord*> loaded;
    for (auto& record : plugins_) {
        if (record.loaded()) loaded.push_back(&record);
    }
    // Latest loaded goes first, so a plug-in leaves before those it depends on: 2, 1, 0.
    std::sort(loaded.begin(), loaded.end(), [](auto* a, auto* b) { return a->loadOrder > b->loadOrder; });
    // Two passes, so no plug-in is unloaded while another has yet to shut down.
    for (PluginRecord* record : loaded) shutDown(*record);
    for (PluginRecord* record : loaded) unload(*record);
    implementations_.clear();
    classes_.clear();
    model_.unload();
    translation_.clear();
    files_.end();
    running_ = false;
    report.violations = static_cast<std::int32_t>(hostLog().violations().size());
    return report;
}

// The answer carries one reference, owned by the caller. The interface is checked against the
// class first, so asking for one it lacks creates no boss.
ITSUnknown* Host::createObject(ClassID classID, TSIID iid) {
    const auto pairs = classes_.resolve(classID);
    if (!pairs) return nullptr;
    const bool answered = iid == kBossIID || std::any_of(pairs->begin(), pairs->end(),
                                                         [&](const auto& pair) { return pair.first == iid; });
    if (!answered) return nullptr;
    Boss* boss = Boss::create(classID, *pairs, implementations_);
    if (!boss) return nullptr;
    ITSUnknown* answer = boss->QueryInterface(iid);
    // Drops the creation reference after the query took its own; the other order would destroy the
    // boss too early.
    boss->Release();
    return answer;
}

void Host::markModified(const Boss& boss) {
    if (Database* database = databaseOf(boss)) database->setModified(true);
}

Database* Host::databaseOf(const Boss& boss) { return boss.holder(); }

Database* Host::newDocumentDatabase(ClassID rootClass) {
    auto* root = static_cast<Boss*>(createObject(rootClass, kBossIID));
    if (!root) return nullptr;
    auto database = std::make_unique<Database>();
    database->adopt(root, kRootUID);
    documents_.push_back(std::move(database));
    // The database lives behind its own pointer, so this address stays good when more documents
    // are added.
    return documents_.back().get();
}

void Host::closeDocumentDatabase(IDataBase* database) {
    for (auto document = documents_.begin(); document != documents_.end(); ++document) {
        if (document->get() != database) continue;
        // Undo steps may hold its objects: they go with the document.
        commands_.forget(**document);
        // Erasing invalidates the iterator, hence the return straight after. A database that is
        // not in the list is ignored.
        documents_.erase(document);
        return;
    }
}

ITSUnknown* Host::queryUtils(TSIID iid) { return utilities_ ? utilities_->QueryInterface(iid) : nullptr; }

// Accepts an implementation only while the loader has named the plug-in being registered;
// otherwise it logs a violation and answers false.
bool Host::receiveRegistration(const Implementation& implementation, std::uint32_t reserved1,
                               std::uint32_t reserved2) {
    if (!registering_) {
        hostLog().violation("registration of " + hexID(implementation.id.Get()) +
                            " outside a plug-in's registration");
        return false;
    }
    registering_->registered.push_back(implementation);
    registering_->received.push_back({implementation.id.Get(),
                                      static_cast<std::int16_t>(implementation.readWrite != nullptr),
                                      reserved1, reserved2});
    return true;
}

bool Host::receiveValue(PluginID plugin, ImplementationID id, std::uint32_t value) {
    hostLog().note("value " + hexID(value) + " for implementation " + hexID(id.Get()) + " of plug-in " +
                   hexID(plugin.Get()));
    // The value is logged in either case; the answer only tells whether a registration is under
    // way.
    return registering_ != nullptr;
}

void Host::extendLiveBosses(PluginID plugin) {
    if (sessionBoss_ && !sessionBoss_->addParts(classes_.addInsOf(kSessionBoss, plugin), implementations_)) {
        hostLog().note("the session could not take the add-ins of plug-in " + hexID(plugin.Get()));
    }
}

void Host::withdrawFromLiveBosses(PluginID plugin) {
    // The utilities and workspace bosses may hold parts from plug-ins too, though extendLiveBosses
    // adds to the session alone.
    for (Boss* boss : {sessionBoss_, utilities_, workspace_}) {
        if (boss) boss->removePartsOf(plugin);
    }
}

}  // namespace lintel
