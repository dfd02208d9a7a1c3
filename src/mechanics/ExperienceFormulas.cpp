/*
 * Scales a monster's experience by level difference, player count and character level, and looks
 * up the cost of the next level. The functions share only a constant table and don't call one
 * another, except that DoSlidingScale takes its percentage from SlidingScalePercent and falls back
 * to the ratio of levels when there is none. Those that report errors run through Guarded, and the
 * three scaling functions then hand back the experience they were given.
 */
#include "mechanics/ExperienceFormulas.h"

#include "core/Numeric.h"
#include "core/modVorkul2XP.h"

#include <array>
#include <optional>

namespace modVorkul2XP {

namespace {

// Runs body under the trap; the fallback stands when it fails.
template <typename Body>
std::int32_t Guarded(const char* source, std::int32_t fallback, Body&& body)
{
    std::int32_t result = fallback;
    if (!Trap(source, [&] { result = body(); }))
        return fallback;
    return result;
}

// Indexed by level minus one: the first entry is the cost of leaving level 1, the last that of
// leaving level 98.
constexpr std::array<std::int32_t, 98> kToNextLevel = {
    500,       1000,      2250,      4125,      6300,      8505,      10206,     11510,     13319,     14429,
    18036,     22545,     28181,     35226,     44033,     55042,     68801,     86002,     107503,    134378,
    167973,    209966,    262547,    328072,    410090,    512612,    640765,    698434,    761293,    829810,
    904492,    985897,    1074627,   1171344,   1276765,   1391674,   1516924,   1653448,   1802257,   1964461,
    2141263,   2333976,   2544034,   2772997,   3022566,   3294598,   3591112,   3914311,   4266600,   4650593,
    5069147,   5525370,   6022654,   6564692,   7155515,   7799511,   8501467,   9266598,   10100593,  11009646,
    12000515,  13080560,  14257811,  15541015,  16939705,  18464279,  20126064,  21937409,  23911777,  26063836,
    28409582,  30966444,  33753424,  36791232,  40102443,  43711663,  47645713,  51933826,  56607782,  61702579,
    67255812,  73308835,  79906630,  87098226,  94937067,  103481403, 112794729, 122946255, 134011418, 146072446,
    159218965, 173548673, 189168053, 206193177, 224750564, 244978115, 267026144, 291058498,
};

} // namespace

// From level 25 on, a positive d is negated, so only the negative cases and the default apply: d =
// 6 gives 87 at level 20 but 81 at level 30. Negative values have already returned by then, so the
// negation can't overflow.
std::optional<std::int16_t> SlidingScalePercent(std::int16_t characterLevel, std::int16_t d)
{
    if (characterLevel >= 25) {
        if (d < 0)
            return std::nullopt;
        // A lower monster takes the percentages that a higher one takes below level 25.
        d = static_cast<std::int16_t>(-d);
    }
    switch (d) {
    case -9: return 24;
    case -8: return 43;
    case -7: return 63;
    case -6: return 81;
    case 6: return 87;
    case 7: return 68;
    case 8: return 37;
    case 9: return 15;
    default: return (d <= -10 || d >= 10) ? 5 : 100;
    }
}

std::int32_t DoSlidingScale(std::int16_t characterLevel, std::int16_t monsterLevel, std::int32_t experience)
{
    return Guarded("modVorkul2XP.DoSlidingScale", experience, [&]() -> std::int32_t {
        const std::int16_t d = vb::SubInt(characterLevel, monsterLevel);
        const auto percent = SlidingScalePercent(characterLevel, d);
        // An empty percent doesn't equal 100, so the ratio case goes on to the calculation.
        if (percent == 100)
            return experience;
        // percent / 100.0 is the very double the decimal factor (0.81, 0.05) reads as.
        const double factor = percent ? *percent / 100.0 : static_cast<double>(characterLevel) / monsterLevel;
        std::int32_t result = vb::CLng(experience * factor);
        // Small amounts can round away: 5 percent of 3 is 0.15, which becomes 0 and is raised to
        // 1. An experience of 0 stays 0.
        if (experience != 0 && result == 0)
            result = 1;
        return result;
    });
}

std::int32_t DoNumberOfPlayers(std::int16_t players, std::int32_t experience, bool classic)
{
    return Guarded("modVorkul2XP.DoNumberOfPlayers", experience, [&]() -> std::int32_t {
        if (players <= 1)
            return experience;
        // Each player after the first adds two thirds, with no upper limit on the count: four
        // players turn 300 into 900. The expansion table below stops at 8, and higher counts leave
        // the experience unchanged.
        if (classic)
            return vb::CLng(2.0 / 3.0 * (players - 1) * static_cast<double>(experience) + experience);
        switch (players) {
        case 2: return vb::CLng(experience * 1.75);
        case 3: return vb::CLng(experience * 2.5);
        case 4: return vb::CLng(experience * 3.25);
        case 5: return vb::CLng(experience * 3.75);
        case 6: return vb::MulLng(experience, 4);
        case 7: return vb::CLng(experience * 4.25);
        case 8: return vb::CLng(experience * 4.5);
        default: return experience;
        }
    });
}

// The bounds are tested from the top down, so each branch needs only its lower limit; reordering
// them would give high levels too small a divisor. At level 83, 1000 becomes 333.
std::int32_t DoHighLevelPenalty(std::int16_t level, std::int32_t experience)
{
    return Guarded("modVorkul2XP.DoHighLevelPenalty", experience, [&]() -> std::int32_t {
        double divisor;
        if (level >= 91)
            divisor = 5;
        else if (level >= 86)
            divisor = 4;
        else if (level >= 81)
            divisor = 3;
        else if (level >= 76)
            divisor = 2;
        else
            return experience;
        return vb::CLng(vb::Div(experience, divisor));
    });
}

std::int32_t ToNextLevel(std::int16_t level)
{
    return Guarded("modVorkul2XP.ToNextLevel", 0, [&]() -> std::int32_t {
        // The range check must come before the lookup, because level 0 or a negative level would
        // wrap to a huge index in the cast.
        if (level < 1 || level > static_cast<int>(kToNextLevel.size()))
            return 0;
        return kToNextLevel[static_cast<std::size_t>(level - 1)];
    });
}

} // namespace modVorkul2XP
