/*
 * Turns character and item numbers into block and hit chances, kick damage, animation frames and
 * regeneration rates, with no state kept between calls. Each formula runs inside Guarded, which
 * swaps a failure for the fallback named in the call, except MaxKickDamage, which uses Trap
 * directly because its fallback must itself be computed. The cuts by vb::Int and the conversions
 * by vb::CSng between steps are part of the results, so merging or reordering steps can shift a
 * value by a frame or a point.
 */
#include "mechanics/CombatFormulas.h"

#include "core/Numeric.h"
#include "core/modVorkul2XP.h"

namespace modVorkul2XP {

// Every input is widened to double before use and only the values the game
// holds in 32 bits go through CSng; single-precision arithmetic would move the
// floored and rounded borderline results.

namespace {

// The conversion to single sits inside the trapped lambda, so a result that fails to convert also
// ends in the fallback, just like an error in body.
template <typename Body>
float Guarded(const char* source, float fallback, Body&& body)
{
    double result = 0;
    if (!Trap(source, [&] { result = vb::CSng(body()); }))
        return fallback;
    return static_cast<float>(result);
}

double Clamp(double value, double low, double high)
{
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}

// RoundUp(q) - 1 as the 32-bit integer the frame formulas produce.
double FramesFrom(double q) { return vb::SubLng(RoundUp(q), 1); }

} // namespace

// Level 50 with 100 dexterity and a block of 40 gives 85 * 40 / 100 = 34. Dexterity under 15 makes
// the product negative, and the clamp lifts it to 5.
float ToBlock(float sngDexterity, float sngLevel, float sngBlock)
{
    return Guarded("modVorkul2XP.ToBlock", 5.0f, [&]() -> double {
        const double dexterity = sngDexterity, level = sngLevel, block = sngBlock;
        if (level <= 0)
            return 5;
        const double value = vb::CSng(vb::Div((dexterity - 15) * block, level * 2));
        return Clamp(value, 5, 75);
    });
}

float ToHit(float sngAttackerLevel, float sngDefenderLevel, float sngAR, float sngDR)
{
    return Guarded("modVorkul2XP.ToHit", 5.0f, [&]() -> double {
        const double attacker = sngAttackerLevel, defender = sngDefenderLevel, ar = sngAR, dr = sngDR;
        // Both sums are divisors below, so they are checked first.
        if (vb::CSng(attacker + defender) <= 0 || vb::CSng(ar + dr) <= 0)
            return 5;
        // Equal levels make the level part exactly 100, leaving the share of ar in ar + dr: 300
        // against 100 gives 75.
        const double value =
            vb::CSng(vb::Div(attacker, attacker + defender) * 100 * 2 * vb::Div(ar, ar + dr));
        return Clamp(value, 5, 95);
    });
}

namespace {

// Kick damage for the given divisor of the attribute sum; below 1 when the kick is too weak.
double KickDamage(double strength, double dexterity, double bonusPct, double divisor)
{
    // The quotient is cut to a whole number before the bonus applies. Strength 100 and dexterity
    // 120 leave 200, so divisor 4 gives 50 and divisor 3 gives 66; a bonus of 50 percent makes
    // them 75 and 99.
    const double k = vb::Int((strength + dexterity - 20) / divisor);
    return vb::CSng(vb::Int(k * (bonusPct + 100) / 100));
}

} // namespace

float MinKickDamage(float sngStrength, float sngDexterity, float sngBonusPct)
{
    return Guarded("modVorkul2XP.MinKickDamage", 1.0f, [&]() -> double {
        const double m = KickDamage(sngStrength, sngDexterity, sngBonusPct, 4);
        return m < 1 ? 1 : m;
    });
}

// A kick too weak for the formula gets the minimum plus one: strength 10 and dexterity 10 give a
// minimum of 1 and a maximum of 2. Trap's answer can be ignored because result already holds the
// fallback when the error leaves the lambda.
float MaxKickDamage(float sngStrength, float sngDexterity, float sngBonusPct)
{
    const auto minPlusOne = [&] {
        return vb::CSng(static_cast<double>(MinKickDamage(sngStrength, sngDexterity, sngBonusPct)) + 1);
    };
    float result = 0;
    Trap(QStringLiteral("modVorkul2XP.MaxKickDamage"), [&] {
        try {
            const double m = KickDamage(sngStrength, sngDexterity, sngBonusPct, 3);
            result = m < 1 ? minPlusOne() : vb::CSng(m);
        } catch (...) {
            // The fallback is set before the error is reported, so a failing
            // MinKickDamage reports first; then the original error is rethrown.
            result = minPlusOne();
            throw;
        }
    });
    return result;
}

// The attributes act as a percentage on top of the damage. For class 2, strength 100 and dexterity
// 60 give b = 75 + 45 = 120, so 50 damage becomes 110. An unknown class returns the damage
// unchanged.
float AttributeDamageEffect(std::int16_t iType, float sngStrength, float sngDexterity, float sngDamage)
{
    return Guarded("modVorkul2XP.AttributeDamageEffect", sngDamage, [&]() -> double {
        const double strength = sngStrength, dexterity = sngDexterity, damage = sngDamage;
        double b;
        switch (iType) {
        case 0: b = strength; break;
        case 1: b = dexterity; break;
        case 2: b = strength * 0.75 + dexterity * 0.75; break;
        case 3: b = strength * 0.8 + dexterity * 0.5; break;
        case 4: b = strength * 1.1; break;
        default: return damage;
        }
        return b / 100 * damage + damage;
    });
}

float CastingSpeed(float sngFrames, float sngFCR)
{
    return Guarded("modVorkul2XP.CastingSpeed", sngFrames, [&]() -> double {
        const double frames = sngFrames, fcr = sngFCR;
        // Diminishing returns: 60 counts as 60 / 1.5 = 40, and the cap of 75 is met near an input
        // of 200.
        double e = vb::CSng(vb::Int(vb::Div(fcr, fcr / 120 + 1)));
        if (e > 75)
            e = 75;
        // At -100 the divisor b below would be zero, so the base frames are returned instead.
        if (e == -100)
            return frames;
        const double a = vb::CSng((frames + 1) * 256);
        // With 13 frames and e = 40, a is 3584 and b is 358.4 cut to 358; q is then about 10.01,
        // which rounds up to 11 and gives 10 frames.
        const double b = vb::Int((e + 100) / 100 * 256);
        const double q = vb::CSng(vb::Div(a, b));
        return FramesFrom(q);
    });
}

float WeaponSpeed(float sngBaseFrames, float sngWSM, float sngIASWeapon, float sngIASSkill, float sngIASItems,
                  float sngWereFrames)
{
    return Guarded("modVorkul2XP.WeaponSpeed", sngBaseFrames, [&]() -> double {
        const double baseFrames = sngBaseFrames, wsm = sngWSM, iasWeapon = sngIASWeapon, iasSkill = sngIASSkill,
                     iasItems = sngIASItems, wereFrames = sngWereFrames;
        const double x = vb::CSng(iasWeapon + iasItems);
        // Only the weapon and item speed go through the diminishing returns; iasSkill and wsm
        // count in full. Weapon 40, items 20, skill 10 and wsm -10 give 40 + 20 = 60.
        double e = vb::CSng(vb::Int(vb::Div(x, x / 120 + 1)) + (iasSkill - wsm));
        if (e > 75)
            e = 75;
        double f = 1;
        // The wereform ratio uses the weapon's own speed, without items or skills. The second test
        // keeps its divisor from being zero. For example, 10 wereform frames, weapon 20, wsm -5
        // and 15 base frames give 10 / 1.25 / 16 = 0.5.
        if (!(wereFrames <= 0 || vb::CSng(iasWeapon - wsm) == -100))
            f = vb::CSng(vb::Div(vb::Div(wereFrames, (iasWeapon - wsm) / 100 + 1), baseFrames + 1));
        double value;
        if (e == -100) {
            value = baseFrames;
        } else {
            const double a = vb::CSng((baseFrames + 1) * 256);
            // A ratio f below 1 enlarges the divisor and so shortens the attack. For 15 base
            // frames and e = 60, the inner cut gives 409; f = 0.5 makes it 818, and the result
            // drops from 10 frames to 5.
            const double c = vb::Int(vb::Div(vb::Int((e + 100) / 100 * 256), f));
            const double q = vb::CSng(vb::Div(a, c));
            value = FramesFrom(q);
        }
        return value < 1 ? 1 : value;
    });
}

float CriticalHeal(float sngAttribute)
{
    return Guarded("modVorkul2XP.CriticalHeal", 0.0f, [&]() -> double {
        const double attribute = sngAttribute;
        if (attribute <= 0)
            return 0;
        if (attribute < 200)
            return attribute / 4;
        // Both branches give 50 at 200, so the curve has no jump there; beyond it the value climbs
        // ever more slowly towards 100, with 75 at 400.
        return 100 - vb::Div(10000, attribute);
    });
}

float LifeRegen(float sngMaxLife, float sngRegen)
{
    (void)sngMaxLife; // the amount alone decides
    return Guarded("modVorkul2XP.LifeRegen", 0.0f, [&]() -> double {
        const double regen = sngRegen;
        // Multiplying by 100 before the cut and dividing after it keeps two decimals: a regen of
        // 10 gives 97.65, cut to 97, so 0.97.
        return vb::Int(regen / 256 * 25 * 100) / 100;
    });
}

float ManaRegen(float sngMaxMana, float sngRegenPct)
{
    return Guarded("modVorkul2XP.ManaRegen", 0.0f, [&]() -> double {
        const double maxMana = sngMaxMana, regenPct = sngRegenPct;
        // The pool share is cut before the bonus applies, so a pool of 11 or less yields 0
        // whatever the bonus. A pool of 300 with 50 percent goes 25.6 to 25, 37.5 to 37, and ends
        // at 3.61.
        const double a = vb::Int(maxMana / 3000 * 256);
        const double b = vb::Int(a * (regenPct + 100) / 100);
        return vb::Int(b * 25 / 256 * 100) / 100;
    });
}

float StaminaStand(float sngMaxStamina, float sngRegenPct)
{
    return Guarded("modVorkul2XP.StaminaStand", 0.0f, [&]() -> double {
        const double maxStamina = sngMaxStamina, regenPct = sngRegenPct;
        // There is a single cut, at the end: 100 stamina with 50 percent gives 14.64.
        return vb::Int((regenPct + 100) / 100 * maxStamina / 256 * 25 * 100) / 100;
    });
}

float StaminaWalk(float sngMaxStamina, float sngRegenPct)
{
    return Guarded("modVorkul2XP.StaminaWalk", 0.0f, [&]() -> double {
        const double maxStamina = sngMaxStamina, regenPct = sngRegenPct;
        // Half the pool is cut to a whole number first, so 100 and 101 stamina give the same rate,
        // 4.88 without a bonus.
        const double a = vb::Int(maxStamina / 2);
        return vb::Int(a * ((regenPct + 100) / 100) / 256 * 25 * 100) / 100;
    });
}

float StaminaRun(float sngArmor, float sngDrain)
{
    return Guarded("modVorkul2XP.StaminaRun", 0.0f, [&]() -> double {
        const double armor = sngArmor, drain = sngDrain;
        // The cut makes armor 5 cost the same as 0, since 1.5 becomes 1, while 10 doubles the
        // drain.
        const double k = vb::Int(armor / 10 + 1);
        // The value is negative, so flooring moves it away from zero: k = 1 with drain 1 gives
        // -390.625, then -391, so -3.91.
        return vb::Int(k * 40 * (-25) * (drain / 256) * 100) / 100;
    });
}

} // namespace modVorkul2XP
