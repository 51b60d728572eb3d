/*
 * Turns the query of a page address into options. Pairs are cut off and decoded one at a time;
 * "virtual" and "record" set page switches directly, while the other known keys become
 * command-line words. parseOptions checks those at the end, so both ways in share its rules and
 * messages. Unknown keys are dropped.
 */
#include "flow/page_options.hpp"

#include <algorithm>
#include <array>
#include <vector>

namespace zok {
namespace {

// The -1 lets decoded() tell a real escape from a stray '%'.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A part of an address with its %XX escapes and '+' for blanks decoded.
std::string decoded(std::string_view part) {
  std::string out;
  for (std::size_t i = 0; i < part.size(); ++i) {
    if (part[i] == '+') {
      // "%3A" gives 3 * 16 + 10 = 58, a colon. A '%' without two hex digits after it stays as it
      // is, so "50%" is kept whole.
      out += ' ';
    } else if (part[i] == '%' && i + 2 < part.size() && hexDigit(part[i + 1]) >= 0 &&
               hexDigit(part[i + 2]) >= 0) {
      out += static_cast<char>(hexDigit(part[i + 1]) * 16 + hexDigit(part[i + 2]));
      i += 2;
    } else {
      out += part[i];
    }
  }
  return out;
}

// The address keys that stand for command-line options taking a value.
constexpr std::array<std::string_view, 3> kValueKeys = {"clock", "date", "lang"};

bool isValueKey(const std::string& key) {
  return std::any_of(kValueKeys.begin(), kValueKeys.end(),
                     [&key](std::string_view k) { return key == k; });
}

}  // namespace

PageOptionsResult parsePageOptions(std::string_view query) {
  PageOptionsResult result;
  if (!query.empty() && query.front() == '?') query.remove_prefix(1);
  // Each value stays the value of its own option, whatever it says.
  std::vector<std::string> arguments;
  while (!query.empty()) {
    // Without another '&' find gives npos, which min turns into the length of the rest.
    const std::size_t end = std::min(query.find('&'), query.size());
    const std::string_view pair = query.substr(0, end);
    query.remove_prefix(std::min(end + 1, query.size()));
    const std::size_t equals = std::min(pair.find('='), pair.size());
    // Cut before decoding, so that an escaped '&' or '=' stays part of its value.
    const std::string key = decoded(pair.substr(0, equals));
    const std::string value = equals < pair.size() ? decoded(pair.substr(equals + 1)) : "";
    if (key == "virtual" || key == "record") {
      if (!value.empty() && value != "1" && value != "0") {
        result.error = key + " needs 1 or 0";
        return result;
      }
      (key == "virtual" ? result.page.virtualTime : result.page.record) = value != "0";
    } else if (key == "quick") {
      if (!value.empty() && value != "1" && value != "0") {
        result.error = "quick needs 1 or 0";
        return result;
      }
      if (value != "0") arguments.emplace_back("--quick");
    } else if (key == "speak") {
      if (value != "0") arguments.emplace_back("--speak");
    } else if (isValueKey(key)) {
      arguments.push_back("--" + key);
      // Passed on even when empty, so that "lang=" gets the message for an empty value.
      arguments.push_back(value);
    }
  }
  OptionsResult parsed = parseOptions(arguments);
  result.page.options = std::move(parsed.options);
  result.error = std::move(parsed.error);
  return result;
}

}  // namespace zok
