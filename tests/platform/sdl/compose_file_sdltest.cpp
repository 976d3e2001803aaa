// Xlib's Compose file goes unread at the window's start only where no input method server is named
// and the player keeps no Compose file of their own: typing through fcitx, ibus or mozc is as before.
#include "platform/sdl/compose_file.h"

#include <gtest/gtest.h>

#include <map>

namespace sdl_testing {
namespace {

struct ComposeCase {
  const char* name;
  std::map<std::string, std::string> environment;
  bool ownComposeFile;
  bool unneeded;
};

class ComposeFile : public testing::TestWithParam<ComposeCase> {};

TEST_P(ComposeFile, IsLeftUnreadOnlyWhereNoInputMethodNeedsIt) {
  const ComposeCase& c = GetParam();
  auto environment = [&c](const char* name) -> std::optional<std::string> {
    auto it = c.environment.find(name);
    if (it == c.environment.end()) return std::nullopt;
    return it->second;
  };
  auto hasFile = [&c](const std::string& file) { return c.ownComposeFile && file == "/home/p/.XCompose"; };
  EXPECT_EQ(platform::sdl::composeFileUnneeded(environment, hasFile), c.unneeded);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComposeFile,
    testing::Values(
        ComposeCase{"NothingNamed", {{"HOME", "/home/p"}}, false, true},
        ComposeCase{"XlibsOwnNamed", {{"HOME", "/home/p"}, {"XMODIFIERS", "@im=none"}}, false, true},
        ComposeCase{"XimModuleWithoutServer", {{"HOME", "/home/p"}, {"GTK_IM_MODULE", "xim"}}, false, true},
        ComposeCase{"NoHome", {}, false, true},
        ComposeCase{
            "FcitxThroughXModifiers", {{"HOME", "/home/p"}, {"XMODIFIERS", "@im=fcitx"}}, false, false},
        ComposeCase{"MozcServerAmongModifiers", {{"XMODIFIERS", "@im=mozc@other"}}, false, false},
        ComposeCase{"IbusThroughGtk", {{"GTK_IM_MODULE", "ibus"}}, false, false},
        ComposeCase{"FcitxThroughQt", {{"QT_IM_MODULE", "fcitx"}}, false, false},
        ComposeCase{"FcitxThroughSdl", {{"SDL_IM_MODULE", "fcitx"}}, false, false},
        ComposeCase{"ComposeFileNamed", {{"XCOMPOSEFILE", "/home/p/compose"}}, false, false},
        ComposeCase{"ComposeFileOfTheirOwn", {{"HOME", "/home/p"}}, true, false}),
    [](const testing::TestParamInfo<ComposeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sdl_testing
