#pragma once
// Keys typed and not yet read, in order. A key is one code-page-437
// character or "\0" and a scan code; each is kept in two bytes, so that a
// script that types a megabyte of text at once costs two megabytes here,
// not a string per key.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zok {

class KeyQueue {
 public:
  class const_iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = std::string;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string;

    const_iterator() = default;
    explicit const_iterator(const std::deque<std::uint16_t>::const_iterator& at) : at_(at) {}
    std::string operator*() const { return decode(*at_); }
    const_iterator& operator++() {
      ++at_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++at_;
      return before;
    }
    bool operator==(const const_iterator&) const = default;

   private:
    std::deque<std::uint16_t>::const_iterator at_;
  };

  // Throws std::invalid_argument for what is not a key.
  void push_back(std::string_view key) { codes_.push_back(encode(key)); }
  void pop_front() { codes_.pop_front(); }
  void push_front(std::string_view key) { codes_.push_front(encode(key)); }
  // Removes the first key for which wanted(key) holds and returns it, the
  // others staying in their order; "" when none does.
  template <typename Wanted>
  std::string takeFirst(Wanted wanted) {
    for (auto at = codes_.begin(); at != codes_.end(); ++at) {
      std::string key = decode(*at);
      if (!wanted(key)) continue;
      codes_.erase(at);
      return key;
    }
    return "";
  }
  std::string front() const { return decode(codes_.front()); }
  std::string back() const { return decode(codes_.back()); }
  bool empty() const { return codes_.empty(); }
  std::size_t size() const { return codes_.size(); }
  void clear() { codes_.clear(); }
  const_iterator begin() const { return const_iterator(codes_.begin()); }
  const_iterator end() const { return const_iterator(codes_.end()); }

 private:
  static constexpr std::uint16_t kScanCode = 0x100;

  static std::uint16_t encode(std::string_view key) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(key[i]); };
    if (key.size() == 1) return byte(0);
    if (key.size() == 2 && key[0] == '\0') return kScanCode | byte(1);
    throw std::invalid_argument("not a key: " + std::to_string(key.size()) + " bytes");
  }
  static std::string decode(std::uint16_t code) {
    if ((code & kScanCode) != 0) return std::string{'\0', static_cast<char>(code & 0xFF)};
    return std::string{static_cast<char>(code)};
  }

  std::deque<std::uint16_t> codes_;
};

}  // namespace zok
