#pragma once
// How the autoplay bot plays, named as `--bot-skill` takes it.
#include <optional>
#include <string_view>

#include "engine/core/enum_names.h"

namespace ember::app {

enum class BotSkill { perfect, sloppy, random };
inline constexpr auto botSkillNames = std::to_array<EnumName<BotSkill>>(
    {{BotSkill::perfect, "perfect"}, {BotSkill::sloppy, "sloppy"}, {BotSkill::random, "random"}});
static_assert(listsEveryValueInOrder(botSkillNames));

/// The skill of that name; none for any other text.
constexpr std::optional<BotSkill> botSkillNamed(std::string_view name) { return valueIn(botSkillNames, name); }

}  // namespace ember::app
