// What the tests and benchmarks measure of a process's memory, and a text that costs much of it.
#pragma once

#include <string>
#include <string_view>

namespace Support {

/// A figure of /proc/<process>/status in kB, such as "VmRSS". `process` is a number, or "self".
long status_figure(const std::string& process, const std::string& name);

/// From here on, the peak of this process's resident memory, its "VmHWM", starts from what is
/// resident now.
void forget_own_peak();

/// A status text of about `size` bytes whose "status" holds a list of `row`s.
std::string large_status_text(std::size_t size, std::string_view row);

}  // namespace Support
