#pragma once
// Follows every hand of a trace card by card: after each line the four
// counts add up to 108 and agree with the cards followed so far, the pile is
// never empty, every card laid was in its player's hand and was legal on the
// pile (the colour asked for included, a pending penalty answered only with
// an answer card), every card drawn came from the stack, and every round end
// charged the loser's cards.
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/cards.hpp"

namespace zok::test {

class TraceChecker {
 public:
  // Checks one line; returns what is wrong with it, or "".
  std::string check(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.size() < 6) return "too short";
    std::vector<int> counts;
    for (std::size_t i = words.size() - 4; i < words.size(); ++i) counts.push_back(toInt(words[i]));
    words.resize(words.size() - 4);
    if (counts[0] + counts[1] + counts[2] + counts[3] != kDeckSize) return "counts do not add up";
    if (counts[3] < 1) return "an empty pile";
    std::string error = apply(words);
    if (!error.empty()) return error;
    if (counts != std::vector<int>{size(stack_), handSize(1), handSize(0), pileSize_}) {
      return "counts differ from the cards followed";
    }
    return "";
  }

  int matchesEnded() const { return matches_; }
  int escapes() const { return escapes_; }
  int roundsStarted() const { return rounds_; }
  int humanPlays() const { return humanPlays_; }
  int computerPlays() const { return computerPlays_; }

 private:
  using Key = std::pair<int, int>;  // value, colour
  using Cards = std::map<Key, int>;

  static int toInt(const std::string& w) { return std::stoi(w); }
  static std::optional<Key> parseCard(const std::string& w) {
    const auto slash = w.find('/');
    if (slash == std::string::npos) return std::nullopt;
    return Key{toInt(w.substr(0, slash)), toInt(w.substr(slash + 1))};
  }
  static int size(const Cards& cards) {
    int n = 0;
    for (const auto& [key, count] : cards) n += count;
    return n;
  }
  static bool take(Cards& cards, Key key) {
    auto found = cards.find(key);
    if (found == cards.end() || found->second == 0) return false;
    if (--found->second == 0) cards.erase(found);
    return true;
  }
  int handSize(int player) const { return size(hands_[player]); }
  static int playerIndex(const std::string& w) {
    return w == "human" ? 0 : w == "computer" ? 1 : -1;
  }

  bool legal(Key c) const {
    return c.second == top_.second || (requested_ != 0 && c.second == requested_) ||
           c.first == top_.first || c.first == CardValue::ColorChange ||
           (c.first == CardValue::PlusFour && top_.first != CardValue::ColorChange);
  }

  std::string apply(const std::vector<std::string>& w) {
    const std::string& event = w[1];
    if (event == "round-start") return roundStart(w);
    // A colour chosen for a black first card during the deal comes before
    // the round's first line, which shows the card with that colour.
    if (!inRound_ && event == "color") return "";
    if (!inRound_) return "an event outside a round";
    if (event == "play") return play(w);
    if (event == "draw") return draw(w);
    if (event == "color") {
      // The wild card on top carries the colour from now on, on the pile too.
      requested_ = toInt(w[3]);
      top_.second = requested_;
      pile_.back() = top_;
      return "";
    }
    if (event == "zok") return "";
    if (event == "refill") return refill(toInt(w[2]));
    if (event == "round-end") return roundEnd(w);
    if (event == "match-end") {
      ++matches_;
      escapes_ += static_cast<int>(w[2] == "escape");
      inRound_ = false;
      return "";
    }
    return "unknown event " + event;
  }

  std::string roundStart(const std::vector<std::string>& w) {
    ++rounds_;
    inRound_ = true;
    hands_[0].clear();
    hands_[1].clear();
    pile_.clear();
    stack_ = fullDeck();
    const auto first = parseCard(w[4]);
    if (!first) return "no first card";
    top_ = *first;
    requested_ = 0;
    // A chosen colour on a black first card: the card itself is black in the deck.
    Key dealt = top_;
    if (dealt.first == CardValue::ColorChange) dealt.second = CardColor::BlackWild;
    if (dealt.first == CardValue::PlusFour) dealt.second = CardColor::BlackPlusFour;
    if (!take(stack_, dealt)) return "the first card is not in the deck";
    pile_.push_back(top_);
    pileSize_ = 1;
    int player = -1;
    for (std::size_t i = 5; i < w.size(); ++i) {
      if (w[i] == "human:") {
        player = 0;
      } else if (w[i] == "computer:") {
        player = 1;
      } else if (auto c = parseCard(w[i]); c && player >= 0) {
        if (!take(stack_, *c)) return "a dealt card is not in the deck";
        ++hands_[player][*c];
      } else {
        return "a bad card in the deal";
      }
    }
    pendingOn_ = -1;
    pending_ = 0;
    if (top_.first == CardValue::PlusTwo || top_.first == CardValue::PlusFour) {
      pendingOn_ = w[3] == "H" ? 0 : 1;
      pending_ = top_.first == CardValue::PlusTwo ? 2 : 4;
      pendingFour_ = top_.first == CardValue::PlusFour;
    }
    return "";
  }

  std::string play(const std::vector<std::string>& w) {
    const int player = playerIndex(w[2]);
    const auto c = parseCard(w[3]);
    if (player < 0 || !c) return "a bad play";
    if (!take(hands_[player], *c)) return "the card laid was not in the hand";
    if (!legal(*c)) return "an illegal card";
    const bool penaltyCard = c->first == CardValue::PlusTwo || c->first == CardValue::PlusFour;
    if (pendingOn_ == player) {
      const bool answers = c->first == CardValue::PlusFour || (!pendingFour_ && penaltyCard);
      if (!answers) return "a card laid instead of answering the penalty";
    }
    if (penaltyCard) {
      pendingOn_ = 1 - player;
      pending_ += c->first == CardValue::PlusTwo ? 2 : 4;
      pendingFour_ = c->first == CardValue::PlusFour;
    }
    ++(player == 0 ? humanPlays_ : computerPlays_);
    top_ = *c;
    requested_ = 0;
    pile_.push_back(*c);
    ++pileSize_;
    return "";
  }

  std::string draw(const std::vector<std::string>& w) {
    const int player = playerIndex(w[2]);
    const auto c = parseCard(w[4]);
    if (player < 0 || !c) return "a bad draw";
    if (!take(stack_, *c)) return "the card drawn was not in the stack";
    ++hands_[player][*c];
    if (w[3] == "penalty") {
      if (pendingOn_ != player || pending_ <= 0) return "a penalty card drawn without a penalty";
      if (--pending_ == 0) pendingOn_ = -1;
    }
    return "";
  }

  // The pile's cards but the top one, with the colours they carry, become the stack.
  std::string refill(int cards) {
    if (cards != pileSize_ - 1) return "the refill moved another number of cards";
    for (std::size_t i = 0; i + 1 < pile_.size(); ++i) ++stack_[pile_[i]];
    pile_ = {top_};
    pileSize_ = 1;
    return "";
  }

  std::string roundEnd(const std::vector<std::string>& w) {
    const int winner = playerIndex(w[2]);
    if (winner < 0) return "a bad round end";
    if (handSize(winner) != 0) return "the winner still holds cards";
    int points = 0;
    for (const auto& [key, count] : hands_[1 - winner])
      points += cardPoints(static_cast<std::int16_t>(key.first)) * count;
    if (points != toInt(w[3])) return "the loser was charged other points";
    return "";
  }

  static Cards fullDeck() {
    Cards deck;
    for (int color = 1; color <= 4; ++color) {
      ++deck[{0, color}];
      for (int value = 1; value <= 11; ++value) deck[{value, color}] += 2;
      deck[{CardValue::PlusTwo, color}] += 2;
      ++deck[{CardValue::ColorChange, CardColor::BlackWild}];
      ++deck[{CardValue::PlusFour, CardColor::BlackPlusFour}];
    }
    return deck;
  }

  Cards stack_;
  Cards hands_[2];         // 0 human, 1 computer
  std::vector<Key> pile_;  // bottom first; the last one is the top card
  int pileSize_ = 0;
  Key top_{};
  int requested_ = 0;
  int pendingOn_ = -1;
  int pending_ = 0;
  bool pendingFour_ = false;
  bool inRound_ = false;
  int matches_ = 0, escapes_ = 0, rounds_ = 0, humanPlays_ = 0, computerPlays_ = 0;
};

}  // namespace zok::test
