// The recording port: the graphics-state core and one call-log line per call,
// in the painter's notation; host objects go by kind and per-kind number in
// the order the port first meets them, with what they hold.
#pragma once

#include "HostPort.h"

#include <map>
#include <string>
#include <vector>

namespace kivhost {

class RecordingPort : public HostPort {
public:
    static constexpr KIVInt32 kRecordingPortType = 7;
    // The kind of port that takes placed graphics: a fill in an EPS client's
    // paint plays the client into the port, which records what it draws.
    static constexpr KIVInt32 kPlacingPortType = 6;
    explicit RecordingPort(KIVInt32 type = kRecordingPortType) : type_(type) {}
    KIVInt32 portType() const override { return type_; }
    void fill(bool evenOdd) override {
        const PathData path = state().path;
        newPath();
        if (type_ == kPlacingPortType && !holdsError()) playsEPSClient(path, evenOdd);
    }
    void image(KIVContainer, const KIVMatrix*, KIVInt32) override {}

    bool records() const override { return true; }
    void record(const std::string& line) override { lines_.push_back(line); }
    std::string describe(KIVContainer object) override;
    // The log, one line per call, each ended by a line feed.
    std::string text() const;

private:
    struct Named {
        HeldObject object;  // held, so no other object takes its address while the log names it
        std::string name;
    };
    std::string kindAndContent(KIVContainer object);

    KIVInt32 type_;
    std::vector<std::string> lines_;
    std::map<KIVContainer, Named> names_;
    std::map<std::string, int> counts_;
};

// A recording port [new], of the recording kind or the placing kind.
KIVContainer newRecordingPort(KIVInt32 type = RecordingPort::kRecordingPortType);
// The log of a recording port; empty for anything else.
std::string recordingPortText(KIVContainer port);

}  // namespace kivhost
