// Evaluates one parsed arithmetic program of 50 operators a million times on
// the expression machine, and the same postfix array on a minimal evaluator:
// a switch over the elements, plain doubles, no contribution sets. Prints the
// time per operator of each and the ratio machine / minimal evaluator.

#include "benchsupport/BenchReport.h"
#include "canvas_parsing/ExpressionParser.h"
#include "canvas_vm/VirtualMachine.h"

#include <chrono>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace tolvo;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kOperators = 50;
constexpr int kRounds = 1000000;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// 51 numbers joined by the four arithmetic operators, bracketed now and then.
std::string arithmeticText() {
    // Taken in turn, these give "1 + 2 * 3 - 4 / (5)" and so on. Operands run from 2 to 10, so no
    // division by zero occurs, and a bracket holds a single number, so it never changes the
    // grouping.
    const char* const operators[] = {" + ", " * ", " - ", " / "};
    std::string text = "1";
    for (int i = 0; i != kOperators; ++i) {
        text += operators[i % 4];
        text += i % 7 == 3 ? "(" + std::to_string(i % 9 + 2) + ")" : std::to_string(i % 9 + 2);
    }
    return text;
}

array_t parse(const std::string& text) {
    std::istringstream in(text);
    expression_parser parser(in, line_position_t(name_t("bench")));
    array_t program;
    parser.require_expression(program);
    return program;
}

// The reference: what evaluating these programs costs at the least.
double evaluateMinimal(const array_t& program, std::vector<double>& stack) {
    // Clearing keeps the vector's capacity, so the caller's one stack serves all rounds without
    // allocating again.
    stack.clear();
    for (const any_regular_t& element : program) {
        double number = 0;
        // An element that casts to double is an operand; whatever else comes is taken to be an
        // operator name.
        if (element.cast(number)) {
            stack.push_back(number);
            continue;
        }
        const char* name = element.cast<name_t>().c_str();
        // The right operand was pushed last and so lies on top; the left one below it is
        // overwritten with the result. For 8 2 and a subtraction, right is 2 and left becomes 6.
        const double right = stack.back();
        stack.pop_back();
        double& left = stack.back();
        // Only the second character of the name selects the operation, so this works just for
        // operators that differ there; another letter ends in the exception below.
        switch (name[1]) {
        case 'a':
            left += right;
            break;
        case 's':
            left -= right;
            break;
        case 'm':
            left *= right;
            break;
        case 'd':
            left /= right;
            break;
        default:
            throw std::logic_error("operator outside the benchmark");
        }
    }
    return stack.back();
}

}  // namespace

int main() {
    const array_t program = parse(arithmeticText());
    int operators = 0;
    // Counted from the parsed array, so the time per operator rests on what is really evaluated.
    for (const any_regular_t& element : program) operators += element.is_type<name_t>() ? 1 : 0;

    virtual_machine_t machine;
    double machineSum = 0;
    const auto machineStart = Clock::now();
    for (int r = 0; r != kRounds; ++r) {
        machine.evaluate(program);
        machineSum += machine.back().value.cast<double>();
        // The result stays on the machine's stack after evaluate, so without this the stack would
        // grow by one value each round.
        machine.pop_back();
    }
    const double machineSeconds = secondsSince(machineStart);

    std::vector<double> stack;
    // The text has 51 numbers, so the stack never outgrows 64 and no reallocation falls inside the
    // timed loop.
    stack.reserve(64);
    double minimalSum = 0;
    const auto minimalStart = Clock::now();
    for (int r = 0; r != kRounds; ++r) minimalSum += evaluateMinimal(program, stack);
    const double minimalSeconds = secondsSince(minimalStart);

    // Both loops add their results in the same order, so the sums are compared exactly, without a
    // tolerance; 17 digits tell any two different doubles apart.
    if (machineSum != minimalSum) std::printf("results differ: %.17g and %.17g\n", machineSum, minimalSum);
    // Turns total seconds into nanoseconds per operator: with 50 operators the factor is 1e9 / 5e7
    // = 20, so 0.5 s reads as 10 ns.
    const double perOperator = 1e9 / (double(kRounds) * operators);
    std::printf("%d operators, %d evaluations\n", operators, kRounds);
    std::printf("machine          %8.3f s   %6.2f ns per operator\n", machineSeconds,
                machineSeconds * perOperator);
    std::printf("minimal switch   %8.3f s   %6.2f ns per operator\n", minimalSeconds,
                minimalSeconds * perOperator);
    bench::reportRatio("engine_vm", "expression machine against a minimal switch evaluator",
                       machineSeconds / minimalSeconds, bench::atMost(3));
    // The value returned here depends on the two sums agreeing, not on the measured ratio.
    return machineSum == minimalSum ? 0 : 1;
}
