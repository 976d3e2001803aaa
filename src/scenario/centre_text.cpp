#include "scenario/centre_text.h"

#include "platform/line_breaking_text.h"

namespace scenario {
namespace {

void setSource(const Stage& stage, std::string_view object, std::u16string text) {
  if (auto* source = stage.component<platform::LineBreakingText>(object)) source->setSource(std::move(text));
}

}  // namespace

void showCentredWhiteText(const Stage& stage, std::u16string text) {
  stage.switchOff("TextHaikei");
  stage.switchOff("Menu");
  stage.switchOff("MainTextObj");
  stage.switchOn("CenterWTextObj");
  stage.switchOff("CenterBTextObj");
  setSource(stage, "CenterWTextObj", std::move(text));
}

void showCentredBlackText(const Stage& stage, std::u16string text) {
  stage.switchOff("TextHaikei");
  stage.switchOff("Menu");
  stage.switchOff("MainTextObj");
  stage.switchOff("CenterWTextObj");
  stage.switchOn("CenterBTextObj");
  setSource(stage, "CenterBTextObj", std::move(text));
}

void showClosingDisplay(const Stage& stage, std::u16string message) {
  showCentredWhiteText(stage, std::move(message));
}

}  // namespace scenario
