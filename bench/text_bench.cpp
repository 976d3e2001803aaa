// Laying out and revealing a long page of Japanese text.
#include <benchmark/benchmark.h>

#include "platform/headless/headless_font_metrics.h"
#include "platform/line_breaker.h"
#include "support/story_session.h"

namespace {

const std::u16string kLongPage =
    u"夏祭りの夜、境内は人でいっぱいだった。「ねえ、あっちの屋台も見に行こうよ！」まつりはそう言って、"
    u"ぼくの手を引っぱった。提灯の明かりがゆれて、りんご飴の赤がきらきらと光っている。ちょっとだけ、"
    u"このままずっと夜が終わらなければいいのに、と思った。遠くで太鼓の音が鳴りひびき、花火の打ち上げを"
    u"知らせるアナウンスが流れる。ぼくたちは人ごみをかきわけて、川べりの土手へと急いだ。";

void LayOutALongPage(benchmark::State& state) {
  platform::LineBreaker breaker;
  platform::headless::HeadlessFontMetrics metrics;
  // The breaker and metrics outlive the iterations, so their construction is not timed.
  // DoNotOptimize keeps the unused layout from being dropped.
  for (auto _ : state) benchmark::DoNotOptimize(breaker.layout(kLongPage, 1400, 40, metrics));
}
BENCHMARK(LayOutALongPage)->Unit(benchmark::kMicrosecond);

// Every frame of a page's reveal, from the load to the last letter.
void RevealALongPage(benchmark::State& state) {
  std::string utf8;
  // One character out for each UTF-16 unit in, so the length stays that of kLongPage. Only 、
  // survives; full stops and brackets become あ too.
  for (char16_t c : kLongPage) utf8 += c == u'、' ? "、" : "あ";
  testing_support::StorySession story(testing_support::FixtureBook().row(1, 0, {{"MainText", utf8}}),
                                      "MainMTR");
  story.state().Title.MTRInt = 1;
  for (auto _ : state) {
    story.engine().loadScene("MainMTR");
    // Three frames for each character and three more: 100 characters would take 303 frames.
    story.frames(static_cast<int>(kLongPage.size()) * 3 + 3);
    // Drained on every pass, so log lines do not pile up across reloads.
    story.session().log().takeNew();
  }
}
BENCHMARK(RevealALongPage)->Unit(benchmark::kMillisecond);

}  // namespace
