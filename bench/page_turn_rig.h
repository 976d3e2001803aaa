// bench/page_turn_rig.h — a route scene read page after page on the headless backend: what the page
// turn's timing benchmark and its instruction count both measure.
#pragma once

#include <cstddef>
#include <memory>
#include <sstream>

#include "runner/headless_session.h"
#include "runner/script_runner.h"
#include "support/temp_dir.h"

namespace bench_support {

class PageTurnRig {
 public:
  // The route scene as bundled, or with `extraObjects` more switched-off stage objects (pictures with
  // fades, sounds, plain pictures, as the stage has them), to see how a turn grows with the scene.
  explicit PageTurnRig(int extraObjects = 0);
  ~PageTurnRig();

  // A tap on the page and the frame that presents the next one.
  void turn();
  // Every object of the showing scene, persistent ones included.
  std::size_t sceneObjects() const;

 private:
  testing_support::TempDir scratch_;
  std::ostringstream output_;  // the runner prints nothing for a press
  std::unique_ptr<runner::HeadlessSession> session_;
  std::unique_ptr<runner::ScriptRunner> runner_;
};

}  // namespace bench_support
