#pragma once
// What a character earns from a monster's base experience, and what the next
// level costs. Each function reports its own errors and then returns its fallback.
#include <cstdint>
#include <optional>

namespace modVorkul2XP {

// The percentage of its base experience a monster gives by the level difference
// d (character level minus monster level); none for a monster above a character
// of level 25 or more, whose experience follows the ratio of the levels.
std::optional<std::int16_t> SlidingScalePercent(std::int16_t characterLevel, std::int16_t d);
// Scales experience by the level difference, with the percentages above; a
// monster that gives experience never gives none. Fallback: the experience unchanged.
std::int32_t DoSlidingScale(std::int16_t characterLevel, std::int16_t monsterLevel, std::int32_t experience);
// Raises experience for the players in the game (classic or expansion rules).
// Fallback: the experience unchanged.
std::int32_t DoNumberOfPlayers(std::int16_t players, std::int32_t experience, bool classic);
// Divides experience for levels above 75. Fallback: the experience unchanged.
std::int32_t DoHighLevelPenalty(std::int16_t level, std::int32_t experience);
// Experience from a level to the next; 0 outside 1 to 98.
std::int32_t ToNextLevel(std::int16_t level);

} // namespace modVorkul2XP
