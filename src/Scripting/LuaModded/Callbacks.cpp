#include "Scripting/LuaModded/Callbacks.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <utility>

#include "Platform/Failure.h"

namespace Scripting::LuaModded {
namespace {

template <typename Pointer>
class Stock;

/// One entry point for each slot; it runs whatever function the slot holds.
template <typename Result, typename... Parameters>
class Stock<Result (*)(Parameters...)> {
 public:
  using Pointer = Result (*)(Parameters...);
  using Function = std::function<Result(Parameters...)>;

  static Pointer take(Function function) {
    const std::lock_guard lock(mutex_);
    const auto slot = std::ranges::find(functions_, nullptr);
    if (slot == functions_.end()) throw Platform::ProgramFailure("too many C callbacks are in use");
    *slot = std::make_shared<const Function>(std::move(function));
    return entry_point(slot - functions_.begin());
  }

  static void give_back(Pointer pointer) {
    const std::lock_guard lock(mutex_);
    for (std::size_t slot = 0; slot < size; ++slot) {
      if (entry_point(slot) == pointer) functions_[slot].reset();
    }
  }

 private:
  static constexpr std::size_t size = 32;

  static std::shared_ptr<const Function> function_in(std::size_t slot) {
    const std::lock_guard lock(mutex_);
    return functions_[slot];
  }

  template <std::size_t slot>
  static Result enter(Parameters... arguments) {
    return (*function_in(slot))(arguments...);
  }

  static Pointer entry_point(std::size_t slot) {
    return []<std::size_t... slots>(std::index_sequence<slots...>) {
      return std::array<Pointer, size>{enter<slots>...};
    }
    (std::make_index_sequence<size>())[slot];
  }

  static inline std::mutex mutex_;
  static inline std::array<std::shared_ptr<const Function>, size> functions_;
};

}  // namespace

lua_CFunction mkCFunctionWrapper(RawHostFunction function) {
  return Stock<lua_CFunction>::take(
      [function = std::move(function)](lua_State* L) { return call_raw(L, function); });
}

lua_Reader mkReaderWrapper(std::function<const char*(lua_State*, void*, std::size_t*)> reader) {
  // The loader would catch a host failure itself, and lose its text.
  return Stock<lua_Reader>::take(
      [reader = std::move(reader)](lua_State* L, void* data, std::size_t* size) {
        const char* block = nullptr;
        call_raw(L, [&](lua_State*) {
          block = reader(L, data, size);
          return 0;
        });
        return block;
      });
}

lua_Writer mkWriterWrapper(std::function<int(lua_State*, const void*, std::size_t, void*)> writer) {
  return Stock<lua_Writer>::take(std::move(writer));
}

void freehostcfunction(lua_CFunction pointer) { Stock<lua_CFunction>::give_back(pointer); }
void freehostcfunction(lua_Reader pointer) { Stock<lua_Reader>::give_back(pointer); }
void freehostcfunction(lua_Writer pointer) { Stock<lua_Writer>::give_back(pointer); }

}  // namespace Scripting::LuaModded
