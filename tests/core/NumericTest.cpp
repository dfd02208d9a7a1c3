/*
 * Pins down the arithmetic of the vb functions: how they round, when they overflow and what text
 * they write. Tables of values run through one function at a time, and edge values sit on both
 * sides of each integer range. Failing calls go through errorOf, which turns a thrown VbError into
 * its number so that it can be compared like a result.
 */
#include "core/Numeric.h"
#include "platform/VbError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// 0 stands for a call that threw nothing. An exception of another type is not caught here and
// fails the test by itself.
int errorOf(auto&& f)
{
    try {
        f();
    } catch (const VbError& e) {
        return e.number();
    }
    return 0;
}

TEST(Numeric, IntegerConversionsRoundHalfToEven)
{
    // Ties go to the even neighbour: 2.5 gives 2, 13.5 gives 14. The range counts after rounding,
    // so 32767.4 and -32768.5 still fit 16 bits.
    struct Case {
        double value;
        int expected;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {12.5, 12}, {13.5, 14}, {2.4999, 2},
                 {32767.4, 32767}, {-32768.5, -32768}};
    for (const auto& c : cases)
        EXPECT_EQ(vb::CInt(c.value), c.expected) << c.value;
    EXPECT_EQ(vb::CLng(2147483647.4), 2147483647);
}

TEST(Numeric, ConversionsOutOfRangeOverflow)
{
    // The tie between 32767 and 32768 goes to the even 32768, one past the range.
    EXPECT_EQ(errorOf([] { vb::CInt(32767.5); }), 6);
    EXPECT_EQ(errorOf([] { vb::CInt(-32769); }), 6);
    EXPECT_EQ(errorOf([] { vb::CLng(2147483648.0); }), 6);
    EXPECT_EQ(errorOf([] { vb::CLng(std::nan("")); }), 6);
    EXPECT_EQ(errorOf([] { vb::CLng(std::numeric_limits<double>::infinity()); }), 6);
    EXPECT_EQ(errorOf([] { vb::CSng(1e300); }), 6);
    EXPECT_EQ(errorOf([] { vb::AddInt(32767, 1); }), 6);
    // 65536 * 32768 is 2^31, one above the largest 32-bit value; the product below still fits.
    EXPECT_EQ(errorOf([] { vb::MulLng(65536, 32768); }), 6);
    EXPECT_EQ(vb::MulLng(65536, 32767), 2147418112);
}

TEST(Numeric, DivisionErrors)
{
    EXPECT_EQ(errorOf([] { vb::Div(1, 0); }), 11);
    EXPECT_EQ(errorOf([] { vb::Div(-1, 0); }), 11);
    // Zero by zero is reported as an overflow, not as a division by zero.
    EXPECT_EQ(errorOf([] { vb::Div(0, 0); }), 6);
    EXPECT_DOUBLE_EQ(vb::Div(1, 4), 0.25);
}

TEST(Numeric, IntIsFloor)
{
    EXPECT_EQ(vb::Int(-0.5), -1.0);
    EXPECT_EQ(vb::Int(7.99), 7.0);
    EXPECT_EQ(vb::Int(-3.0), -3.0);
}

TEST(Numeric, FormatRoundsHalfAwayFromZero)
{
    // 1.005 is stored slightly below its decimal value; the step to 15 digits makes it
    // 1.00500000000000 again, and only then does the half go up to 1.01. With 1234567890123.125
    // those 15 digits end at the second decimal, so the tie goes to the even 2 and gives .12. A
    // result of zero loses its minus sign.
    struct Case {
        double value;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {10.5, "#0", "11"},      {11.5, "#0", "12"},       {-10.5, "#0", "-11"},   {0.125, "#0.00", "0.13"},
        {25.25, "#0.0", "25.3"}, {1.005, "#0.00", "1.01"}, {0.5, "###.0", ".5"},   {100, "###.0", "100.0"},
        {0, "###.0", ".0"},      {0, "#0.000", "0.000"},   {0.0004, "#0.000", "0.000"}, {0.0005, "#0.000", "0.001"},
        {9.96, "#0.0", "10.0"},  {99.95, "###.0", "100.0"}, {-0.01, "#0.0", "0.0"}, {1234567.0, "0", "1234567"},
        {3.0, "#0", "3"},        {2.5, "0", "3"},          {0.49999, "#0", "0"},   {123456789.125, "#0.00", "123456789.13"},
        // Rounded to 15 significant digits first (a tie there goes to the even
        // digit), then half up at the last decimal; in and around the range the
        // scans' numbers fall in.
        {1234567890123.125, "#0.00", "1234567890123.12"}, {1234567890123.375, "#0.00", "1234567890123.38"},
        {4.35, "#0.0", "4.4"},   {-0.00004, "#0.0000", "0.0000"}, {0.00001, "#0.00000", "0.00001"},
        {0.000001, "0.000000", "0.000001"}, {999999999999999.9, "#0", "1000000000000000"}, {1e15, "0", "1000000000000000"},
        {-87.5, "###.0", "-87.5"}, {33.333333333333336, "#0.000", "33.333"}, {0.04, "00.00", "00.04"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vb::Format(c.value, QString::fromLatin1(c.pattern)).toStdString(), c.expected)
            << c.value << " " << c.pattern;
}

TEST(Numeric, StrWritesPlainDecimalDigits)
{
    const struct {
        std::int64_t value;
        const char* expected;
    } cases[] = {{0, "0"},          {5, "5"},           {127, "127"},           {128, "128"},
                 {-1, "-1"},        {-32768, "-32768"}, {2147483647, "2147483647"}, {1000000, "1000000"}};
    for (const auto& c : cases)
        EXPECT_EQ(vb::Str(c.value).toStdString(), c.expected);
}

TEST(Numeric, NumericTexts)
{
    EXPECT_TRUE(vb::IsNumeric(QStringLiteral(" 12 ")));
    EXPECT_TRUE(vb::IsNumeric(QStringLiteral("-5")));
    EXPECT_TRUE(vb::IsNumeric(QStringLiteral("12.5")));
    EXPECT_TRUE(vb::IsNumeric(QStringLiteral(".5")));
    EXPECT_FALSE(vb::IsNumeric(QStringLiteral("")));
    EXPECT_FALSE(vb::IsNumeric(QStringLiteral("12a")));
    EXPECT_FALSE(vb::IsNumeric(QStringLiteral("-")));
    EXPECT_FALSE(vb::IsNumeric(QVariant()));
}

} // namespace
