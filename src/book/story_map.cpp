/*
 * Cuts every route sheet into nodes, runs of rows a reader taps straight through, and draws them
 * as one HTML page. storyMap first works out the exits of each row, then marks the rows where a
 * node must begin, cuts there, and only then links exits to nodes, since an exit may point
 * forward. storyMapHtml takes that result with the same book and report, because nodes refer to
 * sheets and rows by index. It places a route's nodes before drawing its edges, and writes the
 * same nodes and the sheets as JSON for the panel script. A node's position in StoryMap::nodes is
 * its identity throughout: in toNode, in data-node and in the JSON.
 */
#include "book/story_map.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <tuple>

#include "book/page_moves.h"
#include "book/problem_list.h"
#include "book/sheet_files.h"
#include "book/story_paths.h"
#include "scenario/chapter_rows.h"
#include "scenario/choice_panels.h"
#include "scenario/cues/music_cue.h"
#include "scenario/routes.h"
#include "state/route_numbers.h"

namespace book {
namespace {

// Sheets past this count get no nodes, though the page's data still lists them.
constexpr int kRouteSheets = static_cast<int>(scenario::kRoutes.size());
// The prologue is read once for each heroine from 1 to this number.
constexpr int kHeroines = 5;

// The drawing's measures, in pixels.
constexpr int kColumnWidth = 270;
constexpr int kNodeWidth = 170;
constexpr int kNodeHeight = 34;
// Leaves 12 px between two nodes of a column (46 - 34). storyMapHtml also recognises the node just
// below by exactly this distance.
constexpr int kNodeStep = 46;
// Room above a route's first nodes for the title at 18 px and the chapter headings at 44 px.
constexpr int kRouteHeader = 64;
constexpr int kRouteGap = 36;
constexpr int kMargin = 20;
// Letters at the drawing's 11 px: what a label takes, so that nothing is cut at the right edge.
constexpr int kWideLetter = 11;
// ASCII letters; textWidth takes everything else at the wide measure.
constexpr int kNarrowLetter = 7;

// The names are also CSS classes in kStyle (.edge.tap, .badge.stuck) and the kinds the panel
// prints, so a renamed one needs its style rule renamed too.
const char* kindName(ExitKind kind) {
  switch (kind) {
    case ExitKind::Tap:
      return "tap";
    case ExitKind::Choice:
      return "choice";
    case ExitKind::Timed:
      return "timed";
    case ExitKind::Jump:
      return "jump";
    case ExitKind::Ending:
      return "ending";
    case ExitKind::Leaves:
      return "leaves";
    case ExitKind::Stuck:
      return "stuck";
  }
  // Reached only by a value outside the enum; the switch has no default, so a compiler can warn
  // when a new kind is left out.
  return "tap";
}

// Turns one move into an exit. The order of the tests decides the kind: leaving and stuck moves go
// first, so their target is not tested as a row, and the range test comes before the rest, so a
// choice or a tap that points outside the sheet counts as stuck. The row must lie inside the
// sheet.
MapExit exitOf(const Move& move, const scenario::Sheet& sheet, int row, int heroine) {
  const scenario::Param& p = sheet.list[static_cast<std::size_t>(row)];
  const int size = static_cast<int>(sheet.list.size());
  MapExit exit;
  exit.toRow = move.to;
  exit.label = move.what;
  if (move.kind == MoveKind::Leaves) {
    exit.kind = ExitKind::Leaves;
  } else if (move.kind == MoveKind::Stuck) {
    exit.kind = ExitKind::Stuck;
  } else if (move.to < 0 || move.to >= size) {
    // toRow keeps the bad number for the panel, while the kind keeps storyMap from linking it to a
    // node. In a sheet of 100 rows, a move to row 100 is already outside.
    exit.kind = ExitKind::Stuck;
    exit.label = move.what + " to row " + std::to_string(move.to) + ", outside the sheet";
  } else if (move.panelOption) {
    exit.kind = ExitKind::Choice;
    // The option's own text replaces the move's description only when it is not empty and the
    // row's MainText is the choice marker; otherwise move.what stays as the label.
    const std::string& label = move.field == "Sentaku1" ? p.Sentaku1 : p.Sentaku2;
    if (move.field == "Else")
      exit.label = "the flower panel for " + routeLabel(heroine);
    else if (!label.empty() && p.MainText == scenario::kChoiceMarker)
      exit.label = label;
  } else if (move.afterEnding) {
    exit.kind = ExitKind::Ending;
  } else if (move.what == "a tap") {
    // A tap that names a field was redirected by that field, so it is drawn as a jump. This and
    // the movie test below compare the wording of move.what, so a change of those texts in the
    // moves changes the kinds here.
    exit.kind = move.field.empty() ? ExitKind::Tap : ExitKind::Jump;
  } else if (move.what.find("movie") != std::string::npos) {
    exit.kind = ExitKind::Jump;
  } else {
    // Whatever no earlier test claimed counts as timed, a new sort of move included.
    exit.kind = ExitKind::Timed;
  }
  return exit;
}

// Every way on from a row; the prologue's for each heroine it is read for.
std::vector<MapExit> rowExits(const scenario::Sheet& sheet, int route, int row) {
  // Outside the prologue the loop below runs once, with heroine 0.
  std::vector<MapExit> exits;
  // Moves that agree in kind, target and label count once. Without this, a prologue page with the
  // same tap for all five heroines would have five exits and plainStep would refuse it.
  std::set<std::tuple<ExitKind, int, std::string>> seen;
  for (int heroine = route == state::kPrologue ? 1 : 0;
       heroine <= (route == state::kPrologue ? kHeroines : 0); ++heroine)
    for (const Move& move : pageMoves(sheet, route, row, heroine)) {
      MapExit exit = exitOf(move, sheet, row, heroine);
      // The set copies the label before the exit is moved into the list, so the order of the two
      // matters.
      if (seen.emplace(exit.kind, exit.toRow, exit.label).second) exits.push_back(std::move(exit));
    }
  // Keeps the list from being empty, so a dead end shows up as a stuck badge.
  if (exits.empty()) exits.push_back({ExitKind::Stuck, -1, -1, "nothing moves the story on"});
  return exits;
}

// True when the row only taps on to the next one, so that both can share a node. The last row of a
// sheet is not plain: its tap would go to row size, which exitOf has made stuck.
bool plainStep(const std::vector<MapExit>& exits, int row) {
  return exits.size() == 1 && exits[0].kind == ExitKind::Tap && exits[0].toRow == row + 1;
}

// Makes text fit for HTML content and for attributes in double quotes; a single quote passes
// unchanged, so do not use it on attributes in single quotes. Working by bytes does not harm
// UTF-8, whose longer characters contain no ASCII bytes.
std::string escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// A label short enough for the drawing; the panel shows it whole.
std::string shortLabel(const std::string& text, std::size_t letters = 14) {
  // `at` counts bytes and `count` counts characters, as the limit is in characters.
  std::size_t at = 0, count = 0;
  while (at < text.size() && count < letters) {
    const auto c = static_cast<unsigned char>(text[at]);
    // The first byte of a UTF-8 character tells its length, so the cut falls between characters.
    // Twenty kana of three bytes each are cut at byte 42, after the fourteenth.
    at += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    ++count;
  }
  // A character broken off at the end can push `at` past the size; the text is then returned
  // whole, and substr is not reached.
  return at >= text.size() ? text : text.substr(0, at) + "…";
}

// Joins the filled fields as "name value" with dots between. With all of them empty the result is
// empty, and the panel then leaves out its fields line.
std::string rowSummary(const scenario::Param& p) {
  std::string out;
  auto add = [&](const char* name, const std::string& value) {
    if (!value.empty()) out += (out.empty() ? "" : " · ") + std::string(name) + " " + value;
  };
  add("ManageScene", p.ManageScene);
  add("Else", p.Else);
  add("Sentaku1", p.Sentaku1);
  add("Sentaku2", p.Sentaku2);
  add("Haikei1", p.Haikei1);
  add("Haikei2", p.Haikei2);
  return out;
}

// The top left corner of a node's box.
struct Placed {
  int x = 0, y = 0;
};

// A little more than the text takes: a letter above ASCII is a full-width one.
int textWidth(std::string_view text) {
  int width = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto c = static_cast<unsigned char>(text[at]);
    // Skips the continuation bytes of UTF-8, so each character is counted once: "♪ BGM 11" takes
    // 11 + 7 * 7 = 60 px.
    if ((c & 0xC0) == 0x80) continue;
    width += c < 0x80 ? kNarrowLetter : kWideLetter;
  }
  return width;
}

// The node's second line: "♪ BGM 11 · ♪ fades out · 3 voices".
std::string nodeSounds(const MapNode& node) {
  // The parts are grouped, starts before ends before voices, so the text does not tell whether a
  // fade came before or after a new BGM.
  std::string out;
  auto add = [&](const std::string& part) { out += (out.empty() ? "" : " · ") + part; };
  for (int bgm : node.musicStarts) add("♪ BGM " + std::to_string(bgm));
  for (const std::string& end : node.musicEnds) add("♪ " + end);
  if (node.voices > 0) add(std::to_string(node.voices) + (node.voices == 1 ? " voice" : " voices"));
  return out;
}

// What a node's rows do to the music, and the voices they play.
void addSounds(MapNode& node, const scenario::Sheet& sheet) {
  // `last` is included, so both ends of the node must be set before this is called.
  for (int row = node.first; row <= node.last; ++row) {
    const scenario::Param& p = sheet.list[static_cast<std::size_t>(row)];
    const scenario::MusicCue cue = scenario::musicCue(p.BFade);
    // One row may both end the music and start another BGM, so these tests are independent and
    // each can add its entry.
    if (cue == scenario::MusicCue::FadeOut) node.musicEnds.push_back("fades out");
    if (cue == scenario::MusicCue::End) node.musicEnds.push_back("ends");
    if (p.BGM != 0) node.musicStarts.push_back(p.BGM);
    if (p.Voice != 0) ++node.voices;
  }
}

// Two options or more that all land on one row: the choice does not branch.
int optionsMeetAt(const std::vector<MapExit>& exits) {
  // `at` holds the row of the last option seen. Options to rows 40 and 40 give 40; options to 40
  // and 52 give -1, and so does a single option. An option that points outside the sheet has
  // become stuck and does not take part.
  int at = -1, options = 0;
  for (const MapExit& exit : exits) {
    if (exit.kind != ExitKind::Choice) continue;
    if (options++ > 0 && exit.toRow != at) return -1;
    at = exit.toRow;
  }
  return options >= 2 ? at : -1;
}

// The class names must match those storyMapHtml writes and those kindName returns. Where two rules
// of equal weight set the same property, the later one wins, so their order counts.
constexpr std::string_view kStyle = R"(
body { margin: 0; font-family: "IPAexGothic", "Noto Sans CJK JP", sans-serif; background: #15131a; color: #e8e4ee; }
header { padding: 12px 20px; border-bottom: 1px solid #333; }
header h1 { font-size: 18px; margin: 0 0 4px; }
.legend span { margin-right: 14px; font-size: 13px; }
#map { overflow: auto; position: absolute; top: 74px; bottom: 0; left: 0; right: 420px; }
#panel { position: absolute; top: 74px; bottom: 0; right: 0; width: 400px; overflow: auto; padding: 10px;
         background: #1e1b25; border-left: 1px solid #333; font-size: 13px; }
#panel table { border-collapse: collapse; width: 100%; }
#panel td { vertical-align: top; padding: 2px 4px; border-bottom: 1px solid #2c2834; }
#panel td.row { color: #8a8596; white-space: nowrap; }
#panel td.row .place { display: block; font-size: 10px; }
#panel .fields { color: #9fb4d8; font-size: 11px; }
#panel .problem { color: #ff7b7b; }
svg text { font-size: 11px; fill: #e8e4ee; }
.route-title { font-size: 16px; font-weight: bold; }
.chapter-title { font-size: 12px; fill: #c9b8e8; }
.node rect { fill: #2d2838; stroke: #6b5f85; rx: 4; cursor: pointer; }
.node.start rect { stroke: #d9c36a; stroke-width: 2; }
.node.problem rect { fill: #4a2330; stroke: #ff5b5b; stroke-width: 2; }
.node.meets rect { stroke: #e3a43b; stroke-dasharray: 5 3; stroke-width: 2; }
.node .sounds { font-size: 10px; fill: #9fb4d8; }
.badge.meets { fill: #e3a43b; }
.node.selected rect { fill: #4b3f68; }
.node text { pointer-events: none; }
.edge { fill: none; stroke-width: 1.5; }
.edge.tap { stroke: #6b5f85; }
.edge.choice { stroke: #e3a43b; }
.edge.timed { stroke: #4fb3bf; stroke-dasharray: 4 3; }
.edge.jump { stroke: #8fd16a; }
.edge.ending { stroke: #e05fa0; }
.edge-label { font-size: 10px; fill: #e3a43b; }
.badge.leaves { fill: #9fb4d8; }
.badge.stuck { fill: #ff7b7b; }
.badge.ending { fill: #e05fa0; }
)";

constexpr std::string_view kScript = R"(
const data = JSON.parse(document.getElementById('map-data').textContent);
const panel = document.getElementById('panel');
function el(tag, cls, text) { const e = document.createElement(tag); if (cls) e.className = cls;
  if (text !== undefined) e.textContent = text; return e; }
function show(id) {
  const node = data.nodes[id], sheet = data.sheets[node.sheet];
  document.querySelectorAll('.node.selected').forEach((n) => n.classList.remove('selected'));
  document.querySelector('[data-node="' + id + '"]').classList.add('selected');
  panel.replaceChildren();
  panel.append(el('h2', '', sheet.label + ': rows ' + node.first + '–' + node.last));
  for (const p of node.problems) panel.append(el('div', 'problem', '⚠ ' + p));
  if (node.sounds) panel.append(el('div', 'fields', node.sounds));
  const exits = el('ul');
  for (const e of node.exits) exits.append(el('li', '', e.kind + ': ' + e.label + (e.toRow >= 0 ? ' → row ' + e.toRow : '')));
  panel.append(exits);
  const table = el('table');
  for (let r = node.first; r <= node.last; ++r) {
    const tr = el('tr'), [text, fields] = sheet.rows[r];
    const row = el('td', 'row', String(r));
    row.append(el('span', 'place', sheet.file + ':' + (r + 2)));
    tr.append(row);
    const td = el('td', '', text);
    if (fields) td.append(el('div', 'fields', fields));
    tr.append(td);
    table.append(tr);
  }
  panel.append(table);
}
document.querySelectorAll('[data-node]').forEach((n) => n.addEventListener('click', () => show(Number(n.dataset.node))));
)";

}  // namespace

StoryMap storyMap(const scenario::Entity_Sheet& book, const CheckReport& report) {
  StoryMap map;
  // The book may have fewer sheets than there are routes, or more; only sheets present in both are
  // cut into nodes.
  const int sheets = std::min(static_cast<int>(book.sheets.size()), kRouteSheets);
  std::vector<ChapterStart> starts = chapterStarts(book);
  for (int s = 0; s < sheets; ++s) {
    const scenario::Sheet& sheet = book.sheets[static_cast<std::size_t>(s)];
    const int size = static_cast<int>(sheet.list.size());
    // An empty sheet gives no nodes, and begins[0] below needs at least one row.
    if (size == 0) continue;
    std::vector<std::vector<MapExit>> exits(static_cast<std::size_t>(size));
    // `begins` marks where a node is cut, for whatever reason; `isStart` marks only the chapter
    // starts, which the drawing highlights.
    std::vector<bool> begins(static_cast<std::size_t>(size), false),
        isStart(static_cast<std::size_t>(size), false);
    // Guarantees that the cutting loop opens a node of this sheet before it touches
    // map.nodes.back().
    begins[0] = true;
    for (const ChapterStart& start : starts)
      if (start.sheet == s && start.row < size)
        begins[static_cast<std::size_t>(start.row)] = isStart[static_cast<std::size_t>(start.row)] = true;
    for (int row = 0; row < size; ++row) {
      exits[static_cast<std::size_t>(row)] = rowExits(sheet, s, row);
      const bool plain = plainStep(exits[static_cast<std::size_t>(row)], row);
      // A row that does anything but tap to the next ends its node, and each row it leads to
      // begins one. A choice on row 12 to rows 20 and 30 makes nodes begin at 13, 20 and 30.
      if (!plain && row + 1 < size) begins[static_cast<std::size_t>(row + 1)] = true;
      for (const MapExit& exit : exits[static_cast<std::size_t>(row)])
        if (!plain && exit.toRow >= 0 && exit.toRow < size)
          begins[static_cast<std::size_t>(exit.toRow)] = true;
    }
    // A heroine route's chapters are drawn apart, so a node never spans two.
    if (scenario::isHeroineRoute(s))
      for (int row = 1; row < size; ++row)
        if (scenario::chapterOfRow(s, row) != scenario::chapterOfRow(s, row - 1))
          begins[static_cast<std::size_t>(row)] = true;

    // Nodes of all sheets share one list; those of this sheet run from here to its end.
    const std::size_t firstNode = map.nodes.size();
    std::vector<int> nodeOfRow(static_cast<std::size_t>(size), -1);
    for (int row = 0; row < size; ++row) {
      if (begins[static_cast<std::size_t>(row)]) {
        MapNode node;
        node.sheet = s;
        node.first = row;
        // Chapter 0 stands for a route without chapters; its nodes share one column, headed "all".
        node.chapter = scenario::isHeroineRoute(s) ? scenario::chapterOfRow(s, row) : 0;
        node.start = isStart[static_cast<std::size_t>(row)];
        map.nodes.push_back(std::move(node));
      }
      // Each row stretches the open node until the next marked row opens another, so the nodes
      // cover the sheet without gaps or overlaps.
      map.nodes.back().last = row;
      nodeOfRow[static_cast<std::size_t>(row)] = static_cast<int>(map.nodes.size()) - 1;
    }
    // A second pass, because an exit may lead to a later row whose node did not exist while the
    // rows were being cut.
    for (std::size_t n = firstNode; n < map.nodes.size(); ++n) {
      MapNode& node = map.nodes[n];
      // The last row's exits are enough: a row that is not a plain step is followed by a cut, so
      // the rows before it only tap on.
      node.exits = exits[static_cast<std::size_t>(node.last)];
      node.optionsMeetAt = optionsMeetAt(node.exits);
      addSounds(node, sheet);
      // Exits that lead to no row of this sheet keep toNode at -1, and the drawing then shows them
      // as a badge in place of an edge.
      for (MapExit& exit : node.exits)
        if (exit.toRow >= 0 && exit.toRow < size && exit.kind != ExitKind::Stuck)
          exit.toNode = nodeOfRow[static_cast<std::size_t>(exit.toRow)];
    }
    // Problems with no row in this sheet are attached to no node; the page's heading still takes
    // its summary from the whole report.
    for (const Problem& problem : report.problems)
      if (problem.sheet == s && problem.row >= 0 && problem.row < size)
        map.nodes[static_cast<std::size_t>(nodeOfRow[static_cast<std::size_t>(problem.row)])]
            .problems.push_back(problem.text());
  }
  return map;
}

std::string storyMapHtml(const scenario::Entity_Sheet& book, const StoryMap& map, const CheckReport& report,
                         const std::string& title) {
  // Where each node goes: one column per chapter, its nodes in row order.
  std::vector<Placed> placed(map.nodes.size());
  std::map<int, int> routeTop;
  std::string svg;
  int y = kMargin;
  int right = 0;  // the rightmost of all that is drawn
  // Takes one route at a time. This relies on the nodes lying sheet by sheet, as storyMap leaves
  // them.
  for (std::size_t n = 0; n < map.nodes.size();) {
    const int sheet = map.nodes[n].sheet;
    std::size_t end = n;
    while (end < map.nodes.size() && map.nodes[end].sheet == sheet) ++end;
    // The map's key order puts the chapters from left to right; each column keeps row order
    // because i only rises.
    std::map<int, std::vector<std::size_t>> columns;
    for (std::size_t i = n; i < end; ++i) columns[map.nodes[i].chapter].push_back(i);
    const int rows = static_cast<int>(book.sheets[static_cast<std::size_t>(sheet)].list.size());
    int choices = 0, problems = 0;
    for (std::size_t i = n; i < end; ++i) {
      problems += static_cast<int>(map.nodes[i].problems.size());
      for (const MapExit& exit : map.nodes[i].exits) choices += exit.kind == ExitKind::Choice ? 1 : 0;
    }
    const std::string label = routeLabel(sheet);
    const std::string name = book.sheets[static_cast<std::size_t>(sheet)].name;
    svg += "<g class=\"route\" data-route=\"" + escape(name.empty() ? label : name) + "\">\n";
    // The sheet's name is added in brackets only when it differs from the label, and never for
    // sheet 0.
    const std::string routeTitle =
        std::to_string(sheet) + " " +
        (sheet == 0 || name == label || name.empty() ? label : label + " (" + name + ")") + " — " +
        std::to_string(rows) + " pages, " + std::to_string(columns.size()) + " chapter" +
        (columns.size() == 1 ? "" : "s") + ", " + std::to_string(choices / 2) + " two-way choices" +
        (problems > 0 ? ", ⚠ " + std::to_string(problems) + " problems" : "");
    svg += "<text class=\"route-title\" x=\"" + std::to_string(kMargin) + "\" y=\"" + std::to_string(y + 18) +
           "\">" + escape(routeTitle) + "</text>\n";
    // textWidth measures at 11 px; 16 / 11 is about 1.45, so half as much again covers the larger
    // title.
    right = std::max(right, kMargin + textWidth(routeTitle) * 3 / 2);  // at 16 px
    int column = 0, tallest = 0;
    for (const auto& [chapter, members] : columns) {
      const int x = kMargin + column * kColumnWidth;
      int pages = 0;
      // Both ends count: rows 10 to 14 are 5 pages.
      for (std::size_t i : members) pages += map.nodes[i].last - map.nodes[i].first + 1;
      const std::string heading = (chapter == 0 ? std::string("all") : "chapter " + std::to_string(chapter)) +
                                  " · " + std::to_string(pages) + " pages";
      svg += "<text class=\"chapter-title\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y + 44) +
             "\">" + heading + "</text>\n";
      for (std::size_t k = 0; k < members.size(); ++k)
        placed[members[k]] = {x, y + kRouteHeader + static_cast<int>(k) * kNodeStep};
      tallest = std::max(tallest, static_cast<int>(members.size()));
      ++column;
    }
    routeTop[sheet] = y;

    // Collected apart so that all edges come before all nodes in the SVG, which paints later
    // elements on top.
    std::string edges, nodes;
    for (std::size_t i = n; i < end; ++i) {
      const MapNode& node = map.nodes[i];
      const Placed at = placed[i];
      // Counts the text lines already set to the right of this node; each one pushes the next 11
      // px down, so they do not overlap.
      int badge = 0;
      for (const MapExit& exit : node.exits) {
        const int x1 = at.x + kNodeWidth, y1 = at.y + kNodeHeight / 2;
        if (exit.toNode < 0) {
          const std::string mark = exit.kind == ExitKind::Stuck    ? "✖ "
                                   : exit.kind == ExitKind::Ending ? "♦ "
                                                                   : "⏏ ";
          // The label is shortened before it is escaped; the other way round, the cut could fall
          // inside an entity such as &amp;.
          edges += "<text class=\"badge " + std::string(kindName(exit.kind)) + "\" x=\"" +
                   std::to_string(x1 + 6) + "\" y=\"" + std::to_string(at.y + 10 + badge * 11) + "\">" +
                   mark + escape(shortLabel(exit.label, 30)) + "</text>\n";
          // Measures the text as shown, not its escaped form, which can be longer.
          right = std::max(right, x1 + 6 + textWidth(mark + shortLabel(exit.label, 30)));
          ++badge;
          continue;
        }
        // The target is in the same route, as storyMap links exits only within their sheet, so its
        // place is already known.
        const Placed to = placed[static_cast<std::size_t>(exit.toNode)];
        // The next node of the same column just below: a short stroke.
        if (to.x == at.x && to.y == at.y + kNodeStep && exit.kind == ExitKind::Tap) {
          // Runs from the middle of this box's lower edge straight to the top of the next.
          edges += "<path class=\"edge tap\" d=\"M" + std::to_string(at.x + kNodeWidth / 2) + " " +
                   std::to_string(at.y + kNodeHeight) + " V" + std::to_string(to.y) + "\"/>\n";
          continue;
        }
        // Within a column the edge comes back to the target's right side; towards another column
        // it enters at the left side.
        const int x2 = to.x + (to.x == at.x ? kNodeWidth : 0), y2 = to.y + kNodeHeight / 2;
        // In one column the arc widens with the distance so that long jumps stand apart: ten nodes
        // down are 460 px, which gives 20 + 38 = 58, and from 720 px on it stays at 80.
        const int bulge = to.x == at.x ? 20 + std::min(60, std::abs(y2 - y1) / 12) : 40;
        // A Bézier curve stays within the span of its control points, so this bound is enough to
        // keep it from being cut off.
        right = std::max(right, std::max(x1, x2) + bulge);
        // A cubic curve whose control points lie level with its ends. The title element gives the
        // whole label as a tooltip.
        edges += "<path class=\"edge " + std::string(kindName(exit.kind)) + "\" data-from=\"" +
                 std::to_string(i) + "\" data-to=\"" + std::to_string(exit.toNode) + "\" d=\"M" +
                 std::to_string(x1) + " " + std::to_string(y1) + " C" + std::to_string(x1 + bulge) + " " +
                 std::to_string(y1) + " " + std::to_string(x2 + (to.x == at.x ? bulge : -bulge)) + " " +
                 std::to_string(y2) + " " + std::to_string(x2) + " " + std::to_string(y2) + "\"><title>" +
                 escape(exit.label) + "</title></path>\n";
        // Only choices have their label written beside the edge; the other kinds show it in the
        // tooltip and the panel.
        if (exit.kind == ExitKind::Choice) {
          edges += "<text class=\"edge-label\" x=\"" + std::to_string(x1 + 4) + "\" y=\"" +
                   std::to_string(y1 - 3 + badge * 11) + "\">" + escape(shortLabel(exit.label)) + "</text>\n";
          right = std::max(right, x1 + 4 + textWidth(shortLabel(exit.label)));
          ++badge;
        }
      }
      // Set below the box, 10 px under its lower edge, while the exit labels start beside it.
      if (node.optionsMeetAt >= 0) {
        const std::string mark = "⇒ both options go on at row " + std::to_string(node.optionsMeetAt);
        const int x1 = at.x + kNodeWidth + 6;
        edges += "<text class=\"badge meets\" x=\"" + std::to_string(x1) + "\" y=\"" +
                 std::to_string(at.y + kNodeHeight + 10) + "\">" + escape(mark) + "</text>\n";
        right = std::max(right, x1 + textWidth(mark));
      }
      // The classes add up. By the order in kStyle, a node with a problem whose options also meet
      // keeps the red fill but takes the dashed orange border.
      std::string classes = "node";
      if (node.start) classes += " start";
      if (!node.problems.empty()) classes += " problem";
      if (node.optionsMeetAt >= 0) classes += " meets";
      const std::string rowsText =
          node.first == node.last ? "row " + std::to_string(node.first)
                                  : "rows " + std::to_string(node.first) + "–" + std::to_string(node.last);
      // data-node must be the index in map.nodes, as the script uses it to look up data.nodes.
      nodes += "<g class=\"" + classes + "\" data-node=\"" + std::to_string(i) + "\"><rect x=\"" +
               std::to_string(at.x) + "\" y=\"" + std::to_string(at.y) + "\" width=\"" +
               std::to_string(kNodeWidth) + "\" height=\"" + std::to_string(kNodeHeight) + "\"/><text x=\"" +
               std::to_string(at.x + 6) + "\" y=\"" + std::to_string(at.y + 14) + "\">" +
               (node.problems.empty() ? "" : "⚠ ") + rowsText + "</text><text class=\"sounds\" x=\"" +
               std::to_string(at.x + 6) + "\" y=\"" + std::to_string(at.y + 28) + "\">" +
               escape(shortLabel(nodeSounds(node), 30)) + "</text></g>\n";
      right = std::max(right, at.x + kNodeWidth);
    }
    svg += edges + nodes + "</g>\n";
    // The tallest column sets the route's height: ten nodes take 64 + 460 + 36 = 560 px.
    y += kRouteHeader + tallest * kNodeStep + kRouteGap;
    n = end;
  }

  nlohmann::json data;
  data["nodes"] = nlohmann::json::array();
  // Every node goes in, in map order, so that the numbers in data-node match.
  for (const MapNode& node : map.nodes) {
    nlohmann::json exits = nlohmann::json::array();
    for (const MapExit& exit : node.exits)
      exits.push_back({{"kind", kindName(exit.kind)}, {"label", exit.label}, {"toRow", exit.toRow}});
    data["nodes"].push_back({{"sheet", node.sheet},
                             {"first", node.first},
                             {"last", node.last},
                             {"exits", exits},
                             {"problems", node.problems},
                             {"sounds", nodeSounds(node)}});
  }
  data["sheets"] = nlohmann::json::array();
  // Lists every sheet of the book, empty ones too; leaving one out would shift the indexes that
  // the nodes' sheet numbers rely on.
  for (int s = 0; s < static_cast<int>(book.sheets.size()); ++s) {
    const scenario::Sheet& sheet = book.sheets[static_cast<std::size_t>(s)];
    nlohmann::json rows = nlohmann::json::array();
    // Each row is a pair of text and fields, which the script takes apart by position.
    for (const scenario::Param& p : sheet.list) rows.push_back({p.MainText, rowSummary(p)});
    data["sheets"].push_back({{"label", routeLabel(s) + (sheet.name.empty() ? "" : " (" + sheet.name + ")")},
                              {"file", "book/" + sheetFileName(s, sheet)},
                              {"rows", rows}});
  }
  // Nothing in the data may end its script element or open a comment or a script in it ("<!--<script>"
  // keeps the element open past its "</script>"): no "<" at all, which JSON has only inside strings.
  std::string json;
  for (char c : data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)) {
    if (c == '<')
      json += "\\u003c";
    else
      json += c;
  }

  // `right` has followed the widest title, label, edge and box, so the margin is all that is left
  // to add; y already ends with the last route's gap.
  const int width = right + kMargin;
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + escape(title) +
      "</title>\n<style>" + std::string(kStyle) + "</style>\n</head>\n<body>\n<header><h1>" + escape(title) +
      "</h1><div class=\"legend\"><span>" + escape(report.summary()) +
      "</span><span style=\"color:#e3a43b\">— choice</span><span style=\"color:#4fb3bf\">- - timed</span>"
      "<span style=\"color:#8fd16a\">— jump</span><span style=\"color:#e05fa0\">♦ ending</span>"
      "<span style=\"color:#9fb4d8\">⏏ leaves the route</span><span style=\"color:#e3a43b\">⇒ options "
      "meet</span>"
      "<span style=\"color:#9fb4d8\">♪ music</span><span style=\"color:#ff7b7b\">⚠ problem</span>"
      "</div></header>\n<div id=\"map\"><svg width=\"" +
      std::to_string(width) + "\" height=\"" + std::to_string(y) + "\">\n" + svg +
      "</svg></div>\n<div id=\"panel\">Click a node to read its rows.</div>\n"
      "<script type=\"application/json\" id=\"map-data\">" +
      json + "</script>\n<script>" + std::string(kScript) + "</script>\n</body>\n</html>\n";
  return html;
}

}  // namespace book
