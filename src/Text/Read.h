// Reads values in the printed-value notation (Notation.h). The expected type drives the reader,
// so no text, however deeply it nests, can make it recurse further than that type does.
#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Platform/Failure.h"
#include "Text/Notation.h"
#include "Text/Print.h"
#include "Text/Scanner.h"
#include "Text/Strings.h"

namespace Text {

/// Specialised for every type that can be read; pairs and tuples need none.
/// `read` meets the value with the parentheses around it already taken.
template <typename T>
struct Reader;

/// Reads a value in any number of parentheses, up to a bound that no real text comes near.
template <typename T>
std::optional<T> read_from(Scanner& in, Position position = Position::free);

/// The value at the front of `text`, whatever follows it.
template <typename T>
std::optional<T> read_prefix(std::string_view text) {
  Scanner in(text);
  return read_from<T>(in);
}

/// The value that is all of `text`. White space may stand before it, but not after it.
template <typename T>
std::optional<T> read_as(std::string_view text) {
  Scanner in(text);
  std::optional<T> value = read_from<T>(in);
  if (!in.rest().empty()) value.reset();
  return value;
}

/// Like read_as, but white space may follow the value. Throws ProgramFailure.
template <typename T>
T read_exact(std::string_view text) {
  if (auto value = read_as<T>(trim(text))) return std::move(*value);
  throw Platform::ProgramFailure("read_exact: no parse of " + print(text));
}

/// Like read_as, but throws a ProgramFailure that names the type.
template <typename T>
T read_e(std::string_view text) {
  std::optional<T> value = read_as<T>(text);
  if (value) return std::move(*value);
  throw Platform::ProgramFailure("read_e error: for type optional " + std::string(Reader<T>::name) +
                                 ": " + print(std::tie(text, value)));
}

namespace detail {

inline constexpr int most_parentheses = 1000;

template <typename T>
bool read_into(Scanner& in, T& target, Position position = Position::free) {
  std::optional<T> value = read_from<T>(in, position);
  if (value) target = std::move(*value);
  return value.has_value();
}

// In "((1),2)" the parentheses of a tuple and of its first item open together, and only where they
// close shows which was whose. So both share the count of those still `open`.
template <typename T>
std::optional<T> read_enclosed(Scanner& in, int& open, Position position);

template <typename T>
std::optional<T> read_tuple(Scanner& in, int& open) {
  T tuple;
  const auto read_items = [&]<typename First>(First& first, auto&... others) {
    auto value = read_enclosed<First>(in, open, Position::free);
    if (!value || open-- == 0) return false;
    first = std::move(*value);
    return ((in.take(',') && read_into(in, others)) && ...) && in.take(')');
  };
  if (!std::apply(read_items, tuple)) return std::nullopt;
  return tuple;
}

template <typename T>
std::optional<T> read_enclosed(Scanner& in, int& open, Position position) {
  while (in.take('(')) {
    if (++open > most_parentheses) return std::nullopt;
    position = Position::free;
  }
  std::optional<T> value;
  if constexpr (PairOrTuple<T>) {
    value = read_tuple<T>(in, open);
  } else {
    value = Reader<T>::read(in, position);
  }
  while (value && open > 0 && in.take(')')) --open;
  return value;
}

template <typename... Fields>
std::tuple<std::remove_cvref_t<Fields>...> values_of(const std::tuple<Fields...>&);

}  // namespace detail

template <typename T>
std::optional<T> read_from(Scanner& in, Position position) {
  int open = 0;
  std::optional<T> value = detail::read_enclosed<T>(in, open, position);
  if (open != 0) value.reset();
  return value;
}

template <>
struct Reader<std::string> {
  static constexpr std::string_view name = "text";
  static std::optional<std::string> read(Scanner& in, Position) { return in.text(); }
};

template <>
struct Reader<bool> {
  static constexpr std::string_view name = "boolean";
  static std::optional<bool> read(Scanner& in, Position) {
    if (in.take_word("True")) return true;
    if (in.take_word("False")) return false;
    return std::nullopt;
  }
};

template <>
struct Reader<Platform::UtcTime> {
  static constexpr std::string_view name = "time";
  static std::optional<Platform::UtcTime> read(Scanner& in, Position) { return in.utc_time(); }
};

template <>
struct Reader<Platform::FineTime> {
  static constexpr std::string_view name = "time";
  static std::optional<Platform::FineTime> read(Scanner& in, Position) {
    return in.fine_utc_time();
  }
};

template <typename T>
struct Reader<std::optional<T>> {
  static constexpr std::string_view name = "optional";
  static std::optional<std::optional<T>> read(Scanner& in, Position position) {
    if (in.take_word("Nothing")) return std::make_optional<std::optional<T>>();
    if (position == Position::argument || !in.take_word("Just")) return std::nullopt;
    std::optional<T> value = read_from<T>(in, Position::argument);
    if (!value) return std::nullopt;
    return std::make_optional(std::move(value));
  }
};

template <typename T>
struct Reader<std::vector<T>> {
  static constexpr std::string_view name = "list";
  static std::optional<std::vector<T>> read(Scanner& in, Position) {
    if (!in.take('[')) return std::nullopt;
    std::vector<T> list;
    while (!in.take(']')) {
      if (!list.empty() && !in.take(',')) return std::nullopt;
      if (!detail::read_into(in, list.emplace_back())) return std::nullopt;
    }
    return list;
  }
};

template <>
struct Reader<Map> {
  static constexpr std::string_view name = "map";
  static std::optional<Map> read(Scanner& in, Position position) {
    if (position == Position::argument || !in.take_word("fromList")) return std::nullopt;
    auto pairs = read_from<std::vector<std::pair<std::string, std::string>>>(in);
    if (!pairs) return std::nullopt;
    Map map;
    for (auto& [key, value] : *pairs) {
      map.insert_or_assign(map.end(), std::move(key), std::move(value));
    }
    return map;
  }
};

template <Record T>
struct Reader<T> {
  static constexpr std::string_view name = T::constructor;
  static std::optional<T> read(Scanner& in, Position position) {
    if (position == Position::argument || !in.take_word(T::constructor)) return std::nullopt;
    decltype(detail::values_of(std::declval<T>().fields())) fields;
    if (!std::apply([&](auto&... field) { return read_fields(in, field...); }, fields)) {
      return std::nullopt;
    }
    return std::apply([](auto&... field) { return T{std::move(field)...}; }, fields);
  }

  static bool read_fields(Scanner& in, auto&... field) {
    if constexpr (T::field_names.empty()) {
      return (detail::read_into(in, field, Position::argument) && ...);
    } else {
      auto field_name = T::field_names.begin();
      char before = '{';
      const auto read_field = [&](auto& target) {
        return in.take(std::exchange(before, ',')) && in.take_word(*field_name++) && in.take('=') &&
               detail::read_into(in, target);
      };
      return (read_field(field) && ...) && in.take('}');
    }
  }
};

}  // namespace Text
