#pragma once
// The choices a web page's address may carry, as the command line gives them
// to the binary: "zok.html?clock=09:30:00". Known keys are clock, date, lang,
// quick (1: the quick start at the name entry, as --quick), speak (the
// browser's speech from the start) and virtual (the test mode: virtual time,
// moved on by the page); anything else in the address is left alone.
// record=1 records the session for the page's "save recording" button.
#include <string>
#include <string_view>

#include "flow/options.hpp"

namespace zok {

struct PageOptions {
  Options options;
  bool virtualTime = false;
  // The session is recorded, and the page offers it for download.
  bool record = false;
};

struct PageOptionsResult {
  PageOptions page;
  std::string error;  // empty when the address was understood
};

// query: the address's search part, with or without its "?".
PageOptionsResult parsePageOptions(std::string_view query);

}  // namespace zok
