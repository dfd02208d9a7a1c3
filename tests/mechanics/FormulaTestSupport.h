/*
 * Gives the formula tests a fixture and the two error texts they compare with. Boxes go to one
 * list shared by the whole test program, so it is emptied around each test and after each passed
 * check. A test calls its formula first and then one of the two checks.
 */
#pragma once
// What the formula tests check after each call: the error boxes shown.
#include "common/TestSupport.h"

#include <gtest/gtest.h>

#include <QString>

namespace formulas {

inline const QString kOverflow = QStringLiteral("6:\r\nOverflow");
inline const QString kDivisionByZero = QStringLiteral("11:\r\nDivision by zero");

class FormulaTest : public ::testing::Test {
protected:
    void SetUp() override { test::Boxes().clear(); }
    void TearDown() override { test::Boxes().clear(); }

    static void ExpectNoBox(const std::string& where)
    {
        // The streamed message is evaluated only on failure, when the list has a first element to
        // name.
        EXPECT_TRUE(test::Boxes().shown.empty()) << where << ": unexpected box \""
                                                 << test::Boxes().shown.front().title.toStdString() << "\"";
        test::Boxes().clear();
    }

    static void ExpectOneBox(const std::string& where, const QString& title, const QString& prompt)
    {
        const auto& shown = test::Boxes().shown;
        // Leaves the helper before shown[0] is read if the list is empty.
        ASSERT_EQ(shown.size(), 1u) << where;
        EXPECT_EQ(shown[0].title, title) << where;
        EXPECT_EQ(shown[0].prompt, prompt) << where;
        EXPECT_EQ(shown[0].style, 0) << where; // plain OK box
        test::Boxes().clear();
    }
};

} // namespace formulas
