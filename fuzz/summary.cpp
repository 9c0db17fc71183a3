// A turn log, through both of its readers. A damaged one may only fail with one of our failures.

#include "LogParser/Summary.h"

#include "LogParser/Fights.h"
#include "fuzz/Fuzz.h"

namespace {

void may_refuse(auto read) {
  try {
    read();
  } catch (const Platform::UserFailure&) {
  } catch (const Platform::ProgramFailure&) {
  }
}

}  // namespace

void fuzz(std::string_view input) {
  may_refuse([&] { LogParser::summarize_detailed_log(input); });
  may_refuse([&] { LogParser::fight_summary(input); });
}
