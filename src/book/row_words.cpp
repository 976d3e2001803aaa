/*
 * Compares the words and codes of one row with the scenario tables and reports as errors those the
 * row's route cannot use. checkRowWords drives the rest: it takes the route's word lists from a
 * vocabulary built on first use, then hands column after column to small checkers that return
 * nothing and add their findings to the shared ProblemList. Empty words and zero codes stand for
 * an unused column and pass. The word checkers look for the most telling explanation first, such
 * as a word that works in another route, and fall back to "unknown" with a hint. Route numbers
 * index the tables unchecked, so a caller must pass one below kRouteCount.
 */
#include "book/row_words.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "book/word_hints.h"
#include "platform/edit_distance.h"
#include "platform/utf.h"
#include "platform/word_table.h"
#include "scenario/cues/character_cues.h"
#include "scenario/cues/music_cue.h"
#include "scenario/cues/picture_cues.h"
#include "scenario/else_words.h"
#include "scenario/ending_lines.h"
#include "scenario/eye_catches.h"
#include "scenario/important_choices.h"
#include "scenario/routes.h"
#include "scenario/scene_commands.h"
#include "scenario/tables/background_table.h"
#include "scenario/tables/day_title_table.h"
#include "scenario/tables/event_picture_table.h"
#include "scenario/tables/jump_words.h"
#include "scenario/tables/overlay_table.h"
#include "scenario/tables/sound_tables.h"
#include "scenario/tables/sprite_lookup.h"
#include "scenario/tables/voice_table.h"
#include "state/route_numbers.h"

namespace book {
namespace {

using scenario::Param;
using scenario::PictureField;

// Bounds the loops over routes. kEventPictures is indexed with the same numbers, so it needs an
// entry for each route in kRoutes.
constexpr int kRouteCount = static_cast<int>(scenario::kRoutes.size());

using Words = std::vector<std::string>;

// The match is exact, byte for byte: a word that differs in case alone is not contained and goes
// on to the error and its hint.
bool contains(const Words& words, std::string_view word) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

std::string inQuotes(std::string_view word) {
  return "\"" + std::string(word) + "\"";
}

// Command words are ASCII; anything else is meant as a line of the story.
bool isStoryText(std::string_view word) {
  // In UTF-8 the bytes of a non-ASCII character have the high bit set, so a single kana among
  // ASCII letters is enough to count as story text.
  return std::any_of(word.begin(), word.end(), [](char c) { return (c & 0x80) != 0; });
}

// Edit distance in UTF-16 units, so that one wrong kanji counts as one.
std::size_t lineDistance(std::u16string_view a, std::u16string_view b) {
  return platform::editDistance(a, b, [](char16_t x, char16_t y) { return x == y; });
}

// A hint for a word: the nearest known one if it is close; for a line of Japanese, the nearest of
// `lines` however far, since a changed ending line rarely stays within a few letters of the original.
std::string hintFor(std::string_view word, const Words& known, const Words& lines = {}) {
  // A close word wins; `lines` is searched only when this finds none.
  const Words close = closeWords(word, known);
  std::string hint = close.empty() ? "" : close.front();
  if (hint.empty() && isStoryText(word) && !lines.empty()) {
    // Text that is not valid UTF-8 turns into an empty string instead of failing. Its distance to
    // a line is then that line's length, so the shortest line becomes the hint.
    const std::u16string text = platform::utf8ToUtf16(word).value_or(u"");
    // npos is the largest size_t, so the first line beats it whatever its distance. The strict
    // comparison below keeps the earlier line on a tie.
    std::size_t best = std::string::npos;
    for (const std::string& line : lines) {
      std::size_t d = lineDistance(text, platform::utf8ToUtf16(line).value_or(u""));
      if (d < best) {
        best = d;
        hint = line;
      }
    }
  }
  // The result is either empty or a whole suffix with its leading space, so callers append it to
  // their message without a test.
  return hint.empty() ? "" : " (did you mean " + inQuotes(hint) + "?)";
}

// --- Pictures ---

Words pictureWords(int route, PictureField field) {
  // Lists the same four kinds of picture that showsPicture accepts. A kind added to one must go
  // into the other, or names that are accepted would be missing from the hints.
  Words words;
  for (const auto& entry : scenario::kBackgrounds) words.emplace_back(entry.name);
  for (const auto& entry : scenario::kOverlays)
    if (scenario::worksIn(entry.fields, field)) words.emplace_back(entry.name);
  for (const auto& entry : scenario::kDayTitles) words.emplace_back(entry.name);
  const auto& pictures = scenario::kEventPictures[static_cast<std::size_t>(route)];
  for (std::string_view name : field == PictureField::Haikei1 ? pictures.haikei1 : pictures.haikei2)
    words.emplace_back(name);
  return words;
}

// One lookup that finds the name is enough. Backgrounds and day titles depend on the name alone,
// overlays also on the field, event pictures on field and route; that is why a name refused here
// may pass for the other field or another route, which checkPicture tries next.
bool showsPicture(int route, std::string_view name, PictureField field) {
  return scenario::backgroundObject(name) || scenario::overlayObject(name, field) ||
         scenario::dayTitleObject(name) || scenario::eventPictureObject(route, name, field);
}

void checkPicture(ProblemList& problems, int route, int row, std::string_view fieldName,
                  const std::string& name, PictureField field) {
  if (name.empty() || showsPicture(route, name, field)) return;
  const PictureField otherField =
      field == PictureField::Haikei1 ? PictureField::Haikei2 : PictureField::Haikei1;
  // Asked within the same route, so the message can name the column to move the picture to.
  if (showsPicture(route, name, otherField)) {
    problems.error(route, row, fieldName,
                   "the picture " + inQuotes(name) + " is shown only from " +
                       (otherField == PictureField::Haikei1 ? "Haikei1" : "Haikei2"));
    return;
  }
  // The loop also passes `route` itself, which has already failed this test and cannot match.
  // Where several routes show the picture, the lowest number is the one named.
  for (int other = 0; other < kRouteCount; ++other)
    if (showsPicture(other, name, field)) {
      problems.error(route, row, fieldName,
                     "the picture " + inQuotes(name) + " belongs to " + routeLabel(other) + "; " +
                         routeLabel(route) + " cannot show it");
      return;
    }
  const Words known = pictureWords(route, field);
  // hintFor runs the same search on the same list, so this message comes with a hint; names
  // without a close match go on to the longer text below.
  if (!closeWords(name, known).empty()) {
    problems.error(route, row, fieldName, "unknown picture " + inQuotes(name) + hintFor(name, known));
    return;
  }
  // Far from every name: the author likely means a picture of their own, which needs an object first.
  const std::string scene(scenario::kRoutes[static_cast<std::size_t>(route)].scene);
  problems.error(
      route, row, fieldName,
      "unknown picture " + inQuotes(name) + "; the nearest names " + std::string(fieldName) + " knows in " +
          routeLabel(route) + " are " + quotedChoices(nearestWords(name, known, 3), "and") +
          ". The names are the game's own, each switching on an object of the scene " + scene + " (scenes/" +
          scene +
          ".json and the parts it includes): \"bg12\" shows Haikei12, "
          "whose picture is assets/Haikei12.png. A picture of your own takes the name of an object "
          "and that object's file");
}

// --- Fade cues ---

Words cueWords(std::string_view stem) {
  // A stem stands for two words: "Abc" gives "AbcS" and "AbcE". An empty stem gives the bare "S"
  // and "E", which characterCueWords relies on for the heroine routes.
  return {std::string(stem) + "S", std::string(stem) + "E"};
}

Words pictureCueWords() {
  Words words;
  // The vector cueWords returns lives until its inner loop ends, so its strings can be moved out
  // rather than copied.
  for (const auto& cue : scenario::kPictureCues)
    for (std::string& w : cueWords(cue.stem)) words.push_back(std::move(w));
  return words;
}

// What KFade1 or KFade2 knows in a route: the side characters everywhere, then the heroines' words.
Words characterCueWords(int route) {
  Words words;
  for (const auto& side : scenario::kSideCharacterCues)
    for (std::string& w : cueWords(side.stem)) words.push_back(std::move(w));
  // The cases exclude each other: a heroine route gets the bare words without a stem, a route that
  // uses heroine cues gets a pair for each heroine, and any other route keeps just the side
  // characters.
  if (scenario::isHeroineRoute(route)) {
    for (std::string& w : cueWords("")) words.push_back(std::move(w));
  } else if (scenario::usesHeroineCues(route)) {
    for (const auto& heroine : scenario::kHeroineCues)
      for (std::string& w : cueWords(heroine.stem)) words.push_back(std::move(w));
  }
  return words;
}

Words musicCueWords() {
  Words words;
  for (const auto& entry : scenario::kMusicCues) words.emplace_back(entry.word);
  return words;
}

// --- Commands ---

Words sceneCommandWords(int route) {
  Words words;
  for (const auto& command : scenario::kSceneCommands) words.emplace_back(command.word);
  words.emplace_back(scenario::kEndingMovieWord);
  for (const auto& [word, rows] : scenario::kJumpWords) words.emplace_back(word);
  // The prologue's eye-catch words and those of the other routes are kept apart, so a word from
  // the wrong set can be reported as working in another route instead of as unknown.
  if (route == state::kPrologue) {
    for (std::string_view word : scenario::kPrologueEyeCatchWords) words.emplace_back(word);
  } else {
    for (const auto& eyeCatch : scenario::kEyeCatchWords) words.emplace_back(eyeCatch.word);
    words.emplace_back(scenario::kTrueEyeCatchWord.word);
  }
  return words;
}

Words endingLines(int route) {
  Words lines;
  for (const auto& line : scenario::kEndingLines)
    if (line.route == route) lines.emplace_back(line.text);
  return lines;
}

Words elseWords(int route) {
  Words words;
  for (const auto& command : scenario::kElseCommands) words.emplace_back(command.word);
  // A route that is neither the prologue nor a heroine route keeps just the common commands
  // gathered above.
  if (route == state::kPrologue) {
    words.emplace_back(scenario::kFlowerPanelWord);
    words.emplace_back(scenario::kHandOverWord);
  } else if (scenario::isHeroineRoute(route)) {
    for (const auto& choice : scenario::kImportantChoices)
      if (choice.route == route) words.emplace_back(choice.word);
    // Ending lines share the column with the commands, so as members of this list they pass the
    // first test in checkElse.
    for (std::string& line : endingLines(route)) words.push_back(std::move(line));
    words.emplace_back(scenario::kClosingWord);
  }
  return words;
}

// The words of each route, built once.
struct Vocabulary {
  std::array<Words, 2> pictures;
  Words characterCues;
  Words sceneCommands;
  Words elseWords;
};

const Vocabulary& vocabulary(int route) {
  // The lambda runs on the first call, and C++ guarantees that once even with several threads. The
  // returned references stay valid afterwards, since the vector is not changed again. The
  // initializers must keep the order of Vocabulary's members: several are plain Words, so a swap
  // would still compile.
  static const std::vector<Vocabulary> all = [] {
    std::vector<Vocabulary> v;
    for (int r = 0; r < kRouteCount; ++r)
      v.push_back({{pictureWords(r, PictureField::Haikei1), pictureWords(r, PictureField::Haikei2)},
                   characterCueWords(r),
                   sceneCommandWords(r),
                   elseWords(r)});
    return v;
  }();
  return all[static_cast<std::size_t>(route)];
}

// The other route in which a word does something, if any.
std::optional<int> knownElsewhere(std::string_view word, const Words Vocabulary::*words) {
  // The member pointer chooses which of the lists is searched. Callers have already missed the
  // word in their own route's list, so a hit is a different route; with several hits the lowest
  // number is returned.
  for (int r = 0; r < kRouteCount; ++r)
    if (contains(vocabulary(r).*words, word)) return r;
  return std::nullopt;
}

void checkWord(ProblemList& problems, int route, int row, std::string_view field, const std::string& word,
               const Words& known, std::string_view kind, const Words Vocabulary::*elsewhere = nullptr) {
  if (word.empty() || contains(known, word)) return;
  // `elsewhere` must name the list that `known` was taken from. It is left null for words that are
  // the same in all routes, where no other route could know more.
  if (elsewhere != nullptr)
    if (std::optional<int> other = knownElsewhere(word, elsewhere)) {
      problems.error(route, row, field,
                     "the " + std::string(kind) + " " + inQuotes(word) + " works in " + routeLabel(*other) +
                         " but does nothing in " + routeLabel(route));
      return;
    }
  problems.error(route, row, field,
                 "unknown " + std::string(kind) + " " + inQuotes(word) + hintFor(word, known));
}

void checkElse(ProblemList& problems, int route, int row, const std::string& word) {
  const Words& known = vocabulary(route).elseWords;
  if (word.empty() || contains(known, word)) return;
  // Searched before the general lookup because a heroine route's elseWords hold its ending lines
  // too, and knownElsewhere would lead to a message that calls the line a command.
  for (const auto& line : scenario::kEndingLines)
    if (line.text == word) {
      problems.error(route, row, "Else",
                     "this is an ending line of " + routeLabel(line.route) + "; it shows nothing in " +
                         routeLabel(route));
      return;
    }
  if (std::optional<int> other = knownElsewhere(word, &Vocabulary::elseWords)) {
    problems.error(route, row, "Else",
                   "the command " + inQuotes(word) + " works in " + routeLabel(*other) +
                       " but does nothing in " + routeLabel(route));
    return;
  }
  // In a heroine route, non-ASCII text is taken for a mistyped ending line, so the route's own
  // lines are passed on and the nearest one is suggested even when it is far off.
  if (scenario::isHeroineRoute(route) && isStoryText(word)) {
    problems.error(route, row, "Else",
                   "this text is no ending line of " + routeLabel(route) + ", so it shows nothing" +
                       hintFor(word, known, endingLines(route)));
    return;
  }
  problems.error(route, row, "Else", "unknown command " + inQuotes(word) + hintFor(word, known));
}

// --- Codes ---

void checkCharacter(ProblemList& problems, int route, int row, std::string_view field, int code, bool first) {
  if (code == 0) return;
  // The other character's code is given as 0, so the code is judged alone, in the position its
  // column stands for. An empty list of switches means that nothing would appear.
  const bool shown = first ? !scenario::spriteSwitches(route, code, 0).empty()
                           : !scenario::spriteSwitches(route, 0, code).empty();
  if (!shown)
    problems.error(route, row, field,
                   routeLabel(route) + " cannot show character code " + std::to_string(code) + " from " +
                       std::string(field));
}

// The caller does the lookup and passes its result in `found`; `objects` serves the message alone.
// With the prefix "X" and a count of 12 the range reads "X01 to X12".
void checkNumbered(ProblemList& problems, int route, int row, std::string_view field, int number,
                   const scenario::NumberedObjects& objects, bool found, std::string_view kind) {
  if (number == 0 || found) return;
  problems.error(route, row, field,
                 "there is no " + std::string(kind) + " " + std::to_string(number) + " (" +
                     std::string(objects.prefix) + "01 to " + std::string(objects.prefix) +
                     std::to_string(objects.count) + ")");
}

// "1 to 178, 194 to 209, 301 to 332, 991 to 999 and 8101 to 8110": the codes that play a line in the
// route, in order, neighbouring blocks joined.
std::string voiceCodes(int route) {
  std::vector<std::pair<int, int>> ranges;
  for (const scenario::VoiceRow& voice : scenario::kVoiceRows)
    if (scenario::voiceBlockApplies(voice.block, route, route == state::kPrologue))
      ranges.emplace_back(voice.firstCode, voice.lastCode);
  // Sorting by first code is what lets the loop below compare a range with just the last joined
  // one.
  std::sort(ranges.begin(), ranges.end());
  std::vector<std::pair<int, int>> joined;
  // 1 to 100 and 101 to 178 join, since 101 <= 100 + 1; 194 is beyond 179 and starts a new range.
  // The larger end is kept because a range may lie inside the one before: 10 to 20 after 1 to 50
  // leaves 1 to 50.
  for (const auto& range : ranges)
    if (!joined.empty() && range.first <= joined.back().second + 1)
      joined.back().second = std::max(joined.back().second, range.second);
    else
      joined.push_back(range);
  std::string out;
  for (std::size_t i = 0; i < joined.size(); ++i) {
    // Three ranges are separated by ", " and then " and "; two by " and " alone.
    if (i > 0) out += i + 1 == joined.size() ? " and " : ", ";
    out += std::to_string(joined[i].first);
    if (joined[i].second != joined[i].first) out += " to " + std::to_string(joined[i].second);
  }
  return out;
}

}  // namespace

void checkRowWords(ProblemList& problems, int route, int row, const Param& p) {
  const Vocabulary& words = vocabulary(route);
  checkPicture(problems, route, row, "Haikei1", p.Haikei1, PictureField::Haikei1);
  checkPicture(problems, route, row, "Haikei2", p.Haikei2, PictureField::Haikei2);

  // Picture cues do not depend on the route, so one list built on the first call serves them all
  // and Vocabulary does not carry it.
  static const Words pictureCues = pictureCueWords();
  checkWord(problems, route, row, "HFade1", p.HFade1, pictureCues, "picture cue");
  checkWord(problems, route, row, "HFade2", p.HFade2, pictureCues, "picture cue");

  checkCharacter(problems, route, row, "Kyara1", p.Kyara1, true);
  checkCharacter(problems, route, row, "Kyara2", p.Kyara2, false);

  checkWord(problems, route, row, "KFade1", p.KFade1, words.characterCues, "character cue",
            &Vocabulary::characterCues);
  checkWord(problems, route, row, "KFade2", p.KFade2, words.characterCues, "character cue",
            &Vocabulary::characterCues);

  checkNumbered(problems, route, row, "BGM", p.BGM, scenario::kMusic,
                scenario::musicObject(p.BGM).has_value(), "music");
  static const Words musicCues = musicCueWords();
  checkWord(problems, route, row, "BFade", p.BFade, musicCues, "music cue");
  checkNumbered(problems, route, row, "SE", p.SE, scenario::kSoundEffects,
                scenario::soundEffectObject(p.SE).has_value(), "sound effect");

  // voiceCodes applies the same prologue test when it lists the codes. The two must agree, or the
  // message would offer codes that this check refuses.
  if (p.Voice != 0 && scenario::voiceObjects(p.Voice, route, route == state::kPrologue).empty())
    problems.error(route, row, "Voice",
                   routeLabel(route) + " plays no voice for code " + std::to_string(p.Voice) +
                       "; its codes are " + voiceCodes(route));

  checkWord(problems, route, row, "ManageScene", p.ManageScene, words.sceneCommands, "command",
            &Vocabulary::sceneCommands);
  checkElse(problems, route, row, p.Else);
}

}  // namespace book
