#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <string>

namespace tavimo::test {

// A parameterised case's name as ctest lists it: its index, then the words that tell the
// case apart, reduced to letters, digits and underscores ("-2.5" reads "minus2p5").
std::string ReadableCaseName(std::size_t index, const std::string& words);

// The values that tell a case apart, streamed one after another with spaces between.
template <class... Values>
std::string Words(const Values&... values) {
    std::ostringstream out;
    ((out << values << ' '), ...);
    return out.str();
}

// A name generator for INSTANTIATE_TEST_SUITE_P from a function of the case's parameter.
template <class Describe>
auto CaseNames(Describe describe) {
    return [describe](const auto& info) { return ReadableCaseName(info.index, describe(info.param)); };
}

}  // namespace tavimo::test
