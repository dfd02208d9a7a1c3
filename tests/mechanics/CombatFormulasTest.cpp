/*
 * Holds the combat formulas to tables of worked results. Each row calls its formula and compares
 * with EXPECT_EQ, so a float has to match exactly and not just closely; the message boxes are
 * checked right after the call, while they can still be blamed on that row. The tables for single
 * formulas stay on input that must not raise a box, including zero and negative values. The last
 * two tests force overflows and zero divisors, and expect a box titled with the formula's name
 * together with a fallback value.
 */
#include "FormulaTestSupport.h"

#include "mechanics/CombatFormulas.h"

#include <functional>
#include <sstream>
#include <string>

using namespace modVorkul2XP;
using formulas::FormulaTest;

namespace {

// GoogleTest names the suite after the fixture class, so this empty class gives these tests their
// own suite name while the box checks come from FormulaTest.
class CombatFormulas : public FormulaTest {};

// Joins the input of a row into a label for failure messages: Args(100, 10, 50) gives "100 10 50
// ", with a space after each value.
template <typename... T>
std::string Args(T... values)
{
    std::ostringstream out;
    // Nine significant digits tell any two floats apart; the default of six would print close
    // inputs alike.
    out.precision(9);
    ((out << values << ' '), ...);
    return out.str();
}

// The rows fit block × (dexterity - 15) ÷ (2 × level), held between 5 and 75. For 60, 10, 20 that
// is 20 × 45 ÷ 20 = 45. A level of 0 or less gives the lower limit without a box.
TEST_F(CombatFormulas, ToBlock)
{
    struct Case {
        float dexterity, level, block, expected;
    } cases[] = {
        {100, 10, 0, 5},
        {100, 10, 50, 75},    // 212.5 clamped
        {35, 10, 35, 35},
        {60, 10, 20, 45},
        {15, 10, 50, 5},
        {10, 10, 50, 5},      // negative value raised to 5
        {100, 0, 50, 5},
        {100, -3, 50, 5},     // a negative level is not divided by
        {20, 1, 2.1f, 5.25f}, // 5 × 2.1 ÷ 2, held as a float
        {45, 4, 19, 71.25f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToBlock(c.dexterity, c.level, c.block), c.expected) << Args(c.dexterity, c.level, c.block);
        ExpectNoBox(Args(c.dexterity, c.level, c.block));
    }
}

// The rows fit 200 × ar ÷ (ar + dr) × attacker ÷ (attacker + defender), held between 5 and 95: 10,
// 20, 300, 200 gives 200 × 0.6 × 1/3 = 40. A sum of zero gives 5 quietly. So does the level sum of
// -1 in the row -1, 0, where the plain formula would reach 100 and be cut to 95.
TEST_F(CombatFormulas, ToHit)
{
    struct Case {
        float attacker, defender, ar, dr, expected;
    } cases[] = {
        {1, 1, 15, 15, 50},
        {99, 1, 9999, 1, 95},
        {1, 99, 1, 9999, 5},
        {10, 20, 300, 200, 40},
        {20, 10, 200, 300, 53.3333321f},  // the opposite direction is no mirror
        {0, 0, 100, 100, 5},
        {10, -10, 100, 100, 5},
        {10, 10, 100, -100, 5},
        {-1, 0, 100, 100, 5},
        {10, 10, 0, 0, 5},
        {30, 30, 150, 50, 75},
        {40, 10, 100, 300, 40},
    };
    for (const auto& c : cases) {
        const std::string where = Args(c.attacker, c.defender, c.ar, c.dr);
        EXPECT_EQ(ToHit(c.attacker, c.defender, c.ar, c.dr), c.expected) << where;
        ExpectNoBox(where);
    }
}

// Here k is strength + dexterity - 20, divided by 4 for the minimum and by 3 for the maximum. The
// quotient is floored before the bonus and again after it: 100, 80, 50 gives 160 ÷ 3 = 53.3, then
// 53 × 1.5 = 79.5, so 79. Flooring only at the end would give 80.
TEST_F(CombatFormulas, KickDamage)
{
    struct Case {
        float strength, dexterity, bonus, minimum, maximum;
    } cases[] = {
        {25, 25, 0, 7, 10},
        {100, 80, 50, 60, 79},
        {10, 10, 0, 1, 2},     // both below 1: the maximum is the minimum + 1
        {12, 12, 0, 1, 1},     // k = 1: min 1, max Int(4 ÷ 3) = 1 stays 1
        {0, 0, 0, 1, 2},       // negative k
        {25, 25, -100, 1, 2},
        {25, 25, 25, 8, 12},   // 7 × 1.25 = 8.75 and 10 × 1.25 = 12.5 floored
        {23, 23, 0, 6, 8},     // 26 ÷ 4 = 6.5, 26 ÷ 3 = 8.67
    };
    for (const auto& c : cases) {
        const std::string where = Args(c.strength, c.dexterity, c.bonus);
        EXPECT_EQ(MinKickDamage(c.strength, c.dexterity, c.bonus), c.minimum) << where;
        EXPECT_EQ(MaxKickDamage(c.strength, c.dexterity, c.bonus), c.maximum) << where;
        ExpectNoBox(where);
    }
}

// The type picks which attributes add a percentage to the damage. Type 2 fits 75% of both: 0.75 ×
// 180 = 135, so 10 becomes 23.5. Type 3 fits 80% of strength plus 50% of dexterity: 28 + 6 = 34,
// so 4 becomes 5.36. Type 4 fits 110% of strength alone. Types outside 0 to 4 return the damage
// unchanged.
TEST_F(CombatFormulas, AttributeDamageEffect)
{
    struct Case {
        std::int16_t type;
        float strength, dexterity, damage, expected;
    } cases[] = {
        {0, 100, 80, 10, 20},   {1, 100, 80, 10, 18},   {2, 100, 80, 10, 23.5f}, {3, 100, 80, 10, 22},
        {4, 100, 80, 10, 21},   {-1, 100, 80, 10, 10},  {5, 100, 80, 10, 10},    {-32768, 100, 80, 10, 10},
        {0, 0, 80, 10, 10},     {1, 100, 0, 10, 10},    {4, 50, 500, 7, 10.85f}, {2, 10, 30, 0, 0},
        {3, 35, 12, 4, 5.36f},
    };
    for (const auto& c : cases) {
        const std::string where = Args(c.type, c.strength, c.dexterity, c.damage);
        EXPECT_EQ(AttributeDamageEffect(c.type, c.strength, c.dexterity, c.damage), c.expected) << where;
        ExpectNoBox(where);
    }
}

// With e as the floor of 120 × fcr ÷ (120 + fcr), at most 75, the rows fit c = 256 × (100 + e) ÷
// 100 floored, then (frames + 1) × 256 ÷ c rounded up, less 1. For 13 frames, e = 74 gives c = 445
// and 3584 ÷ 445 = 8.05, so 9 - 1 = 8; e = 75 gives c = 448 and exactly 8, so 7. One step in e can
// thus change the result.
TEST_F(CombatFormulas, CastingSpeed)
{
    struct Case {
        float frames, fcr, expected;
    } cases[] = {
        {13, 0, 13},  {13, 20, 11}, {13, 63, 9},  {13, 105, 8}, {13, 999, 7},
        {19, 0, 19},  {19, 48, 14}, {19, 153, 11},
        {13, 200, 8},   // e = 74 in double, not 75
        {24, 80, 16},   // e = 48; 47 would give 17
        {13, -60, -69},     // e = -120: no lower bound
        {13, -101, -3},
        {0, 0, 0},
        {13.5f, -54.4f, 13.5f},  // e = -100 keeps the frames as given
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CastingSpeed(c.frames, c.fcr), c.expected) << Args(c.frames, c.fcr);
        ExpectNoBox(Args(c.frames, c.fcr));
    }
}

TEST_F(CombatFormulas, WeaponSpeed)
{
    struct Case {
        float base, wsm, iasWeapon, iasSkill, iasItems, were, expected;
    } cases[] = {
        {15, 0, 0, 0, 0, 0, 15},
        {15, 10, 0, 0, 0, 0, 17},
        {15, -10, 20, 0, 30, 0, 11},
        {15, 0, 0, 100, 0, 0, 9},     // e capped at 75
        {15, 0, 0, 0, 0, 12, 12},     // wereform factor 0.75
        {15, 0, 0, 0, 0, -4, 15},     // no wereform below 0
        {15, 100, 0, 0, 0, 0, 15},    // e = -100 keeps the base frames
        {0.5f, 100, 0, 0, 0, 0, 1},   // ... raised to 1
        {15, 100, 0, 50, 0, 12, 31},  // weapon IAS - WSM = -100: factor 1, no division
        {0, 0, 0, 75, 0, 0, 1},       // 0 frames raised to 1
        {15, 0, 40, 0, 40, 0, 10},    // x = 80: diminished to 48
        {15, 0, -10, 0, 0, 0, 18},    // x = -10: -10.9 floors to -11, not -10
        {12, 0, 0, 0, 0, 16, 16},     // factor 16 / 13 held as a float: c = 207, not 208
    };
    for (const auto& c : cases) {
        const std::string where = Args(c.base, c.wsm, c.iasWeapon, c.iasSkill, c.iasItems, c.were);
        EXPECT_EQ(WeaponSpeed(c.base, c.wsm, c.iasWeapon, c.iasSkill, c.iasItems, c.were), c.expected) << where;
        ExpectNoBox(where);
    }
}

// A quarter of the attribute up to 200, so 199 gives 49.75. Beyond that the growth slows, with 400
// giving 75 and not 100, and it stops at 99. Negative input gives 0.
TEST_F(CombatFormulas, CriticalHeal)
{
    struct Case {
        float attribute, expected;
    } cases[] = {{-5, 0}, {0, 0}, {100, 25}, {199, 49.75f}, {200, 50}, {400, 75}, {1, 0.25f}, {10000, 99}};
    for (const auto& c : cases) {
        EXPECT_EQ(CriticalHeal(c.attribute), c.expected) << c.attribute;
        ExpectNoBox(Args(c.attribute));
    }
}

// Results are floored to hundredths, which moves negative ones away from zero: 10 × 25 ÷ 256 =
// 0.9766 becomes 0.97, but -0.9766 becomes -0.98. Some formulas floor earlier as well: StaminaWalk
// of 101 halves to 50, not 50.5, and so equals the result for 100.
TEST_F(CombatFormulas, Regeneration)
{
    struct Case {
        const char* name;
        // Wrapped in a function because the formulas in this table differ from row to row.
        std::function<float()> call;
        float expected;
    } cases[] = {
        {"LifeRegen(0, 10)", [] { return LifeRegen(0, 10); }, 0.97f},
        {"LifeRegen(5000, 10)", [] { return LifeRegen(5000, 10); }, 0.97f},
        {"LifeRegen(100, 0)", [] { return LifeRegen(100, 0); }, 0},
        {"LifeRegen(100, -10)", [] { return LifeRegen(100, -10); }, -0.98f},
        {"ManaRegen(100, 0)", [] { return ManaRegen(100, 0); }, 0.78f},
        {"ManaRegen(3000, 0)", [] { return ManaRegen(3000, 0); }, 25},
        {"ManaRegen(500, 50)", [] { return ManaRegen(500, 50); }, 6.15f},
        {"ManaRegen(10, 0)", [] { return ManaRegen(10, 0); }, 0},
        {"StaminaStand(100, 0)", [] { return StaminaStand(100, 0); }, 9.76f},
        {"StaminaStand(640, 2)", [] { return StaminaStand(640, 2); }, 63.74f},
        {"StaminaStand(256, 50)", [] { return StaminaStand(256, 50); }, 37.5f},
        {"StaminaWalk(100, 0)", [] { return StaminaWalk(100, 0); }, 4.88f},
        {"StaminaWalk(101, 0)", [] { return StaminaWalk(101, 0); }, 4.88f},
        {"StaminaWalk(512, 100)", [] { return StaminaWalk(512, 100); }, 50},
        {"StaminaRun(0, 1)", [] { return StaminaRun(0, 1); }, -3.91f},
        {"StaminaRun(0, 0.5)", [] { return StaminaRun(0, 0.5f); }, -1.96f},
        {"StaminaRun(5, 1)", [] { return StaminaRun(5, 1); }, -3.91f},
        {"StaminaRun(10, 1)", [] { return StaminaRun(10, 1); }, -7.82f},
        {"StaminaRun(10, 0.5)", [] { return StaminaRun(10, 0.5f); }, -3.91f},
        {"StaminaRun(0, 0)", [] { return StaminaRun(0, 0); }, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.call(), c.expected) << c.name;
        ExpectNoBox(c.name);
    }
}

// Each error is reported once under the formula's own name, and the fallback
// comes back as it is, without the clamps of the normal path.
TEST_F(CombatFormulas, ErrorsReportOnceAndReturnTheFallback)
{
    // Many overflow rows use 3e38, just under the largest float of about 3.4e38, so that a product
    // of two such values cannot be held. The rows with -120 make the divisor 120 + x zero. The
    // base of 0.5 comes back as 0.5 here, whereas the normal path in the WeaponSpeed test raises
    // it to 1.
    const QString overflow = formulas::kOverflow;
    const QString divide = formulas::kDivisionByZero;
    struct Case {
        const char* name;
        std::function<float()> call;
        float fallback;
        const char* title;
        QString prompt;
    } cases[] = {
        {"CastingSpeed FCR -120", [] { return CastingSpeed(13, -120); }, 13, "CastingSpeed", divide},
        {"CastingSpeed frames beyond 32 bits", [] { return CastingSpeed(1e10f, 0); }, 1e10f, "CastingSpeed",
         overflow},
        {"WeaponSpeed x = -120", [] { return WeaponSpeed(15, 0, -60, 0, -60, 0); }, 15, "WeaponSpeed", divide},
        {"WeaponSpeed base -1 in a wereform", [] { return WeaponSpeed(-1, 0, 0, 0, 0, 12); }, -1, "WeaponSpeed",
         divide},
        {"WeaponSpeed base -1 in a wereform while e = -100", [] { return WeaponSpeed(-1, 0, 0, -100, 0, 12); }, -1,
         "WeaponSpeed", divide},
        {"WeaponSpeed c = 0", [] { return WeaponSpeed(15, 99, 0, 0, 0, 1); }, 15, "WeaponSpeed", divide},
        {"WeaponSpeed c = 0 below 1", [] { return WeaponSpeed(0.5f, 99, 0, 0, 0, 1); }, 0.5f, "WeaponSpeed",
         divide},
        {"ToBlock overflow", [] { return ToBlock(3e38f, 1e-30f, 3e38f); }, 5, "ToBlock", overflow},
        {"MinKickDamage overflow", [] { return MinKickDamage(3e38f, 3e38f, 3e38f); }, 1, "MinKickDamage",
         overflow},
        {"AttributeDamageEffect overflow", [] { return AttributeDamageEffect(0, 3e38f, 0, 3e38f); }, 3e38f,
         "AttributeDamageEffect", overflow},
        {"ManaRegen overflow", [] { return ManaRegen(3e38f, 3e38f); }, 0, "ManaRegen", overflow},
        {"StaminaStand overflow", [] { return StaminaStand(3e38f, 3e38f); }, 0, "StaminaStand", overflow},
        {"StaminaWalk overflow", [] { return StaminaWalk(3e38f, 3e38f); }, 0, "StaminaWalk", overflow},
        {"StaminaRun overflow", [] { return StaminaRun(0, 3e38f); }, 0, "StaminaRun", overflow},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.call(), c.fallback) << c.name;
        ExpectOneBox(c.name, QStringLiteral("modVorkul2XP.") + QLatin1String(c.title), c.prompt);
    }
}

TEST_F(CombatFormulas, MaxKickDamageFallsBackOnMinKickDamage)
{
    // The maximum's product overflows while the minimum's still fits.
    const float minimum = MinKickDamage(3e38f, 3e38f, 100);
    ExpectNoBox("MinKickDamage");
    EXPECT_EQ(MaxKickDamage(3e38f, 3e38f, 100), minimum);  // + 1 vanishes at this size
    ExpectOneBox("MaxKickDamage", QStringLiteral("modVorkul2XP.MaxKickDamage"), formulas::kOverflow);

    // When both fail, the minimum reports first (while the fallback is set), then
    // the maximum; the fallback is 1 + 1.
    EXPECT_EQ(MaxKickDamage(3e38f, 3e38f, 3e38f), 2.0f);
    const auto& shown = test::Boxes().shown;
    // The count of two requires that the box from the check before is gone by now. ASSERT also
    // guards the access to shown[1].
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].title, QStringLiteral("modVorkul2XP.MinKickDamage"));
    EXPECT_EQ(shown[1].title, QStringLiteral("modVorkul2XP.MaxKickDamage"));
    EXPECT_EQ(shown[1].prompt, formulas::kOverflow);
}

} // namespace
