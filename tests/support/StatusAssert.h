#pragma once
// EXPECT_TRUE(IsOk(call())) prints the failure's message when the call fails.
#include "platform/Error.h"

#include <gtest/gtest.h>

inline testing::AssertionResult IsOk(const CStatus& status) {
    if (status) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "failed: " << status.Error().Text();
}

template <class T>
testing::AssertionResult IsOk(const CResult<T>& result) {
    return IsOk(result.Status());
}

// The value of a call that must succeed; a failure fails the test and gives T().
template <class T>
T Must(CResult<T> result) {
    if (result) return result.Take();
    ADD_FAILURE() << "failed: " << result.Error().Text();
    return T();
}
