/*
 * Compares vectors within a tolerance and returns an assertion result, for use inside EXPECT_TRUE.
 */
#pragma once
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace tavimo::test {

// Component-wise comparison of vectors, printing both on a mismatch.
inline ::testing::AssertionResult VecNear(const glm::vec3& actual, const glm::vec3& expected, float eps = 1e-5f) {
    // The comparison is strict: a difference equal to `eps` fails, and an `eps` of 0 rejects even
    // identical vectors.
    if (glm::all(glm::epsilonEqual(actual, expected, eps))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
                                         << expected.y << ", " << expected.z << ")";
}

inline ::testing::AssertionResult VecNear(const glm::vec2& actual, const glm::vec2& expected, float eps = 1e-5f) {
    // Both z values are 0, so only x and y decide.
    return VecNear(glm::vec3(actual, 0.0f), glm::vec3(expected, 0.0f), eps);
}

}  // namespace tavimo::test
