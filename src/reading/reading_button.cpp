/*
 * Ties button handler names such as "Reading.Save" to actions the engine holds under the same
 * names. registerReadingHandlers walks the button tables and adds a ReadingButton handler for each
 * name. The action is looked up at the press, not at registration, so it may be added later, and a
 * press with no such action does nothing.
 */
#include "reading/reading_button.h"

#include <string>

#include "platform/engine.h"
#include "platform/handler_registry.h"
#include "reading/quick_menu_buttons.h"
#include "reading/rebinding.h"

namespace reading {
namespace {

// Splits at the first dot: "Reading.SaveSlot" is added under "Reading" with the method "SaveSlot",
// while the full name stays the key for findAction. The lambda keeps its own std::string, as a
// view could dangle by the time of a press.
void forwardToAction(platform::HandlerRegistry& handlers, std::string_view handler) {
  const std::string name(handler);
  const std::string method = name.substr(name.find('.') + 1);
  handlers.add<ReadingButton>("Reading", method, [name](ReadingButton& button) {
    if (const platform::Action* action = button.engine().handlers().findAction(name))
      (*action)(platform::ActionCall{nullptr, true, button.line});
  });
}

}  // namespace

void registerReadingHandlers(platform::HandlerRegistry& handlers) {
  for (std::string_view handler : kPanelButtons) forwardToAction(handlers, handler);
  for (const PreferenceButton& button : kPreferenceButtons) forwardToAction(handlers, button.handler);
  for (std::string_view handler : kControlsButtons) forwardToAction(handlers, handler);
  for (std::string_view handler : kSaveButtons) forwardToAction(handlers, handler);
  for (std::string_view handler : kSavesFileButtons) forwardToAction(handlers, handler);
  for (const RebindableAction& row : rebindableActions()) forwardToAction(handlers, row.handler);
  // The quick menu's buttons run the reading aids' action of the handler's name, which presses the
  // button's own action as an input would.
  for (const QuickMenuButton& row : kQuickMenuButtons) {
    const std::string name = quickMenuHandler(row.action);
    handlers.add<ReadingButton>("QuickMenu", quickMenuWord(row.action), [name](ReadingButton& button) {
      if (const platform::Action* action = button.engine().handlers().findAction(name))
        (*action)(platform::ActionCall{nullptr, true, 0});
    });
  }
}

}  // namespace reading
