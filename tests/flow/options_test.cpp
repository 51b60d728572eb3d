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

std::set<std::string> matches(const std::string& text, const std::regex& pattern) {
  std::set<std::string> found;
  for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) {
    found.insert((*it)[1]);
  }
  return found;
}

std::set<std::string> optionsTheParserKnows() {
  std::ifstream in(std::string(ZOK_SOURCE_DIR) + "/flow/options.cpp");
  const std::string source((std::istreambuf_iterator<char>(in)), {});
  return matches(source, std::regex(R"re(== "(--[a-z][a-z0-9-]*)")re"));
}

std::set<std::string> optionsTheUsageLists() {
  return matches(usageText(), std::regex(R"re((?:^|\n) +(--[a-z][a-z0-9-]*))re"));
}

TEST(Options, TheUsageListsEveryOptionTheParserKnows) {
  const std::set<std::string> parsed = optionsTheParserKnows(), listed = optionsTheUsageLists();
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
      EXPECT_EQ(result.error.find("unknown option '" + option + "'"), std::string::npos)
          << option << ": " << result.error;
    }
  }
  EXPECT_NE(parseOptions({"--no-such-option"}).error.find("unknown option"), std::string::npos);
}

struct HeadlessCase {
  const char* name;
  std::vector<std::string> line;
  bool understood;
};

void PrintTo(const HeadlessCase& c, std::ostream* out) {
  *out << c.name;
}

class HeadlessInput : public testing::TestWithParam<HeadlessCase> {};

// A headless run has its input from a script or the built-in player; with
// neither the command line is refused with a word on what it needs.
TEST_P(HeadlessInput, IsAScriptOrTheBuiltInPlayer) {
  const OptionsResult result = parseOptions(GetParam().line);
  if (GetParam().understood) {
    EXPECT_EQ(result.error, "");
  } else {
    EXPECT_NE(result.error.find("--script"), std::string::npos) << result.error;
    EXPECT_NE(result.error.find("--autoplay"), std::string::npos) << result.error;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Options, HeadlessInput,
    testing::Values(HeadlessCase{"Alone", {"--headless"}, false},
                    HeadlessCase{"WithATrace", {"--headless", "--trace", "t.txt"}, false},
                    HeadlessCase{"WithAScript", {"--headless", "--script", "s.txt"}, true},
                    HeadlessCase{"WithThePlayer", {"--headless", "--autoplay"}, true},
                    HeadlessCase{"AskingForHelp", {"--headless", "--help"}, true},
                    HeadlessCase{"InTheWindow", {"--autoplay", "2"}, true}),
    [](const testing::TestParamInfo<HeadlessCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zok
