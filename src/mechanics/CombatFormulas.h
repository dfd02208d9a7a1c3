#pragma once
// The character and combat formulas of the calculators. Each is a pure
// function: it catches its own errors, reports them, and returns its fallback.
#include <cstdint>

namespace modVorkul2XP {

// Chance to block in percent, 5 to 75. Fallback 5.
float ToBlock(float sngDexterity, float sngLevel, float sngBlock);
// Chance to hit in percent, 5 to 95; the attacker's values come first. Fallback 5.
float ToHit(float sngAttackerLevel, float sngDefenderLevel, float sngAR, float sngDR);
// Kick damage, at least 1. Fallback 1.
float MinKickDamage(float sngStrength, float sngDexterity, float sngBonusPct);
// Fallback: MinKickDamage of the same inputs + 1.
float MaxKickDamage(float sngStrength, float sngDexterity, float sngBonusPct);
// Damage raised by the attribute bonus of the attack class
// (0 Melee, 1 Ranged, 2 Claws/Thrown, 3 Amazon Spear, 4 Hammers). Fallback sngDamage.
float AttributeDamageEffect(std::int16_t iType, float sngStrength, float sngDexterity, float sngDamage);
// Frames per cast. Fallback sngFrames.
float CastingSpeed(float sngFrames, float sngFCR);
// Frames per attack, at least 1; sngWereFrames 0 when not in a wereform. Fallback sngBaseFrames.
float WeaponSpeed(float sngBaseFrames, float sngWSM, float sngIASWeapon, float sngIASSkill, float sngIASItems,
                  float sngWereFrames);
// Critical heal chance in percent. Fallback 0.
float CriticalHeal(float sngAttribute);
// Per-second regeneration, cut down to hundredths. Fallback 0.
float LifeRegen(float sngMaxLife, float sngRegen);
float ManaRegen(float sngMaxMana, float sngRegenPct);
float StaminaStand(float sngMaxStamina, float sngRegenPct);
float StaminaWalk(float sngMaxStamina, float sngRegenPct);
// Stamina change per second while running (negative); sngArmor 0, 5 or 10, sngDrain 1 or 0.5.
float StaminaRun(float sngArmor, float sngDrain);

} // namespace modVorkul2XP
