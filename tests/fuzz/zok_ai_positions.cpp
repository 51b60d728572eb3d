// zok-ai's position reader: each line of the input is a position given to
// the opponent's rules; every answer, a decision or what is wrong with the
// line, must be one valid JSON object.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "tools/zok_ai/positions.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static zok::PositionAnswerer answerer;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    bool bad = false;
    const std::string answer = answerer.answer(text.substr(0, end), bad);
    const nlohmann::json parsed = nlohmann::json::parse(answer, nullptr, false);
    if (!parsed.is_object() || parsed.contains("error") != bad) {
      std::fprintf(stderr, "not a JSON answer: %s\n", answer.c_str());
      __builtin_trap();
    }
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return 0;
}
