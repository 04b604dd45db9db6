#pragma once
// The names an enumeration's values are written as, in data, logs and messages: one table per
// enumeration, declared beside it, read by the registry and by every to-name or by-name look-up,
// so each name is spelled once. A table lists every value once, in the enumeration's order.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace ember {

template <class E>
  requires std::is_enum_v<E>
struct EnumName {
  E value;
  std::string_view name;
};

template <class E, std::size_t N>
using EnumNames = std::array<EnumName<E>, N>;

/// The name of `value`; "" when the table does not list it.
template <class E, std::size_t N>
constexpr std::string_view nameIn(const EnumNames<E, N>& names, E value) {
  for (const EnumName<E>& entry : names)
    if (entry.value == value) return entry.name;
  return {};
}

/// The value named `name`, if the table lists one.
template <class E, std::size_t N>
constexpr std::optional<E> valueIn(const EnumNames<E, N>& names, std::string_view name) {
  for (const EnumName<E>& entry : names)
    if (entry.name == name) return entry.value;
  return std::nullopt;
}

/// The table lists the values 0, 1, 2, … in order, each once: true for every table, checked
/// where it is declared so that a value left out or moved fails the build.
template <class E, std::size_t N>
constexpr bool listsEveryValueInOrder(const EnumNames<E, N>& names) {
  for (std::size_t i = 0; i < N; ++i)
    if (static_cast<std::size_t>(names[i].value) != i || names[i].name.empty()) return false;
  return true;
}

/// The names for a message, each between `quote`s: "a", "b" or "c".
template <class E, std::size_t N>
std::string choiceOf(const EnumNames<E, N>& names, std::string_view quote = "\"") {
  std::string out;
  for (std::size_t i = 0; i < N; ++i) {
    if (i > 0) out += i + 1 == N ? " or " : ", ";
    out += quote;
    out += names[i].name;
    out += quote;
  }
  return out;
}

}  // namespace ember
