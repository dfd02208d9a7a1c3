/*
 * Holds the experience formulas to tables of whole numbers: the scaling by level difference, by
 * player count and by high level, and the table of experience per level. The scaled results are
 * rounded to the nearest integer with halves going to the even one, so many rows sit exactly on a
 * half to catch another rounding. After each call the message boxes are checked too: an overflow
 * must hand the experience back unchanged and raise one box, while ordinary input raises none.
 */
#include "FormulaTestSupport.h"

#include "mechanics/ExperienceFormulas.h"

#include <cstdint>
#include <string>

using namespace modVorkul2XP;
using formulas::FormulaTest;

namespace {

class ExperienceFormulas : public FormulaTest {};

// Labels a row in failure messages. The third value also takes the classic flag, which prints as 1
// or 0, and a plain 0 where a formula has only two inputs.
std::string Where(int a, int b, std::int32_t c) { return std::to_string(a) + ", " + std::to_string(b) + ", " + std::to_string(c); }

// Below character level 25 a table keyed by d, character less monster level, gives the factor;
// from 25 on a higher monster uses character ÷ monster even at a difference of one, so 25 against
// 26 gives 961.5, rounded to 962. A result that rounds to 0 is raised to 1, but an experience of
// exactly 0 stays 0.
TEST_F(ExperienceFormulas, SlidingScale)
{
    struct Case {
        std::int16_t character, monster;
        std::int32_t experience, expected;
    } cases[] = {
        {10, 16, 50, 40},      // 40.5 rounds half to even
        {10, 30, 10, 1},       // 0.5 rounds to 0, raised to 1
        {10, 30, 30, 2},
        {10, 30, 50, 2},
        {30, 40, 2, 2},        // level ratio from 25: 1.5
        {25, 99, 1, 1},
        {30, 30, 1234, 1234},
        {24, 19, 1234, 1234},  // d = 5
        {24, 29, 1234, 1234},  // d = -5
        {20, 20, 0, 0},
        {10, 40, 0, 0},
        // Below 25 the two sides of the table differ.
        {20, 30, 1000, 50},
        {20, 29, 1000, 240},
        {20, 28, 1000, 430},
        {20, 27, 1000, 630},
        {20, 26, 1000, 810},
        {24, 18, 1000, 870},
        {20, 13, 1000, 680},
        {20, 12, 1000, 370},
        {20, 11, 1000, 150},
        {20, 10, 1000, 50},
        {24, 1, 1000, 50},
        // From 25 a lower monster takes the other four factors.
        {25, 19, 1000, 810},
        {30, 24, 1000, 810},
        {30, 23, 1000, 630},
        {30, 22, 1000, 430},
        {30, 21, 1000, 240},
        {30, 20, 1000, 50},
        {99, 1, 1000, 50},
        {30, 25, 1000, 1000},  // d = 5
        // and a higher one scales with the ratio, without the 0.05 floor.
        {25, 26, 1000, 962},
        {30, 99, 1000, 303},
        {30, 44, 11, 7},       // 11 × (30 ÷ 44) is just below 7.5; 11 × 30 ÷ 44 would be 7.5, hence 8
        {24, 30, 1000, 810},   // still the table at 24
        {10, 30, -10, 1},      // -0.5 rounds to 0: still raised
        {20, 30, 2147483647, 107374182},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DoSlidingScale(c.character, c.monster, c.experience), c.expected)
            << Where(c.character, c.monster, c.experience);
        ExpectNoBox(Where(c.character, c.monster, c.experience));
    }
}

TEST_F(ExperienceFormulas, SlidingScaleLevelDifferenceOutOfRange)
{
    struct Case {
        // The difference has to fit 16 bits: 32767 - (-1) = 32768 is one too many, and the other
        // two pairs reach -32769, one below the range.
        std::int16_t character, monster;
    } cases[] = {{32767, -1}, {-32768, 1}, {-2, 32767}};
    for (const auto& c : cases) {
        EXPECT_EQ(DoSlidingScale(c.character, c.monster, 777), 777) << Where(c.character, c.monster, 777);
        ExpectOneBox(Where(c.character, c.monster, 777), QStringLiteral("modVorkul2XP.DoSlidingScale"),
                     formulas::kOverflow);
    }
}

// In the classic game each further player adds two thirds: 4 players give 1 + 3 × 2/3 = 3 times
// the experience. Otherwise the factor comes from steps for 2 to 8 players, 1.75 up to 4.5, and 9
// players fall back to the plain amount, as do 1 or fewer.
TEST_F(ExperienceFormulas, NumberOfPlayers)
{
    struct Case {
        std::int16_t players;
        std::int32_t experience;
        bool classic;
        std::int32_t expected;
    } cases[] = {
        {1, 500, true, 500},
        {1, 500, false, 500},
        {0, 500, false, 500},
        {-3, 500, true, 500},
        {9, 500, false, 500},
        {2, 3, true, 5},
        {4, 100, true, 300},
        {8, 3, true, 17},
        {20, 3, true, 41},       // no upper limit in the classic game
        {3, 1, true, 2},         // 2.333...
        {2, 2, false, 4},        // 3.5 rounds to 4
        {2, 6, false, 10},       // 10.5 rounds to 10
        {6, 7, false, 28},
        {2, 100, false, 175},
        {3, 100, false, 250},
        {4, 100, false, 325},
        {5, 100, false, 375},
        {6, 100, false, 400},
        {7, 100, false, 425},
        {8, 100, false, 450},
        {3, 1, false, 2},        // 2.5 rounds to 2
        {5, 2, false, 8},        // 7.5 rounds to 8
        {6, 536870911, false, 2147483644},
    };
    for (const auto& c : cases) {
        const std::string where = Where(c.players, c.experience, c.classic);
        EXPECT_EQ(DoNumberOfPlayers(c.players, c.experience, c.classic), c.expected) << where;
        ExpectNoBox(where);
    }
}

TEST_F(ExperienceFormulas, NumberOfPlayersOverflow)
{
    // Six players multiply by 4. 536870911 × 4 = 2147483644 still fits in the test above; one more
    // gives 2147483648, just past the largest 32-bit value. In the classic row the factor is 1 +
    // 32766 × 2/3 = 21845, and 100000 times that is too large as well.
    struct Case {
        std::int16_t players;
        std::int32_t experience;
        bool classic;
    } cases[] = {
        {6, 536870912, false},  // the exact product just beyond 32 bits
        {6, -536870913, false},
        {8, 1000000000, false},
        {32767, 100000, true},
    };
    for (const auto& c : cases) {
        const std::string where = Where(c.players, c.experience, c.classic);
        EXPECT_EQ(DoNumberOfPlayers(c.players, c.experience, c.classic), c.experience) << where;
        ExpectOneBox(where, QStringLiteral("modVorkul2XP.DoNumberOfPlayers"), formulas::kOverflow);
    }
}

// Up to level 75 the experience stays whole, then it is divided by 2, 3, 4 and 5 in bands of five
// levels, the last being open-ended from 91. The rows at 76, 80, 81, 85, 86, 90 and 91 pin the
// band edges. Unlike in the sliding scale, a result of 0 is not raised to 1.
TEST_F(ExperienceFormulas, HighLevelPenalty)
{
    struct Case {
        std::int16_t level;
        std::int32_t experience, expected;
    } cases[] = {
        {75, 1000, 1000}, {1, 1000, 1000}, {-5, 1000, 1000},
        {76, 5, 2},       // 2.5 rounds to 2
        {76, 7, 4},       // 3.5 rounds to 4
        {91, 1, 0},       // stays 0
        {99, 1000, 200},
        {76, 1200, 600}, {80, 1200, 600},
        {81, 1200, 400}, {85, 1200, 400},
        {86, 1200, 300}, {90, 1200, 300},
        {91, 1200, 240}, {32767, 1200, 240},
        {81, 2, 1},       // 0.667
        {86, 10, 2},      // 2.5 rounds to 2
    };
    for (const auto& c : cases) {
        const std::string where = Where(c.level, c.experience, 0);
        EXPECT_EQ(DoHighLevelPenalty(c.level, c.experience), c.expected) << where;
        ExpectNoBox(where);
    }
}

// Levels 1 to 98 have an entry; every other level tried, negative ones included, gives 0 without a
// box.
TEST_F(ExperienceFormulas, ToNextLevel)
{
    struct Case {
        std::int16_t level;
        std::int32_t expected;
    } cases[] = {
        {1, 500},        {2, 1000},        {10, 14429},     {11, 18036},      {25, 410090},
        {50, 4650593},   {51, 5069147},    {75, 40102443},  {90, 146072446},  {91, 159218965},
        {97, 267026144}, {98, 291058498},  {0, 0},          {99, 0},          {-1, 0},
        {32767, 0},      {-32768, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToNextLevel(c.level), c.expected) << c.level;
        ExpectNoBox(std::to_string(c.level));
    }
    // Every entry, weighted by its level, so that a changed or swapped entry shows.
    std::int64_t weighted = 0;
    // Weighting exposes a swap that a plain sum would miss: levels 1 and 2 give 500 + 2 × 1000 =
    // 2500, but 1000 + 2 × 500 = 2000 when exchanged. The level is widened first because 98 ×
    // 291058498 does not fit 32 bits.
    for (std::int16_t level = 1; level <= 98; ++level)
        weighted += std::int64_t{level} * ToNextLevel(level);
    // After an intended change to the table this total has to be worked out again.
    EXPECT_EQ(weighted, 306237448127);
}

} // namespace
