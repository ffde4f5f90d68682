/*
 * Supplies a port holder, drawing options that turn what they are told into log lines, and a
 * utility that nests item states on those options. The options and LintelNoteDrawingOptions append
 * to one shared static log, which LintelDrawingOptionsLog reads and LintelClearDrawingOptionsLog
 * empties. registerPortHolders enters all three implementations in the host's table, and puts the
 * utility on the utilities boss.
 */
#include "PortHolders.h"

#include "HostImplementations.h"
#include "lintel/CTSUnknown.h"
#include "lintel/IPortHolder.h"
#include "lintel/KIVClientObjects.h"
#include "lintel/inspect/DrawingOptionsLog.h"

#include <string>
#include <vector>

namespace lintel {
namespace {

struct OptionsLog {
    std::string lines;
    // The copy of lines that LintelDrawingOptionsLog hands out, so later notes and clears leave
    // the returned text alone.
    std::string answered;
};

OptionsLog& optionsLog() {
    static OptionsLog log;
    return log;
}

void note(const std::string& line) { optionsLog().lines += line + "\n"; }

std::string given(const void* value) { return value ? "1" : "0"; }

std::string triple(const DrawingImageSettings::Images& images) {
    return std::to_string(images.resolution) + " " + std::to_string(images.threshold) + " " +
           std::to_string(images.resampling);
}

bool same(const DrawingImageSettings::Images& a, const DrawingImageSettings::Images& b) {
    return a.resolution == b.resolution && a.threshold == b.threshold && a.resampling == b.resampling;
}

// A view may be kept past the drawing that gave it its port, so the holder
// keeps the port alive as long as it holds it.
class PortHolder final : public CTSUnknown<IPortHolder> {
public:
    using CTSUnknown::CTSUnknown;
    // Gives up the hold SetPort took; port_ is still null here if no port was ever set.
    ~PortHolder() override { LintelDropKIVContainer(port_); }

    void SetPort(KIVContainer port) override {
        // Taken before the old one goes, which may be the same port.
        const KIVContainer held = LintelHoldKIVContainer(port);
        LintelDropKIVContainer(port_);
        port_ = held;
    }
    KIVContainer GetPort() const override { return port_; }

private:
    KIVContainer port_ = nullptr;
};

// Headless, nothing is drawn by these options: they log what they are told
// and keep the item states laid over them.
class DrawingOptions final : public CTSUnknown<IDrawingOptions> {
public:
    using CTSUnknown::CTSUnknown;
    // The port is kept as given, without a hold like PortHolder's, so it must outlive its use
    // through GetROVPort.
    void SetROVPort(KIVContainer port) override { port_ = port; }
    KIVContainer GetROVPort() const override { return port_; }

    void SetDestination(KIVContainer destination) override { note("destination " + given(destination)); }
    void SetTarget(ITSUnknown* document) override { note("target " + given(document)); }
    void SetContainingItem(ITSUnknown* item) override { note("containing " + given(item)); }
    void SetDrawMode(std::int32_t mode) override { note("mode " + std::to_string(mode)); }
    void SetDrawingSettings(ITSUnknown* settings) override { note("settings " + given(settings)); }
    // Greyscale and monochrome are logged just where they differ from colour: if greyscale matches
    // and monochrome does not, the line ends with a mono part and has no grey one.
    void SetImageSettings(const DrawingImageSettings& settings) override {
        std::string line = "images " + std::to_string(settings.version) + " " + triple(settings.colour);
        if (!same(settings.greyscale, settings.colour)) line += " grey " + triple(settings.greyscale);
        if (!same(settings.monochrome, settings.colour)) line += " mono " + triple(settings.monochrome);
        note(line);
    }
    void AddPipelineSegment(KIVContainer segment, bool16 flag) override {
        // A null segment leaves no line; any non-zero flag is logged as 1.
        if (segment) note("segment " + std::to_string(flag ? 1 : 0));
    }
    // Answers the innermost state: after beginItemState(3) and beginItemState(5) it is 5, after
    // one endItemState 3, after a second 0.
    std::int32_t GetItemState() const override { return states_.empty() ? 0 : states_.back(); }

    void beginItemState(std::int32_t state) {
        states_.push_back(state);
        note("state " + std::to_string(state));
    }
    void endItemState() {
        // An end without a matching begin changes nothing and leaves no line.
        if (states_.empty()) return;
        states_.pop_back();
        note("state end");
    }

private:
    KIVContainer port_ = nullptr;
    std::vector<std::int32_t> states_;
};

// States go only onto the host's own options; a plug-in's are left as they are.
class DrawingStateUtils final : public CTSUnknown<IDrawingStateUtils> {
public:
    using CTSUnknown::CTSUnknown;
    void BeginItemState(IDrawingOptions* options, std::int32_t state) override {
        // The cast gives null for a null pointer as well as for a foreign class, so both are
        // passed over.
        if (auto* own = dynamic_cast<DrawingOptions*>(options)) own->beginItemState(state);
    }
    void EndItemState(IDrawingOptions* options) override {
        if (auto* own = dynamic_cast<DrawingOptions*>(options)) own->endItemState();
    }
};

}  // namespace

void registerPortHolders(ImplementationTable& implementations, ClassTable& classes) {
    implementations.add(hostImplementation<PortHolder>(kPortHolderImpl));
    implementations.add(hostImplementation<DrawingOptions>(kDrawingOptionsImpl));
    implementations.add(hostImplementation<DrawingStateUtils>(kDrawingStateUtilsImpl));
    classes.addIn(kUtilsBoss, {{kDrawingStateUtilsIID, kDrawingStateUtilsImpl}}, kHostPlugin);
}

}  // namespace lintel

const char* LintelDrawingOptionsLog() {
    // The returned pointer stays good until the next call here, which overwrites the copy.
    lintel::optionsLog().answered = lintel::optionsLog().lines;
    return lintel::optionsLog().answered.c_str();
}

void LintelClearDrawingOptionsLog() { lintel::optionsLog().lines.clear(); }

void LintelNoteDrawingOptions(const char* line) {
    if (line) lintel::note(line);
}
