#pragma once

#include <string>
#include <string_view>

/// `count` times `element`, as a JSON array.
inline std::string json_array_of(std::string_view element, int count) {
  std::string array = "[";
  for (int at = 0; at < count; ++at) array.append(element) += ',';
  array.back() = ']';
  return array;
}

/// The shapes that cost a reader the most, each as one row.
inline const std::pair<const char*, std::string> large_status_rows[] = {
    {"numbers", json_array_of("7", 1000)},
    {"texts", json_array_of(R"("ab")", 1000)},
    {"objects", R"({"id":7})"},
    {"nesting", std::string(100, '[') + "7" + std::string(100, ']')}};

constexpr std::size_t large_status_size = 47'000'000;
