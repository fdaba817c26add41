#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv) {
    // Numbers in files must never follow the user's locale; run the tests
    // under a locale with a decimal comma when the machine has one.
    std::setlocale(LC_ALL, "nl_NL.UTF-8");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
