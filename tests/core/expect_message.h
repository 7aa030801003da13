// Checks that a call fails with an exception of the given type whose text is exactly the
// given sentence.
#pragma once

#include <gtest/gtest.h>

#include <string>

#define EXPECT_THROW_MESSAGE(statement, exception_type, message)                      \
    do {                                                                              \
        try {                                                                         \
            static_cast<void>(statement);                                             \
            ADD_FAILURE() << "expected " #exception_type ": " << (message);           \
        } catch (const exception_type& error) {                                       \
            EXPECT_EQ(std::string(error.what()), std::string(message));               \
        }                                                                             \
    } while (false)
