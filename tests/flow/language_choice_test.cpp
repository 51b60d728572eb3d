// Which language a run speaks: --lang, the saved choice, the environment
// for "auto", German otherwise; a choice given is kept for the next run.
#include "flow/language_choice.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "flow/options.hpp"
#include "tests/support/case_names.hpp"
#include "tests/support/test_host.hpp"

namespace zok {
namespace {

// A variable missing from the map is unset, which is not the same as one present with an empty
// value. The name becomes part of the test's name.
struct EnvironmentCase {
  const char* name;
  std::map<std::string, std::string> variables;
  Language expected;
};

// English needs the whole code "en", followed by nothing or by a separator such as the underscore:
// "en_GB.UTF-8" counts, "eng" does not. LANGUAGE goes before LC_ALL, and both LC_ALL and
// LC_MESSAGES go before LANG. Of a list such as "en:de" the first entry decides.
const EnvironmentCase kEnvironmentCases[] = {
    {"NothingSet", {}, Language::German},
    {"LangEnglish", {{"LANG", "en_GB.UTF-8"}}, Language::English},
    {"LangGerman", {{"LANG", "de_AT.UTF-8"}}, Language::German},
    {"LangPlainEn", {{"LANG", "en"}}, Language::English},
    {"LangC", {{"LANG", "C.UTF-8"}}, Language::German},
    {"NotEnButStartingWithIt", {{"LANG", "eng"}}, Language::German},
    {"LcAllBeforeLang", {{"LC_ALL", "de_DE.UTF-8"}, {"LANG", "en_US.UTF-8"}}, Language::German},
    {"LcMessagesBeforeLang", {{"LC_MESSAGES", "en_US"}, {"LANG", "de_DE"}}, Language::English},
    {"LanguageListFirst", {{"LANGUAGE", "en:de"}, {"LC_ALL", "de_DE.UTF-8"}}, Language::English},
    {"EmptyValuesAreNotSet", {{"LANGUAGE", ""}, {"LANG", "en_US.UTF-8"}}, Language::English},
};

class LanguageFromEnvironment : public testing::TestWithParam<EnvironmentCase> {};

TEST_P(LanguageFromEnvironment, AutoTakesTheFirstVariableThatIsSet) {
  const EnvironmentCase& c = GetParam();
  // The map stands in for the real environment, so the variables of the machine running the tests
  // have no influence.
  const auto lookup = [&](const char* name) -> std::optional<std::string> {
    const auto found = c.variables.find(name);
    if (found == c.variables.end()) return std::nullopt;
    return found->second;
  };
  EXPECT_EQ(languageOfChoice("auto", lookup), c.expected);
  // A language named is that language, whatever the environment says.
  EXPECT_EQ(languageOfChoice("de", lookup), Language::German);
  EXPECT_EQ(languageOfChoice("en", lookup), Language::English);
}

INSTANTIATE_TEST_SUITE_P(Cases, LanguageFromEnvironment, testing::ValuesIn(kEnvironmentCases),
                         test::ByCaseName());

// A missing file gives "(none)" and an empty one gives "", so a test can tell that nothing was
// written.
std::string savedFile(const test::TestRig& rig) {
  const auto path = rig.platform.files.findForReading(kLanguageFile);
  if (!path) return "(none)";
  std::ifstream in(*path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LanguageChoice, WithoutAChoiceTheRunIsGermanAndSavesNothing) {
  test::TestRig rig;
  EXPECT_EQ(chooseLanguage("", rig.platform.files, rig.host), Language::German);
  EXPECT_EQ(savedFile(rig), "(none)");
}

// The calls share one drive and depend on their order: each empty choice reads what the call
// before it saved.
TEST(LanguageChoice, AChoiceGivenIsKeptForTheRunsThatNameNone) {
  test::TestRig rig;
  EXPECT_EQ(chooseLanguage("en", rig.platform.files, rig.host), Language::English);
  EXPECT_EQ(savedFile(rig), "en\n");
  EXPECT_EQ(chooseLanguage("", rig.platform.files, rig.host), Language::English);
  EXPECT_EQ(chooseLanguage("de", rig.platform.files, rig.host), Language::German);
  // The new choice replaces the old one and is not added to it. This check carries the weight,
  // because German in the next line would also come from a run with no file at all.
  EXPECT_EQ(savedFile(rig), "de\n");
  EXPECT_EQ(chooseLanguage("", rig.platform.files, rig.host), Language::German);
}

TEST(LanguageChoice, ASavedFileThatSaysNothingKnownCountsAsNone) {
  test::TestRig rig;
  const auto path = rig.platform.files.placeForWriting(kLanguageFile);
  // The path is optional and is dereferenced below, so the test stops here if there is no place to
  // write.
  ASSERT_TRUE(path);
  // Known words count only as the whole content: "en de" begins with a known name and is still no
  // choice.
  for (const char* content : {"fr\n", "", "en de\n", "\xff\xfe"}) {
    // The stream is a temporary that empties the file on opening and closes it at the end of the
    // statement, so the content is on the disk before the next line reads it.
    std::ofstream(*path) << content;
    EXPECT_EQ(chooseLanguage("", rig.platform.files, rig.host), Language::German) << content;
  }
}

TEST(LanguageChoice, TheCommandLineTakesOnlyTheKnownNames) {
  for (const char* name : {"en", "de", "auto"}) {
    const OptionsResult r = parseOptions({"--lang", name});
    EXPECT_EQ(r.error, "") << name;
    EXPECT_EQ(r.options.language, name);
  }
  // The option without a value, an unknown language and a known one in capitals must each give an
  // error text.
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--lang"}, std::vector<std::string>{"--lang", "fr"},
        std::vector<std::string>{"--lang", "EN"}}) {
    EXPECT_NE(parseOptions(bad).error, "") << bad.back();
  }
  // Without the option the language stays empty, which chooseLanguage takes as no choice given and
  // answers from the saved file.
  EXPECT_EQ(parseOptions({}).options.language, "");
}

}  // namespace
}  // namespace zok
