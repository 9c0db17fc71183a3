// The exceptions that the program throws. what() is the text that the console and scripts show.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Platform {

/// Something that the program relies on does not hold. Reads as its message alone.
class ProgramFailure : public std::runtime_error {
 public:
  using runtime_error::runtime_error;
};

/// A failed input or output operation. Reads as "<subject>: <operation>: <reason>".
class IoFailure : public std::runtime_error {
 public:
  IoFailure(std::string_view subject, std::string_view operation, int error_number);
  /// For a reason that has no error number.
  IoFailure(std::string_view subject, std::string_view operation, std::string_view reason);

  /// The system lacked descriptors or memory at the time; the subject itself may be sound.
  bool is_shortage() const;

 protected:
  explicit IoFailure(const std::string& text) : runtime_error(text) {}

 private:
  int error_number_ = 0;
};

/// An operation refused or given up with a message. Reads as "user error (<message>)".
class UserFailure : public IoFailure {
 public:
  explicit UserFailure(std::string_view message);
};

}  // namespace Platform
