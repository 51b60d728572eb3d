// The hosts' queue of typed keys: every key comes out as it went in, in order.
#include "platform/key_queue.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace zok {
namespace {

TEST(KeyQueue, EveryKeyComesOutAsItWentInInOrder) {
  // All 512 keys there can be: each single byte, and each byte after a zero byte. The lone zero
  // byte is among them and must not be taken for the start of a pair.
  std::vector<std::string> keys;
  for (int b = 0; b < 256; ++b) {
    keys.emplace_back(1, static_cast<char>(b));
    keys.push_back(std::string{'\0', static_cast<char>(b)});
  }
  KeyQueue queue;
  for (const std::string& key : keys) queue.push_back(key);
  // Counts keys, not the 768 bytes they hold.
  ASSERT_EQ(queue.size(), keys.size());
  EXPECT_EQ(queue.back(), keys.back());
  EXPECT_EQ(std::vector<std::string>(queue.begin(), queue.end()), keys);
  for (const std::string& key : keys) {
    ASSERT_FALSE(queue.empty());
    EXPECT_EQ(queue.front(), key);
    queue.pop_front();
  }
  EXPECT_TRUE(queue.empty());
}

TEST(KeyQueue, WhatIsNoKeyIsRefused) {
  KeyQueue queue;
  // Nothing at all, a pair that does not start with a zero byte, and three bytes.
  for (const std::string& bad : {std::string(), std::string("ab"), std::string("\x01\x47", 2),
                                 std::string("\0\x47\x48", 3)}) {
    EXPECT_THROW(queue.push_back(bad), std::invalid_argument) << bad.size() << " bytes";
  }
  // A refused key leaves no part of itself behind.
  EXPECT_TRUE(queue.empty());
}

}  // namespace
}  // namespace zok
