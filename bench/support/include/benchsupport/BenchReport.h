#pragma once

// A benchmark states each figure it is judged by through reportRatio: one line
// a reader can follow and scripts/bench collects into its table. Nothing here
// decides the exit code, so a missed goal still leaves the other figures.

#include <cstdio>

namespace bench {

// Standard output to a pipe is fully buffered; a benchmark stopped at its
// bound must still have shown every size it finished.
inline const bool kOutputUnbuffered = (std::setvbuf(stdout, nullptr, _IONBF, 0), true);

struct Goal {
    enum class Kind { AtMost, AtLeast };
    Kind kind;
    double bound;

    bool metBy(double ratio) const { return kind == Kind::AtMost ? ratio <= bound : ratio >= bound; }
    const char* words() const { return kind == Kind::AtMost ? "at most" : "at least"; }
};

constexpr Goal atMost(double bound) { return {Goal::Kind::AtMost, bound}; }
constexpr Goal atLeast(double bound) { return {Goal::Kind::AtLeast, bound}; }

// `figure` names what is compared ("ordered read against ReadFile", "time per
// layer, 500 against 50"); for growth the ratio is of time per item at two
// sizes a factor of 10 apart. The line's fields are split by " | ".
inline bool reportRatio(const char* benchmark, const char* figure, double ratio, Goal goal) {
    const bool met = goal.metBy(ratio);
    std::printf("bench-result: %s | %s | %.2f | %s %.2f | %s\n", benchmark, figure, ratio, goal.words(),
                goal.bound, met ? "met" : "missed");
    return met;
}

// A figure no goal was set for still joins the table, so a reader sees it
// beside the judged ones.
inline void reportFigure(const char* benchmark, const char* figure, double ratio) {
    std::printf("bench-result: %s | %s | %.2f | none stated | no goal\n", benchmark, figure, ratio);
}

}  // namespace bench
