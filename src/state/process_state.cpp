/*
 * Lists story, title and extras values under dotted text names, each paired with the address of
 * the live member.
 */
#include "state/process_state.h"

namespace state {

// The addresses point into this object, so the list is usable only while it lives. Main.Es, fades
// and Sound have no entry here.
std::vector<platform::NamedValue> ProcessState::namedValues() {
  return {
      {"Main.RootInt", &Main.RootInt},
      {"Main.I", &Main.I},
      {"Main.VoiceF", &Main.VoiceF},
      {"Main.KaihatuF", &Main.KaihatuF},
      {"Title.EndF", &Title.EndF},
      {"Title.HanaF", &Title.HanaF},
      {"Title.GallaryF", &Title.GallaryF},
      {"Title.ProBool", &Title.ProBool},
      {"Title.MTRInt", &Title.MTRInt},
      {"Title.MHMInt", &Title.MHMInt},
      {"Title.MEKInt", &Title.MEKInt},
      {"Title.AYMInt", &Title.AYMInt},
      {"Title.NNNInt", &Title.NNNInt},
      {"Title.TEAInt", &Title.TEAInt},
      {"Title.YKMInt", &Title.YKMInt},
      {"Title.GRDInt", &Title.GRDInt},
      {"Hana.SceneF", &Hana.SceneF},
      {"Gallary.PageInt", &Gallary.PageInt},
      {"PV.SkipF", &PV.SkipF},
      {"Aikotoba.str", &Aikotoba.str},
      {"Aikotoba.GRDF", &Aikotoba.GRDF},
  };
}

}  // namespace state
