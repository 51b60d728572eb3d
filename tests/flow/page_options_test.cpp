// The choices of a web page's address.
#include <gtest/gtest.h>

#include "flow/page_options.hpp"

namespace zok {
namespace {

TEST(PageOptions, TheAddressCarriesTheChoicesOfTheCommandLine) {
  // %3A is an encoded colon, so the clock must be decoded before it is read: 09:30:00 gives 34200
  // seconds.
  const PageOptionsResult r =
      parsePageOptions("?clock=09%3A30%3A00&date=02-03-2001&virtual=1&record=1");
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.page.virtualTime);
  EXPECT_TRUE(r.page.record);
  EXPECT_TRUE(r.page.options.clockGiven);
  EXPECT_EQ(r.page.options.clockSeconds, 9 * 3600 + 30 * 60);
  EXPECT_EQ(r.page.options.date, "02-03-2001");
  EXPECT_FALSE(r.page.options.quickStart);
  // The leading question mark is optional, and quick without a value counts as switched on.
  for (const char* quick : {"quick=1", "?quick", "clock=09:30:00&quick=1"}) {
    EXPECT_TRUE(parsePageOptions(quick).page.options.quickStart) << quick;
  }
  EXPECT_FALSE(parsePageOptions("quick=0").page.options.quickStart);
}

TEST(PageOptions, TheAddressNamesTheLanguage) {
  EXPECT_EQ(parsePageOptions("?lang=en&virtual=1").page.options.language, "en");
  EXPECT_EQ(parsePageOptions("?clock=09:30:00&lang=auto").page.options.language, "auto");
  // A missing lang leaves the language empty, which stays distinct from an explicit auto.
  EXPECT_EQ(parsePageOptions("?virtual=1").page.options.language, "");
  EXPECT_NE(parsePageOptions("?lang=fr").error, "");
  EXPECT_NE(parsePageOptions("?lang=--headless").error, "");
}

TEST(PageOptions, AnEmptyAddressGivesTheDefaults) {
  // Empty pieces between ampersands and names the page doesn't know are skipped without an error.
  for (const char* query : {"", "?", "?&&", "?utm_source=mail&fbclid=x"}) {
    const PageOptionsResult r = parsePageOptions(query);
    EXPECT_EQ(r.error, "") << query;
    EXPECT_FALSE(r.page.virtualTime) << query;
    EXPECT_FALSE(r.page.record) << query;
    EXPECT_FALSE(r.page.options.clockGiven) << query;
    EXPECT_EQ(r.page.options.date, "01-01-2000") << query;
  }
}

TEST(PageOptions, AValueNeverBecomesAnotherOption) {
  // A value that looks like an option must be refused, not passed on as one. %26 is an encoded
  // ampersand: it belongs to the clock's value and makes that invalid. Decoding before splitting
  // would instead leave a valid clock and a separate, ignored name.
  const char* bad[] = {
      "clock=--headless", "date=--script",   "date",           "virtual=yes",
      "record=2",         "date=13-01-2000", "clock=25:00:00", "clock=12:00:00%26drive",
      "quick=--headless"};
  for (const char* query : bad) {
    const PageOptionsResult r = parsePageOptions(query);
    EXPECT_NE(r.error, "") << query;
    EXPECT_FALSE(r.page.options.headless) << query;
    EXPECT_TRUE(r.page.options.scriptFile.empty()) << query;
  }
}

TEST(PageOptions, OptionsOfTheCommandLineAloneAreNotTakenFromAnAddress) {
  // Names that only the command line takes are ignored like other unknown names, so the error
  // stays empty and the fields keep their defaults.
  const PageOptionsResult r =
      parsePageOptions("headless=1&drive-c=/etc&script=/x&shot-dir=/&level=A&deal-variant=C");
  EXPECT_EQ(r.error, "");
  EXPECT_FALSE(r.page.options.headless);
  EXPECT_TRUE(r.page.options.driveC.empty());
  EXPECT_TRUE(r.page.options.scriptFile.empty());
}

}  // namespace
}  // namespace zok
