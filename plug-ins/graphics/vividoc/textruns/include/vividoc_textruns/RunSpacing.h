// The letter spacing of a run as its glyph pairs are met: a pair's spacing is
// accepted while it stays within the tolerance of the last accepted one, and
// the run's letter spacing is the mean of the accepted ones.
#pragma once

namespace vividoc {

class RunSpacing {
public:
    // The text's very first pair starts the reference; a pair after a cut is
    // held against 0, as the reference goes back to 0 with each run.
    bool Accept(double spacing, bool textsFirstPair, double tolerance);
    double LetterSpacing() const { return count_ ? sum_ / count_ : 0; }
    void Reset() { *this = RunSpacing(); }

private:
    double reference_ = 0;
    double sum_ = 0;
    int count_ = 0;
};

}  // namespace vividoc
