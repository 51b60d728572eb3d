#pragma once
// Which language the run speaks: the command line's (or the page address's)
// --lang, else the one saved by an earlier run, else German. "auto" takes
// the environment's locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG: the first
// that is set), English where it starts with "en". A --lang given is saved
// in the user's data folder (C:/ZOK/language.cfg; the page's storage in a
// browser) for the runs that give none.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/catalog.hpp"
#include "platform/files.hpp"
#include "platform/host/host.hpp"

namespace zok {

inline constexpr std::string_view kLanguageFile = "C:/ZOK/language.cfg";

// The names --lang takes.
bool isLanguageChoice(std::string_view name);

// Where a choice ("de", "en", "auto") leads; "auto" asks the environment
// through getValue (a variable's value, or nothing when it is not set).
Language languageOfChoice(std::string_view choice,
                          const std::function<std::optional<std::string>(const char*)>& getValue);

// The language the given choice (empty: the saved one) leads to.
Language languageChosen(const std::string& given, const DriveC& drive);

// A choice given (empty: none) is saved when it differs from the saved one.
void keepLanguageChoice(const std::string& given, const DriveC& drive, Host& host);

// The run's language from the given choice (empty: none) and the saved one;
// a choice given is saved when it differs from the saved one.
Language chooseLanguage(const std::string& given, const DriveC& drive, Host& host);

}  // namespace zok
