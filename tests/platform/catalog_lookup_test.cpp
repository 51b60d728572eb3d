// Looking a German text up in the catalog: German is the text itself,
// English its translation; a text the catalog lacks stays as it is.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/catalog.hpp"
#include "platform/cp437.hpp"
#include "platform/screen.hpp"
#include "tests/support/report_guard.hpp"
#include "tests/support/test_host.hpp"

namespace zok {
namespace {

TEST(CatalogLookup, GermanIsTheTextAndEnglishItsTranslation) {
  EXPECT_EQ(tr(Language::German, "Es steht"), "Es steht");
  EXPECT_EQ(tr(Language::English, "Es steht"), "Score is");
  EXPECT_EQ(tr(Language::English, "Drücke eine Taste !"_cp), "Press any key !");
  EXPECT_EQ(tr(Language::English, "no such text"), "no such text");
  // The key is the code page's German text, not its UTF-8.
  EXPECT_EQ(tr(Language::English, "Drücke eine Taste !"), "Drücke eine Taste !");
}

TEST(CatalogLookup, EveryGermanTextIsThereOnceAndIsFound) {
  std::set<std::string_view> seen;
  for (const CatalogEntry& entry : catalogEntries()) {
    EXPECT_TRUE(seen.insert(entry.german).second) << std::string(entry.german);
    EXPECT_EQ(catalogEntry(entry.german), &entry);
    // A spoken sentence has no room; a text on the screen has one.
    EXPECT_EQ(entry.room > 0, entry.roomKind != TextRoom::Spoken) << std::string(entry.german);
  }
  EXPECT_GT(seen.size(), 60u);
}

TEST(CatalogLookup, TheLanguageNamesAndTheLocales) {
  EXPECT_EQ(languageNamed("en"), Language::English);
  EXPECT_EQ(languageNamed("de"), Language::German);
  EXPECT_EQ(languageNamed("EN"), std::nullopt);
  EXPECT_EQ(languageNamed(""), std::nullopt);
  EXPECT_EQ(languageName(Language::English), "en");
  EXPECT_EQ(languageName(Language::German), "de");
  for (const char* english : {"en", "en_US.UTF-8", "en.UTF-8", "en@euro", "en:de"}) {
    EXPECT_EQ(languageOfLocale(english), Language::English) << english;
  }
  for (const char* other : {"", "e", "de_DE.UTF-8", "C", "POSIX", "eng", "fr_FR", "EN_us"}) {
    EXPECT_EQ(languageOfLocale(other), Language::German) << other;
  }
}

TEST(CatalogLookup, TheMouseServiceReportsInTheRunsLanguage) {
  test::TestRig rig;
  rig.platform.language = Language::English;
  struct Seen : TextWitness {
    std::string text;
    void printed(std::string_view t) override { text += t; }
    void bigLetters(std::string_view) override {}
  } seen;
  rig.platform.screen.witness = &seen;
  test::ExpectedReports reports;
  EXPECT_THROW(rig.platform.mouse.mousePoll(), ProgramExit);
  EXPECT_EQ(seen.text, "ERROR: machine program not loaded! Abort!");
  EXPECT_EQ(reports.lines(), std::vector<std::string>{"ERROR: machine program not loaded! Abort!"});
}

}  // namespace
}  // namespace zok
