// A graphics port over a movie of its own, for the tests of drawing, paints
// and fills; and the shapes and placements the SWF checker reads back.
#pragma once

#include "VantryTesting.h"
#include "support/SwfCheck.h"
#include "support/TempDir.h"
#include "vantryport/ProcedureFamilies.h"
#include "vantryport/SWFGraphicsPort.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace vantry_testing {

// A shape as the checker decoded it: its fill colour and its points in
// absolute twips, a new sub-path starting at every move.
struct CheckedShape {
    int id = 0;
    std::string fill;  // "r g b a" of its first solid fill
    std::vector<std::vector<std::pair<long, long>>> subpaths;
    bool curved = false;
    int tagCode = 0;  // 2, 22 or 32 DefineShape to DefineShape3, 83 DefineShape4
    // Its line styles as the checker prints them: "<width> <start cap> <end cap>
    // <join> <miter|-> <no close> <hinting> <r g b a>".
    std::vector<std::string> lines;
    std::string edges;  // "x min x max y min y max" in twips, "-" without edge bounds
};

// A placement: the tag that made it and what it says.
struct CheckedPlacement {
    int tagCode = 0;  // 26 PlaceObject2, 70 PlaceObject3
    int depth = 0;
    int character = 0;
    std::string blend;
    int clipDepth = 0;  // 0 for none
};

// The smallest box of the shape's points: x min, y min, x max, y max in twips.
std::array<long, 4> boundsOf(const CheckedShape& shape);

struct CheckedMovie {
    bool passed = false;
    std::string output;
    std::vector<CheckedShape> shapes;
    std::vector<CheckedPlacement> placements;
};

class PortTest : public VantryTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A port over the frame, width × height drawing units, for that player version.
    vantry::SWFGraphicsPort& open(KIVInt32 width = 200, KIVUInt32 height = 100, bool secondFrame = false,
                                  KIVInt32 swfVersion = 9);
    // Releases the port, which ends its page.
    void closePort();
    // Runs the operation as a protocol procedure does: a failure is stored on the port.
    template <typename Operation>
    void call(Operation operation) {
        vantry::PortCall(portHandle, [&](vantry::ROVVantryKIVImpl& p) {
            operation(static_cast<vantry::SWFGraphicsPort&>(p));
        });
    }
    // The text of the error the port holds, "" for none.
    std::string heldError();

    // Paints and colour spaces the test owns until it ends.
    KIVContainer keep(KIVContainer container);
    KIVContainer rgb(float r, float g, float b);
    KIVContainer rgba(float a, float r, float g, float b);
    KIVContainer spot(float tint);
    // A tint of an ink whose alternate space has that family and full-tint colour.
    KIVContainer separationTint(KIVInt32 alternateFamily, std::vector<float> tintOne, float tint);

    // Closes the port, writes the movie and reads it back with the SWF checker
    // (its options: "--summary", with "--display-list" for placed matrices).
    CheckedMovie checked(const std::string& options = "--summary");
    // Closes the port and writes the movie into the test's folder, for a table
    // of cases to read all its movies back with one run of the checker: each
    // run is a host process, which a case of a few drawing calls costs many
    // times over where Wine is emulated.
    testing_support::SwfCheckedMovie written();
    // The written movies read back with one run of the checker, in their order.
    std::vector<CheckedMovie> checkedAll(const std::vector<testing_support::SwfCheckedMovie>& movies,
                                         const std::string& options = "--summary");

    swf::SwfAnimation* movie = nullptr;
    swf::SwfFrame* frame = nullptr;
    swf::SwfFrame* second = nullptr;
    KIVContainer movieHandle = nullptr;
    KIVContainer frameHandle = nullptr;
    KIVContainer secondHandle = nullptr;
    KIVContainer portHandle = nullptr;
    vantry::SWFGraphicsPort* port = nullptr;
    std::vector<KIVContainer> kept;

private:
    std::unique_ptr<testing_support::TempDir> movies_;  // made at the first movie written
    int written_ = 0;
};

// The page points of the current path (stored points through the base matrix).
std::vector<std::pair<float, float>> pagePoints(vantry::SWFGStateStack& gstates);

}  // namespace vantry_testing
