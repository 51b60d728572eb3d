// Which keys each screen tells the host it reads, through a whole match of
// the built-in player in German and in English: the melody question, the
// instruction prompts, the name, the level, Escape at the table while the
// human moves, the round ends, the new game question and the high-score
// table, each withdrawn before the next is offered.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/run.hpp"
#include "frontend/end_dialogs.hpp"
#include "platform/cp437.hpp"
#include "tests/frontend/frontend_test_support.hpp"
#include "tests/support/test_host.hpp"

namespace zok {
namespace {

using test::TempDir;

// An offer as the test names it ("choice j n", "any", "text enter",
// "none"), with the host's time and whether the high-score table's prompt
// was on screen then.
struct Offer {
  double atSeconds;
  std::string words;
  bool highScorePrompt;
};

std::string wordsOf(const OfferedAnswers& answers) {
  static const char* const kKinds[] = {"none", "choice", "text", "any"};
  std::string words = kKinds[static_cast<int>(answers.kind)];
  for (const std::string& key : answers.keys) {
    words += " " + (key == "\x1b" ? std::string("esc") : key == "\r" ? std::string("enter") : key);
  }
  return words;
}

class OfferRecordingHost : public VirtualHost {
 public:
  using VirtualHost::VirtualHost;
  void offerAnswers(const OfferedAnswers& answers) override {
    EXPECT_EQ(answers.language, language) << wordsOf(answers);
    const std::string_view prompt = tr(language, "Drücke eine Taste !   [ ESC = ENDE ]"_cp);
    offers.push_back(
        {now(), wordsOf(answers),
         test::textAt(framebuffer(), 29, 22, static_cast<int>(prompt.size())) == prompt});
  }
  Language language = Language::German;
  std::vector<Offer> offers;
};

// One decided match of the built-in player, new game declined.
std::vector<Offer> offersOfOneMatch(Language language) {
  VirtualHostOptions hostOptions;
  hostOptions.startTimeOfDay = 9 * 3600.0 + 31 * 60;
  OfferRecordingHost host(hostOptions);
  host.language = language;
  TempDir user;
  Options options;
  options.headless = true;
  options.autoplayMatches = 1;
  options.language = std::string(languageName(language));
  EXPECT_EQ(runOnHost(host, options, DriveC(ZOK_DATA_DIR, user.path())), 0);
  return host.offers;
}

// The screens in the order offered: every offer withdrawn ("none") before
// the next; the human's turns at the table ("choice esc" withdrawn with the
// table on screen) one entry "table" for each stretch of turns between other
// screens, the high-score table ("choice esc" withdrawn at its prompt) "high
// scores".
std::vector<std::string> screensOffered(const std::vector<Offer>& offers) {
  std::vector<std::string> screens;
  for (std::size_t i = 0; i < offers.size(); ++i) {
    const std::string& words = offers[i].words;
    if (i % 2 == 1) {
      EXPECT_EQ(words, "none") << "offer " << i << " at " << offers[i].atSeconds << " s";
      continue;
    }
    EXPECT_NE(words, "none") << "offer " << i << " at " << offers[i].atSeconds << " s";
    const bool esc = words == "choice esc";
    const bool tableTurn = esc && i + 1 < offers.size() && !offers[i + 1].highScorePrompt;
    if (tableTurn && !screens.empty() && screens.back() == "table") continue;
    screens.push_back(tableTurn ? "table" : esc ? "high scores" : words);
  }
  EXPECT_EQ(offers.size() % 2, 0u) << "the last offer was never withdrawn";
  return screens;
}

struct LanguageCase {
  const char* name;
  Language language;
  std::vector<std::string> startUp;  // the screens up to the first deal
  std::string newGame;
};

class ScreenOffers : public testing::TestWithParam<LanguageCase> {};

TEST_P(ScreenOffers, EachScreenOffersTheKeysItsQuestionNames) {
  const LanguageCase& c = GetParam();
  const std::vector<std::string> screens = screensOffered(offersOfOneMatch(c.language));
  ASSERT_GT(screens.size(), c.startUp.size() + 3);
  const std::vector<std::string> startUp(screens.begin(), screens.begin() + std::ssize(c.startUp));
  EXPECT_EQ(startUp, c.startUp);
  // The match: the human's turns, each stretch of them ended by a round's end
  // and its key (the player wins this match, so no better player is asked
  // for); then the high-score table.
  const std::vector<std::string> match(screens.begin() + std::ssize(c.startUp), screens.end() - 2);
  ASSERT_GE(match.size(), 2u);
  for (std::size_t i = 0; i < match.size(); ++i) {
    EXPECT_EQ(match[i], i % 2 == 0 ? "table" : "any") << "screen " << i << " of the match";
  }
  EXPECT_EQ(match.size() % 2, 0u);
  EXPECT_EQ(screens.end()[-2], "high scores");
  EXPECT_EQ(screens.back(), c.newGame);
}

// The better player's screen, after a lost match, waits for any key.
TEST(ScreenOffer, TheBetterPlayersScreenOffersAnyKeyUntilOneIsPressed) {
  OfferRecordingHost host(test::TestRig::testHostOptions());
  TempDir drive;
  Platform platform(host, DriveC::directory(drive.path()));
  platform.mouse.mouseInit();
  Game g(platform);
  test::fillFrontendPictures(g);
  host.schedule(1.0, [](VirtualHost& h) { h.pressKey("x"); });
  betterPlayerScreen(g);
  ASSERT_EQ(host.offers.size(), 2u);
  EXPECT_EQ(host.offers[0].words, "any");
  EXPECT_LT(host.offers[0].atSeconds, 0.1);
  EXPECT_EQ(host.offers[1].words, "none");
  EXPECT_NEAR(host.offers[1].atSeconds, 1.0, 0.01) << "withdrawn with the key";
}

INSTANTIATE_TEST_SUITE_P(
    , ScreenOffers,
    testing::Values(LanguageCase{"German",
                                 Language::German,
                                 {"choice j n", "any", "any", "any", "text enter", "choice A P"},
                                 "choice J N"},
                    LanguageCase{"English",
                                 Language::English,
                                 {"choice y n", "any", "any", "any", "text enter", "choice B P"},
                                 "choice Y N"}),
    [](const testing::TestParamInfo<LanguageCase>& info) { return info.param.name; });

}  // namespace
}  // namespace zok
