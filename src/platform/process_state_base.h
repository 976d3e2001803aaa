// platform/process_state_base.h — the engine's view of the program's process-wide state.
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace platform {

// One process-wide value by its dotted name ("Main.I"), for scripted play and state dumps.
struct NamedValue {
  std::string name;
  std::variant<int*, bool*, float*, std::u16string*> value;
};

// Everything that survives a scene load lives in one object derived from this; a new one is a new
// program start.
class ProcessStateBase {
 public:
  virtual ~ProcessStateBase() = default;
  virtual std::vector<NamedValue> namedValues() = 0;
};

}  // namespace platform
