// The player cases of tests/harness/MovieTests.mjs, each a GoogleTest test named
// as its harness case.
#pragma once

namespace vividoc_runtime_testing {

// Expects the harness case named as the running test to pass. The first such
// test of a source file plays the cases of every test of that file that is to
// run, in one node process: each process loads the harness, the browser driver
// and the player's names anew, which cost more than most cases themselves.
void expectMovieCasePasses();

}  // namespace vividoc_runtime_testing
