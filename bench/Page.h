#pragma once

#include <random>
#include <string>

/// Markup with about as many quotes and line breaks as a game page has.
inline std::string made_up_page(std::size_t size, unsigned seed = 1) {
  std::minstd_rand random(seed);
  std::string page;
  while (page.size() < size) {
    page += "<tr><td><a href=\"inventory.php?which=" + std::to_string(random() % 12'000) +
            "\">some item</a></td></tr>\n";
  }
  page.resize(size);
  return page;
}
