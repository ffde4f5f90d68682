/*
 * Runs a graphics port over a movie built for one test and turns what was drawn into data a test
 * can compare. SetUp builds the movie and two frames, open puts a port on them, and written closes
 * that port and saves the movie as a numbered file. checkedAll hands the saved files to the SWF
 * checker in one run, cuts its text at the verdict lines and parses each part into shapes and
 * placements. One port is held at a time: open stores its handle over the last one without
 * releasing it, so closePort belongs between two calls.
 */
#include "PortTesting.h"

#include "SwfTesting.h"
#include "kiv/inspect/kivhost.h"
#include "kivhandles/HostOperations.h"
#include "support/SwfCheck.h"
#include "support/TempDir.h"
#include "swf/SwfAnimation.h"
#include "vantryport/NewPortProcedure.h"
#include "vantryport/SWFClassKIVImpl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <sstream>

namespace vantry_testing {

// The bare movie and frame pointers are not deleted here; the handles from Wrap are what TearDown
// gives back.
void PortTest::SetUp() {
    VantryTest::SetUp();
    movie = new swf::SwfAnimation;
    movieHandle = vantry::VantryAnimationKIVImpl::Wrap(movie);
    frame = movie->NewFrame(true);
    second = movie->NewFrame(true);
    frameHandle = vantry::VantryFrameKIVImpl::Wrap(frame);
    secondHandle = vantry::VantryFrameKIVImpl::Wrap(second);
}

// The port goes first, while its frames and movie are still held, and the base class last, once
// the handles are released. The kept list is not emptied, so a test that calls TearDown and SetUp
// itself must clear it or the same handles are released again.
void PortTest::TearDown() {
    closePort();
    for (KIVContainer container : kept) release(container);
    release(frameHandle);
    release(secondHandle);
    release(movieHandle);
    VantryTest::TearDown();
}

vantry::SWFGraphicsPort& PortTest::open(KIVInt32 width, KIVUInt32 height, bool secondFrame,
                                        KIVInt32 swfVersion) {
    portHandle = vantry::ROVVantryNewPortProc(width, height, swfVersion, frameHandle,
                                              secondFrame ? secondHandle : nullptr, movieHandle, 0);
    EXPECT_NE(portHandle, nullptr);
    port = static_cast<vantry::SWFGraphicsPort*>(vantry::ROVVantryKIVImpl::Unwrap(portHandle));
    return *port;
}

// Calling it again does nothing, which lets written close the port and TearDown follow.
void PortTest::closePort() {
    if (portHandle) release(portHandle);
    portHandle = nullptr;
    port = nullptr;
}

// Reads through the open port, so ask before written or checked, which close it.
std::string PortTest::heldError() {
    const KIV_T_MT::CKIVError& error = port->CurrentKIVError();
    return error.handle() ? error.what() : "";
}

// A null fails the test but is still stored and returned, and the test runs on.
KIVContainer PortTest::keep(KIVContainer container) {
    EXPECT_NE(container, nullptr);
    kept.push_back(container);
    return container;
}

namespace {

// The paint gets a bare pointer with no count, so the list must hold one value per component of
// the family, with alpha in front when there is one: rgba(0.5, 0, 1, 0) passes {0.5, 0, 1, 0}.
KIVContainer constantIn(KIVInt32 family, bool alpha, std::vector<float> values) {
    const KIV_T_MT::CROVColorSpace space(
        KIV_T_MT::CROVColorSpace::adopt(KIV_T_MT::NewROVBaseColorSpace(family, alpha)));
    return KIV_T_MT::NewROVConstantPaint(space, values.data());
}

}  // namespace

KIVContainer PortTest::rgb(float r, float g, float b) { return keep(constantIn(1, false, {r, g, b})); }
KIVContainer PortTest::rgba(float a, float r, float g, float b) {
    return keep(constantIn(1, true, {a, r, g, b}));
}
KIVContainer PortTest::spot(float tint) { return keep(constantIn(4, false, {tint})); }

// tintOne needs as many values as the alternate family has components, four for a CMYK one such as
// {0, 1, 0, 0}, while the paint itself takes the single tint.
KIVContainer PortTest::separationTint(KIVInt32 alternateFamily, std::vector<float> tintOne, float tint) {
    auto newSeparation = reinterpret_cast<ROVNewColorSpaceSeparationProcV5>(acquire()(
        "ROVNewColorSpaceInterface", "NewSeparationColorSpace", "ROVNewColorSpaceSeparationProcV5"));
    EXPECT_NE(newSeparation, nullptr);
    if (newSeparation == nullptr) return nullptr;
    const KIV_T_MT::CROVColorSpace alternate(
        KIV_T_MT::CROVColorSpace::adopt(KIV_T_MT::NewROVBaseColorSpace(alternateFamily, false)));
    KIVContainer separation = nullptr;
    EXPECT_EQ(newSeparation(&separation, "Ink", alternate.get(), tintOne.data()), nullptr);
    const KIV_T_MT::CROVColorSpace ink(KIV_T_MT::CROVColorSpace::adopt(separation));
    return keep(KIV_T_MT::NewROVConstantPaint(ink, &tint));
}

testing_support::SwfCheckedMovie PortTest::written() {
    // Releasing the port ends its page, which has to happen before the movie is written.
    closePort();
    // As an export does: the fonts text drawing made are ended, so they get written.
    movie->CloseFontCaches();
    if (!movies_) movies_ = std::make_unique<testing_support::TempDir>(L"swfport");
    // The count goes up with each movie, page1.swf and then page2.swf, so earlier files stay in
    // place for a later checkedAll.
    const auto path = *movies_ / (L"page" + std::to_wstring(++written_) + L".swf");
    swf::testing::writeFile(path, swf::testing::writtenMovie(*movie));
    return {path, "FWS", movie->swfVersion};
}

CheckedMovie PortTest::checked(const std::string& options) {
    // front() has an element to return because checkedAll gives one result per movie, even when
    // the checker fails.
    return checkedAll({written()}, options).front();
}

namespace {

// One movie's part of the checker's output: its tag lines up to its "OK" or "FAIL" line.
CheckedMovie decodedMovie(const std::string& output) {
    CheckedMovie decoded;
    decoded.output = output;
    std::istringstream lines(output);
    std::string line;
    // Shape and place lines carry no tag code of their own; they take the one from the last tag
    // line above them.
    int lastTagCode = 0;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string first;
        words >> first;
        if (first == "OK") decoded.passed = true;
        // A line that starts with a digit is a tag line, and its second number is the code.
        if (!first.empty() && std::isdigit(static_cast<unsigned char>(first[0]))) {
            words >> lastTagCode;
            continue;
        }
        if (first == "shape") {
            CheckedShape& shape = decoded.shapes.emplace_back();
            shape.tagCode = lastTagCode;
            words >> shape.id;
            std::string word;
            while (words >> word && word != "edges") {}
            // Takes up to four words and stops at "fills", so "edges - fills" gives "-" and "edges
            // 0 100 0 50" gives "0 100 0 50".
            for (int i = 0; i < 4 && words >> word && word != "fills"; ++i)
                shape.edges += (shape.edges.empty() ? "" : " ") + word;
        } else if (first == "line" && !decoded.shapes.empty()) {
            std::string rest;
            std::getline(words, rest);
            decoded.shapes.back().lines.push_back(rest.substr(rest.find_first_not_of(' ')));
        } else if (first == "fill" && !decoded.shapes.empty() && decoded.shapes.back().fill.empty()) {
            std::string kind, rest;
            words >> kind;
            // Leaves fill empty for other kinds, so a later solid fill of the same shape can still
            // be taken.
            if (kind != "solid") continue;
            std::getline(words, rest);
            decoded.shapes.back().fill = rest.substr(rest.find_first_not_of(' '));
        } else if (first == "outline" && !decoded.shapes.empty()) {
            CheckedShape& shape = decoded.shapes.back();
            int id = 0;
            words >> id;
            std::string op;
            while (words >> op) {
                long x = 0, y = 0;
                if (op == "Q") {
                    // The control point is read and then overwritten by the end point: "Q 50 80
                    // 100 0" stores just (100, 0), so boundsOf does not see how far a curve
                    // bulges.
                    words >> x >> y;
                    shape.curved = true;
                }
                words >> x >> y;
                if (op == "M") shape.subpaths.emplace_back();
                if (!shape.subpaths.empty()) shape.subpaths.back().emplace_back(x, y);
            }
        } else if (first == "place") {
            CheckedPlacement placement;
            placement.tagCode = lastTagCode;
            std::string word;
            while (words >> word) {
                if (word == "depth") words >> placement.depth;
                if (word == "char") words >> placement.character;
                if (word == "blend") words >> placement.blend;
                // The value may be "-", so it is read as a word first and clipDepth then stays 0.
                if (word == "clip" && words >> word && word != "-") placement.clipDepth = std::stoi(word);
            }
            decoded.placements.push_back(placement);
        }
    }
    return decoded;
}

}  // namespace

std::vector<CheckedMovie> PortTest::checkedAll(const std::vector<testing_support::SwfCheckedMovie>& movies,
                                               const std::string& options) {
    if (movies.empty()) return {};
    const auto result = testing_support::checkSwfMovies(movies, options);
    // Each movie's lines end with its "OK <path>" or "FAIL <path>: <reason>".
    std::vector<CheckedMovie> decoded;
    std::istringstream lines(result.output);
    std::string part;
    for (std::string line; std::getline(lines, line);) {
        part += line + "\n";
        if (line.rfind("OK ", 0) == 0 || line.rfind("FAIL ", 0) == 0) {
            decoded.push_back(decodedMovie(part));
            part.clear();
        }
    }
    // A checker that could not run, or stopped part-way, fails the movies it did not judge.
    if (decoded.size() != movies.size() || !part.empty()) {
        // With three movies and one verdict, the two added entries start as failed, and the judged
        // one keeps its pass only if the checker exited with 0.
        for (CheckedMovie& movie : decoded) movie.passed = movie.passed && result.exitCode == 0;
        decoded.resize(movies.size());
        for (CheckedMovie& movie : decoded) movie.output = result.output;
    }
    return decoded;
}

// A shape without points gives back the starting box, whose minimums exceed its maximums.
std::array<long, 4> boundsOf(const CheckedShape& shape) {
    std::array<long, 4> box{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
    for (const auto& subpath : shape.subpaths) {
        for (auto [x, y] : subpath) {
            box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
        }
    }
    return box;
}

std::vector<std::pair<float, float>> pagePoints(vantry::SWFGStateStack& gstates) {
    const vantry::SWFGState& state = gstates.current();
    std::vector<std::pair<float, float>> points;
    for (KIVInt32 i = 0; i < state.path.count(); ++i) {
        // Points lie flat as x, y pairs; the copies are mapped, so the stored path keeps its
        // values.
        float x = state.path.points()[2 * i], y = state.path.points()[2 * i + 1];
        vantry::MapPoint(state.baseMatrix, x, y);
        points.emplace_back(x, y);
    }
    return points;
}

}  // namespace vantry_testing
