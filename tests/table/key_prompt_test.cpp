// The keys a question names, read from its text in each language.
#include "table/key_prompt.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp437.hpp"

namespace zok {
namespace {

// The question is the German text in every case; it serves as the key that tr looks up for the
// given language.
struct NamedCase {
  std::string_view question;
  Language language;
  std::vector<std::string> keys;
};

TEST(KeysNamedIn, EachQuestionNamesItsKeysInItsLanguageInOrder) {
  const NamedCase cases[] = {
      {"Mit Melodie  j / n", Language::German, {"j", "n"}},
      {"Mit Melodie  j / n", Language::English, {"y", "n"}},
      {"Welcher LEVEL (Anfänger oder Profi)  [ A / P ]"_cp, Language::German, {"A", "P"}},
      {"Welcher LEVEL (Anfänger oder Profi)  [ A / P ]"_cp, Language::English, {"B", "P"}},
      {"Neues Spiel [ J / N ]", Language::German, {"J", "N"}},
      {"Neues Spiel [ J / N ]", Language::English, {"Y", "N"}},
  };
  for (const NamedCase& c : cases) {
    // Keys are read from the translated text, so Anfänger's A becomes B in English, while P stays.
    // Upper or lower case is kept as the text has it.
    const std::string_view question = tr(c.language, c.question);
    EXPECT_EQ(keysNamedIn(question), c.keys) << question;
  }
}

TEST(KeysNamedIn, TextsWithoutASlashOrWithSeveralNameEveryKeyOnce) {
  // Named apart: clang 14 crashes on this literal inside the table.
  constexpr std::string_view kPrompt = "Drücke eine Taste !"_cp;
  // Only a character next to a slash counts as a key, with blanks skipped. In "a / b / c" the b
  // stands beside both slashes but is listed once.
  const std::pair<std::string_view, std::vector<std::string>> cases[] = {
      {kPrompt, {}},
      {"", {}},
      {"/", {}},
      {"a/b", {"a", "b"}},
      {"[ a / b / c ]", {"a", "b", "c"}},
      {"  x /   ", {"x"}},
  };
  for (const auto& [text, keys] : cases) EXPECT_EQ(keysNamedIn(text), keys) << text;
}

}  // namespace
}  // namespace zok
