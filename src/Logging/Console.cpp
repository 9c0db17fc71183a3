/*
 * Keeps a short list of secrets, shared by all threads under one mutex, and replaces them in text
 * on its way out.
 */
#include "Logging/Console.h"

#include <deque>
#include <mutex>

#include "Platform/Console.h"
#include "Text/Mask.h"

namespace Logging {
namespace {

constexpr std::size_t most_secrets = 16;

std::mutex secrets_mutex;
std::deque<std::string> secrets;

}  // namespace

void console_line(std::string line) {
  write_line(Platform::Output::console, masked(std::move(line)));
}

void conceal(std::string_view secret) {
  const std::lock_guard lock(secrets_mutex);
  // Erasing first moves a repeated secret to the newest end instead of storing it twice; a 17th
  // distinct one pushes out the oldest.
  std::erase(secrets, secret);
  secrets.emplace_back(secret);
  if (secrets.size() > most_secrets) secrets.pop_front();
}

std::string mask_concealed(std::string text) {
  const std::lock_guard lock(secrets_mutex);
  for (const std::string& secret : secrets) text = Text::mask_occurrences(std::move(text), secret);
  return text;
}

std::string masked(std::string line) {
  return mask_concealed(Text::mask_secret_fields(std::move(line)));
}

}  // namespace Logging
