// zok --help lists every option the command line understands, and nothing
// else: the options the parser tests for in its source against those the
// usage text lists, so that an option added later is checked as well.
#include "flow/options.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace zok {
namespace {

// Collects capture group 1 of each match, so the pattern must contain a group. The set drops
// repeats and sorts the names, which lets two texts that mention the options in different orders
// be compared with one equality.
std::set<std::string> matches(const std::string& text, const std::regex& pattern) {
  std::set<std::string> found;
  // A default-constructed iterator marks the end of the matches. The iterators refer to the text
  // and the pattern without copying them, so both must outlive the loop.
  for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) {
    found.insert((*it)[1]);
  }
  return found;
}

// Reads the parser's source from the source tree while the test runs. If the file can't be opened
// the text is empty and so is the set, which the caller has to rule out.
std::set<std::string> optionsTheParserKnows() {
  std::ifstream in(std::string(ZOK_SOURCE_DIR) + "/flow/options.cpp");
  const std::string source((std::istreambuf_iterator<char>(in)), {});
  // Finds an option only where the source compares against it as == "--name". The raw string needs
  // its own delimiter because the pattern itself contains a parenthesis followed by a quote.
  return matches(source, std::regex(R"re(== "(--[a-z][a-z0-9-]*)")re"));
}

std::set<std::string> optionsTheUsageLists() {
  // Takes only a name that opens an indented line, so an option mentioned within a description
  // doesn't count as listed.
  return matches(usageText(), std::regex(R"re((?:^|\n) +(--[a-z][a-z0-9-]*))re"));
}

TEST(Options, TheUsageListsEveryOptionTheParserKnows) {
  const std::set<std::string> parsed = optionsTheParserKnows(), listed = optionsTheUsageLists();
  // Without this, a source that couldn't be read and an empty usage text would compare as equal.
  ASSERT_FALSE(parsed.empty()) << "no option found in flow/options.cpp";
  EXPECT_EQ(parsed, listed);
  EXPECT_TRUE(listed.contains("--help"));
}

TEST(Options, EveryListedOptionIsUnderstood) {
  for (const std::string& option : optionsTheUsageLists()) {
    // With or without a value: whatever it needs, it is not unknown.
    for (const std::vector<std::string>& line :
         {std::vector<std::string>{option}, std::vector<std::string>{option, "1"}}) {
      const OptionsResult result = parseOptions(line);
      // Other errors are allowed here, such as a missing or unsuitable value; only the message for
      // an unknown option fails the test.
      EXPECT_EQ(result.error.find("unknown option '" + option + "'"), std::string::npos)
          << option << ": " << result.error;
    }
  }
  // Shows that the parser still words its refusal this way. If the wording changed, the search in
  // the loop above would find nothing and pass for every option.
  EXPECT_NE(parseOptions({"--no-such-option"}).error.find("unknown option"), std::string::npos);
}

TEST(Options, ADateIsADayOfTheCalendar) {
  struct Case {
    const char* date;
    bool valid;
  };
  // The years run from 1980 to 9999. 2000 and 2400 are leap years because 400 divides them, while
  // 2100 is not. 4294967297 is 2^32 + 1 and would pass as month 1 if it wrapped to 32 bits.
  const Case cases[] = {
      {"01-01-2000", true},   {"01-01-1980", true},          {"12-31-9999", true},
      {"02-29-2000", true},   {"02-29-2024", true},          {"02-29-2400", true},
      {"02-28-2023", true},   {"04-30-2000", true},          {"01-31-2000", true},
      {"02-29-2023", false},  {"02-29-2100", false},         {"02-30-2000", false},
      {"02-31-2000", false},  {"04-31-2000", false},         {"06-31-2000", false},
      {"09-31-2000", false},  {"11-31-2000", false},         {"01-32-2000", false},
      {"13-01-2000", false},  {"00-10-2000", false},         {"01-00-2000", false},
      {"12-31-1979", false},  {"1-01-2000", false},          {" 1-01-2000", false},
      {"+1-01-2000", false},  {"01-01-20000", false},        {"01/01/2000", false},
      {"01-01-2000-", false}, {"4294967297-01-2000", false},
  };
  for (const Case& c : cases) {
    const OptionsResult r = parseOptions({"--headless", "--date", c.date});
    EXPECT_EQ(r.error.empty(), c.valid) << c.date << ": " << r.error;
    if (c.valid) {
      EXPECT_EQ(r.options.date, c.date);
    }
  }
}

TEST(Options, AClockIsATimeOfDay) {
  struct Case {
    const char* clock;
    double seconds;  // -1: refused
  };
  // The hour may have one digit but not three: 9:05:03 is 9 * 3600 + 5 * 60 + 3 = 32703. The two
  // huge hours are 2^32 + 12 and 2^64 + 12, which would both wrap to a valid 12.
  const Case cases[] = {
      {"00:00:00", 0},
      {"23:59:59", 86399},
      {"12:00:00", 43200},
      {"9:05:03", 32703},
      {"24:00:00", -1},
      {"12:60:00", -1},
      {"12:00:60", -1},
      {"-1:00:00", -1},
      {"+1:00:00", -1},
      {" 1:00:00", -1},
      {"12:00", -1},
      {"12:00:00:00", -1},
      {"012:00:00", -1},
      {"12:00:00 ", -1},
      {"4294967308:00:00", -1},
      {"12::00", -1},
      {"18446744073709551628:00:00", -1},
  };
  for (const Case& c : cases) {
    const OptionsResult r = parseOptions({"--headless", "--clock", c.clock});
    // Midnight is a valid 0 seconds, so refusal is marked by a negative number and the test is for
    // at least zero.
    EXPECT_EQ(r.error.empty(), c.seconds >= 0) << c.clock << ": " << r.error;
    if (c.seconds >= 0) {
      EXPECT_EQ(r.options.clockSeconds, c.seconds) << c.clock;
      EXPECT_TRUE(r.options.clockGiven) << c.clock;
    }
  }
}

TEST(Options, NumbersAreWholeAndInTheirRange) {
  struct Case {
    const char* option;
    const char* value;
    int taken;  // 0: refused
  };
  // Both options start at 1, which leaves 0 free to mark a refusal. 4294967297 would wrap to 1 in
  // 32 bits, and the longest value doesn't fit in 64 bits either.
  const Case cases[] = {
      {"--scale", "1", 1},          {"--scale", "16", 16},
      {"--scale", "0", 0},          {"--scale", "17", 0},
      {"--scale", "-1", 0},         {"--scale", "+2", 0},
      {"--scale", "2x", 0},         {"--scale", "4294967297", 0},
      {"--autoplay", "1", 1},       {"--autoplay", "1000000", 1000000},
      {"--autoplay", "1000001", 0}, {"--autoplay", "4294967297", 0},
      {"--autoplay", "0", 0},       {"--autoplay", "1e3", 0},
      {"--autoplay", "-5", 0},      {"--autoplay", "99999999999999999999999", 0},
  };
  for (const Case& c : cases) {
    const OptionsResult r = parseOptions({"--headless", c.option, c.value});
    EXPECT_EQ(r.error.empty(), c.taken > 0) << c.option << " " << c.value << ": " << r.error;
    if (c.taken == 0) continue;
    // The two options store into different fields, so the case's option name picks the one to
    // compare.
    EXPECT_EQ(std::string(c.option) == "--scale" ? r.options.scale : r.options.autoplayMatches,
              c.taken)
        << c.option << " " << c.value;
  }
}

}  // namespace
}  // namespace zok
