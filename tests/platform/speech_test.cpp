/*
 * Tests spoken announcements from template to listener: sentences are filled from German or
 * English templates, the English is checked against the catalog, and Speech passes each line to a
 * follower and, while switched on, to a voice. A Recorder stands in for either listener and keeps
 * what it was told. The last test covers taking selected keys out of the keyboard queue. Followers
 * are registered by address, so the tests that set one take it away again before it goes out of
 * scope.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/catalog.hpp"
#include "platform/cp437.hpp"
#include "platform/host/virtual/speech_log.hpp"
#include "platform/speech.hpp"
#include "platform/speech_texts.hpp"
#include "tests/support/test_host.hpp"

namespace zok {
namespace {

using test::TestRig;

struct Announcement {
  SpeechKind kind;
  std::string text;
};

class Recorder : public SpeechOutput {
 public:
  void say(SpeechKind kind, const std::string& text) override { said.push_back({kind, text}); }
  std::vector<Announcement> said;
};

TEST(Sentence, FillsEachPlaceholderWithItsArgumentAndLeavesTheRestAsWritten) {
  struct Case {
    Said id;
    std::vector<std::string> arguments;
    std::string expected;
  };
  const Case cases[] = {
      {Said::CardName, {"7", "rot"}, "7 rot"},
      {Said::CursorCard, {"Stop blau", "2", "5"}, "Stop blau, 2 von 5."},
      {Said::FinalQuestion,
       {"3", "300", "0", "4"},
       "Endstand 3 zu 300. Gewonnene Spiele 0 zu 4. Neues Spiel? J für ja, N für nein."},
      // Missing arguments leave their placeholders; extra ones are not used.
      {Said::CursorCard, {"Stop blau"}, "Stop blau, {2} von {3}."},
      {Said::PressAnyKey, {"unused"}, "Drücke eine Taste!"},
      // An argument that looks like a placeholder stays as given.
      {Said::CardName, {"{2}", "rot"}, "{2} rot"},
  };
  for (const Case& c : cases) {
    // The views point into the strings of c.arguments, which outlive the call.
    const std::vector<std::string_view> views(c.arguments.begin(), c.arguments.end());
    EXPECT_EQ(sentence(Language::German, c.id, views), c.expected) << germanTemplate(c.id);
  }
}

// The placeholders "{n}" of a sentence, in order.
std::vector<std::string> placeholders(std::string_view text) {
  std::vector<std::string> found;
  // Resuming at at + 1 steps past the brace just found, otherwise the loop would find the same one
  // forever.
  for (std::size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at + 1)) {
    // The length includes both braces: in "{2} von {3}." the first pair sits at 0 and 2, giving 2
    // - 0 + 1 = 3 characters, "{2}".
    found.emplace_back(text.substr(at, text.find('}', at) - at + 1));
  }
  // Sorted because a translation may name its placeholders in another order; duplicates stay, so
  // their number must match too.
  std::sort(found.begin(), found.end());
  return found;
}

TEST(Sentence, EverySentenceHasItsEnglishInTheCatalogWithTheSamePlaceholders) {
  // Casting 0 up to ListSeparator covers the sentences only while that is the last enumerator and
  // the values have no gaps; one added after it would go unchecked.
  for (int i = 0; i <= static_cast<int>(Said::ListSeparator); ++i) {
    const Said id = static_cast<Said>(i);
    const std::string_view german = germanTemplate(id);
    SCOPED_TRACE(std::string(german));
    // The catalog is keyed by the German text in code page 437, so the UTF-8 template is converted
    // for the lookup and the English converted back.
    const CatalogEntry* entry = catalogEntry(toCp437(german));
    ASSERT_NE(entry, nullptr) << "no catalog entry";
    EXPECT_EQ(placeholders(fromCp437(entry->english)), placeholders(german));
    EXPECT_EQ(sentenceTemplate(Language::English, id), fromCp437(entry->english));
  }
}

TEST(Sentence, InEnglishTheCardsAndQuestionsAreEnglish) {
  EXPECT_EQ(sentence(Language::English, Said::CursorCard, {"Stop blue", "2", "5"}),
            "Stop blue, 2 of 5.");
  EXPECT_EQ(sentence(Language::English, Said::MelodyQuestion), "With music? Y for yes, N for no.");
  EXPECT_EQ(sentence(Language::English, Said::Green), "green");
  EXPECT_EQ(sentence(Language::German, Said::Green), "grün");
}

TEST(FromCp437, GivesBackTheUtf8OfEveryCharacterTheCodePageHas) {
  const std::string utf8 = "Drücke Ä Ö Ü ä ö ü ß é │ ═ plain";
  EXPECT_EQ(fromCp437(toCp437(utf8)), utf8);
  // A byte no character maps to is a question mark, not a broken sequence.
  EXPECT_EQ(fromCp437(std::string(1, '\xFF')), "?");
}

TEST(Speech, TheFollowerHearsEverythingAndTheVoiceOnlyWhileOn) {
  TestRig rig;
  // The voice belongs to Speech once opened; this pointer only looks into it and stays null until
  // the opener runs.
  Recorder follower, *voice = nullptr;
  int opened = 0;
  rig.host.setSpeechFollower(&follower);
  Speech& speech = rig.platform.speech;
  speech.setVoiceOpener([&] {
    ++opened;
    auto made = std::make_unique<Recorder>();
    voice = made.get();
    return made;
  });
  speech.say(SpeechKind::Move, "eins");
  EXPECT_EQ(opened, 0) << "the voice is opened only when speech goes on";
  speech.setOn(true);
  speech.say(SpeechKind::Move, "zwei");
  // Switching off must keep the voice object, since its record is read below and the opener may
  // not run again.
  speech.setOn(false);
  speech.say(SpeechKind::Move, "drei");
  speech.setOn(true);
  EXPECT_EQ(opened, 1) << "the voice is opened once";
  ASSERT_NE(voice, nullptr);
  ASSERT_EQ(voice->said.size(), 1u);
  EXPECT_EQ(voice->said[0].text, "zwei");
  ASSERT_EQ(follower.said.size(), 3u);
  EXPECT_EQ(follower.said[2].text, "drei");
  // The follower is declared after the rig and so destroyed first; the host must not keep its
  // address.
  rig.host.setSpeechFollower(nullptr);
}

TEST(Speech, WithoutAVoiceNothingIsHeardAndTheGamePlaysOn) {
  TestRig rig;
  Speech& speech = rig.platform.speech;
  // An opener that returns null means there is no voice: speech can be on and still not be heard.
  speech.setVoiceOpener([] { return std::unique_ptr<SpeechOutput>(); });
  speech.setOn(true);
  EXPECT_TRUE(speech.on());
  EXPECT_FALSE(speech.heard());
  speech.say(SpeechKind::Move, "nobody hears this");
}

TEST(Speech, TheToggleKeyIsTheHostsOwnAndSaysTheChange) {
  TestRig rig;
  std::ostringstream log;
  SpeechLog speechLog(log, rig.host);
  rig.host.setSpeechFollower(&speechLog);
  // Speech starts off, so the first press announces on and the second off. The "x" between them is
  // the one key left for the game.
  rig.host.pressKey(kSpeechToggleKey);
  rig.host.pressKey("x");
  rig.host.pressKey(kSpeechToggleKey);
  EXPECT_EQ(rig.platform.keyboard.readKey(), "x");
  EXPECT_EQ(rig.platform.keyboard.readKey(), "") << "the game never reads the toggle";
  EXPECT_EQ(log.str(), "0.000 " + sentence(Language::German, Said::SpeechOn) + "\n0.000 " +
                           sentence(Language::German, Said::SpeechOff) + "\n");
  rig.host.setSpeechFollower(nullptr);
}

TEST(Keyboard, TakeKeyAmongTakesTheFirstWantedKeyAndKeepsTheOthersInOrder) {
  TestRig rig;
  // The queue goes from a, CR, b, CR to a, b, CR after the first take; reading a and taking again
  // leaves b, which is not wanted and so yields an empty string.
  for (const char* key : {"a", "\r", "b", "\r"}) rig.host.pressKey(key);
  constexpr std::string_view kWanted[] = {"\r", "z"};
  EXPECT_EQ(rig.platform.keyboard.takeKeyAmong(kWanted), "\r");
  EXPECT_EQ(rig.platform.keyboard.readKey(), "a");
  EXPECT_EQ(rig.platform.keyboard.takeKeyAmong(kWanted), "\r");
  EXPECT_EQ(rig.platform.keyboard.takeKeyAmong(kWanted), "");
  EXPECT_EQ(rig.platform.keyboard.readKey(), "b");
}

}  // namespace
}  // namespace zok
