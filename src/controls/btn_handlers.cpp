/*
 * Builds the table that turns a handler name in scene data into a call, with everything filed
 * under the class name "BTN". Handlers that take a button go in directly, those that take the
 * engine go in through a small wrapper, and the numbered chapter buttons come from tables of their
 * own. The strings are the binding keys, so a renamed function must keep its string or the scenes
 * bound to it lose their handler.
 */
#include "controls/btn_handlers.h"

#include "controls/btn.h"
#include "controls/chapter_select.h"
#include "controls/choices.h"
#include "controls/hidden_controls.h"
#include "controls/links.h"
#include "controls/menu_controls.h"
#include "controls/page_advance.h"
#include "controls/password_entry.h"
#include "platform/handler_registry.h"
#include "scenario/page_turn.h"

namespace controls {

void registerBtnHandlers(platform::HandlerRegistry& handlers) {
  auto add = [&](const char* name, void (*fn)(BTN&)) { handlers.add<BTN>("BTN", name, fn); };
  // The static handlers run on the engine; a button bound to them still gets a BTN.
  auto addStatic = [&](const char* name, void (*fn)(platform::Engine&)) {
    // fn is captured by value because the stored lambda outlives this call; a reference to the
    // parameter would dangle.
    handlers.add<BTN>("BTN", name, [fn](BTN& b) { fn(b.engine()); });
  };

  add("NextPage", NextPage);
  addStatic("NextPageGo", scenario::NextPageGo);
  addStatic("GoMain", scenario::GoMain);
  add("BackPage", BackPage);
  add("SentakuNextPage", SentakuNextPage);
  add("TitleBack", TitleBack);
  add("Sentaku1", Sentaku1);
  add("Sentaku2", Sentaku2);
  add("SentakuP", SentakuP);

  add("Open", Open);
  add("Close", Close);
  add("VoiceOnGo", VoiceOnGo);
  add("VoiceOffGo", VoiceOffGo);
  add("PvSkip", PvSkip);
  add("PvOp", PvOp);
  add("Kaihatsu", Kaihatsu);
  add("KankeiAll", KankeiAll);
  add("KankeiDelete", KankeiDelete);
  add("SakuyamiURL", SakuyamiURL);
  add("HotarubiURL", HotarubiURL);
  add("MyTwitterURL", MyTwitterURL);
  add("PraivasyURL", PraivasyURL);
  add("KESTRELURL", KESTRELURL);
  add("Copy", Copy);

  addChapterButtons(handlers);
  add("EndScene", EndScene);
  add("HanaScene", HanaScene);
  add("GallayScene", GallayScene);
  add("GallayPlus", GallayPlus);
  add("GallayMinus", GallayMinus);
  add("GRDScene", GRDScene);
}

}  // namespace controls
