/*
 * Settles the language of a run from the choice given or, without one, from the line an earlier
 * run left on drive C:. The environment is consulted for "auto" alone. What is saved is the choice
 * as given, not the language it led to, so "auto" is resolved afresh by later runs.
 */
#include "flow/language_choice.hpp"

#include <cstdlib>
#include <fstream>

namespace zok {
namespace {

std::optional<std::string> environmentValue(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  // Copied, since a later change to the environment may overwrite the text getenv points to.
  return std::string(value);
}

// The saved choice, or empty when there is none (or it says nothing known).
std::string savedChoice(const DriveC& drive) {
  const auto path = drive.findForReading(kLanguageFile);
  if (!path) return "";
  std::ifstream in(*path);
  std::string choice;
  if (!std::getline(in, choice) || !isLanguageChoice(choice)) return "";
  return choice;
}

// A setting, not a record: a folder that cannot be written keeps the old one.
void saveChoice(const DriveC& drive, Host& host, const std::string& choice) {
  const auto path = drive.placeForWriting(kLanguageFile);
  if (!path) return;
  std::ofstream out(*path, std::ios::trunc);
  out << choice << '\n';
  // Closed before the test: buffered text may reach the file only here, and a write error then
  // shows in the stream.
  out.close();
  if (out) host.filesChanged();
}

}  // namespace

bool isLanguageChoice(std::string_view name) {
  return languageNamed(name).has_value() || name == "auto";
}

Language languageOfChoice(std::string_view choice,
                          const std::function<std::optional<std::string>(const char*)>& getValue) {
  if (const std::optional<Language> named = languageNamed(choice)) return *named;
  if (choice != "auto") return Language::German;
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::optional<std::string> value = getValue(name);
    // A variable set to nothing is passed over, so an empty LANGUAGE leaves the decision to the
    // next name.
    if (value && !value->empty()) return languageOfLocale(*value);
  }
  return Language::German;
}

Language languageChosen(const std::string& given, const DriveC& drive) {
  return languageOfChoice(given.empty() ? savedChoice(drive) : given, environmentValue);
}

void keepLanguageChoice(const std::string& given, const DriveC& drive, Host& host) {
  if (!given.empty() && given != savedChoice(drive)) saveChoice(drive, host, given);
}

Language chooseLanguage(const std::string& given, const DriveC& drive, Host& host) {
  const Language language = languageChosen(given, drive);
  keepLanguageChoice(given, drive, host);
  return language;
}

}  // namespace zok
