// scenario/ending_lines.h — the closing narration of each heroine route. A row whose Else is one of
// its route's lines shows it as centred text in the line's colour; the book's ending rows carry the
// same texts.
#pragma once

#include <array>
#include <string_view>

namespace scenario {

enum class LineColour { White, Black };

struct EndingLine {
  int route;
  std::string_view text;
  LineColour colour;
};

inline constexpr std::array<EndingLine, 16> kEndingLines = {{
    {1, "花火の音が、遠くで鳴りやんだ。", LineColour::White},
    {1, "あの夏の夜を、ぼくはきっと忘れない。", LineColour::White},
    {1, "まつりの手は、まだ温かかった。", LineColour::Black},
    {1, "提灯の灯りが、ひとつずつ消えていく。", LineColour::Black},
    {1, "――そして、祭りは終わった。", LineColour::Black},
    {2, "雨上がりの道に、紫陽花が咲いていた。", LineColour::Black},
    {2, "みほみは小さく笑って、傘をたたんだ。", LineColour::Black},
    {2, "その笑顔の意味を、ぼくはまだ知らない。", LineColour::Black},
    {2, "――梅雨が、明ける。", LineColour::Black},
    {3, "蔦の絡まる窓辺で、もえこは静かに本を閉じた。", LineColour::Black},
    {4, "水仙の香りが、春の訪れを告げていた。", LineColour::Black},
    {4, "あゆめの声が、今も耳に残っている。", LineColour::Black},
    {5, "風が、アネモネの花びらをさらっていった。", LineColour::White},
    {5, "ねねねは振り返らなかった。", LineColour::Black},
    {5, "それでも、約束は胸の中にある。", LineColour::Black},
    {5, "――また、いつか。", LineColour::Black},
}};

constexpr int countLines(int route, LineColour colour) {
  int n = 0;
  for (const auto& line : kEndingLines) n += line.route == route && line.colour == colour ? 1 : 0;
  return n;
}
static_assert(countLines(1, LineColour::White) == 2 && countLines(1, LineColour::Black) == 3);
static_assert(countLines(2, LineColour::White) == 0 && countLines(2, LineColour::Black) == 4);
static_assert(countLines(3, LineColour::White) == 0 && countLines(3, LineColour::Black) == 1);
static_assert(countLines(4, LineColour::White) == 0 && countLines(4, LineColour::Black) == 2);
static_assert(countLines(5, LineColour::White) == 1 && countLines(5, LineColour::Black) == 3);

constexpr const EndingLine* findEndingLine(int route, std::string_view text) {
  for (const auto& line : kEndingLines)
    if (line.route == route && line.text == text) return &line;
  return nullptr;
}

// The word of a route's last row that shows the closing message.
inline constexpr std::string_view kClosingWord = "THANK YOU FOR PLAYING!!";

}  // namespace scenario
