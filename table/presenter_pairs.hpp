/*
 * Lets the game drive two presenters through one object that has the same interface as each of
 * them. An override in a pair class names the interface member and passes it with its arguments to
 * a shared helper, which makes the call on both objects in turn. The calls are synchronous:
 * whatever the first one draws or waits for is over before the second one starts, and both are
 * given the same game object. An interface member without an override here would reach neither of
 * the two.
 */
#pragma once
// Two presenters side by side: every call goes to the first (the table),
// then to the second (the spoken account). Neither knows of the other.
#include "ai/computer_presenter.hpp"
#include "game/events.hpp"
#include "game/human_turn.hpp"

namespace zok {

// Calls the same member of both, first then second.
template <typename Presenter>
class PresenterPair {
 protected:
  // Only references are kept: the caller owns both presenters and must keep them alive as long as
  // the pair.
  PresenterPair(Presenter& first, Presenter& second) : first_(first), second_(second) {}
  // Base is deduced apart from Presenter because a pointer to an inherited member has the type of
  // the class that declares it. Args and Given are separate too: for an int variable the member's
  // parameter is int while the passed argument deduces as int&, and a single pack would make the
  // two clash. Context becomes Game or const Game, as the member demands. The call through the
  // pointer is still virtual, so the override of the actual object runs.
  template <typename Base, typename Context, typename... Args, typename... Given>
  void each(void (Base::*call)(Context&, Args...), Context& g, Given&&... given) {
    (first_.*call)(g, given...);
    (second_.*call)(g, given...);
  }

 private:
  Presenter& first_;
  Presenter& second_;
};

// A pair of presenters of the table, with the draw stack's calls of both.
template <typename Presenter>
class TablePair : public Presenter, protected PresenterPair<Presenter> {
 public:
  // Both the interface and the forwarding helper are bases, so one object can be handed out as a
  // Presenter while the helper stays hidden from its users.
  TablePair(Presenter& first, Presenter& second) : PresenterPair<Presenter>(first, second) {}
  // The explicit this-> is needed because the helper sits in a base that depends on the template
  // parameter, where a bare name would not be looked up.
  void deckScreenCleared(Game& g) override { this->each(&StackPresenter::deckScreenCleared, g); }
  void shuffleBegan(Game& g) override { this->each(&StackPresenter::shuffleBegan, g); }
  void shuffleEnded(Game& g) override { this->each(&StackPresenter::shuffleEnded, g); }
  void stackPictureReturned(Game& g) override {
    this->each(&StackPresenter::stackPictureReturned, g);
  }
  void stackPictureTakenOff(Game& g) override {
    this->each(&StackPresenter::stackPictureTakenOff, g);
  }
  void stackCountChanged(Game& g) override { this->each(&StackPresenter::stackCountChanged, g); }
};

class HumanTurnPresenters : public TablePair<HumanTurnPresenter> {
 public:
  using P = HumanTurnPresenter;
  // The order of the arguments matters: with the table first, the siren and blinking of a Zok
  // penalty have returned before the penalty is announced.
  HumanTurnPresenters(P& first, P& second) : TablePair(first, second) {}
  void drawBegan(Game& g) override { each(&P::drawBegan, g); }
  void cardTakenUp(Game& g) override { each(&P::cardTakenUp, g); }
  void cardReachedHand(Game& g) override { each(&P::cardReachedHand, g); }
  void drawEnded(Game& g) override { each(&P::drawEnded, g); }
  void handRedrawn(Game& g) override { each(&P::handRedrawn, g); }
  void pointerShown(Game& g) override { each(&P::pointerShown, g); }
  void cardMagnified(Game& g, int k) override { each(&P::cardMagnified, g, k); }
  void magnifierCleared(Game& g) override { each(&P::magnifierCleared, g); }
  void cardTouched(Game& g) override { each(&P::cardTouched, g); }
  void cardLifted(Game& g, int i) override { each(&P::cardLifted, g, i); }
  void cardRefused(Game& g, int i) override { each(&P::cardRefused, g, i); }
  void cardFlownToPile(Game& g, int i) override { each(&P::cardFlownToPile, g, i); }
  void zokPenaltyShown(Game& g) override { each(&P::zokPenaltyShown, g); }
  void zokTooEarly(Game& g) override { each(&P::zokTooEarly, g); }
  void zokAccepted(Game& g) override { each(&P::zokAccepted, g); }
  void passToned(Game& g) override { each(&P::passToned, g); }
  void drawCued(Game& g, DrawCue cue) override { each(&P::drawCued, g, cue); }
  void turnHandedOver(Game& g) override { each(&P::turnHandedOver, g); }
};

class ComputerPresenters : public TablePair<ComputerPresenter> {
 public:
  using P = ComputerPresenter;
  ComputerPresenters(P& first, P& second) : TablePair(first, second) {}
  void moveStarted(Game& g) override { each(&P::moveStarted, g); }
  // Both presenters get a view of the same characters, so the text has to last until the second
  // call has returned.
  void taunted(Game& g, std::string_view message, int column) override {
    each(&P::taunted, g, message, column);
  }
  void playTune(Game& g) override { each(&P::playTune, g); }
  void cardLowered(Game& g, int p) override { each(&P::cardLowered, g, p); }
  void zokCalled(Game& g) override { each(&P::zokCalled, g); }
  void cardFlownToPile(Game& g, int p) override { each(&P::cardFlownToPile, g, p); }
  void penaltyTune(Game& g, std::int16_t value) override { each(&P::penaltyTune, g, value); }
  void handRedrawn(Game& g) override { each(&P::handRedrawn, g); }
  void pointerShown(Game& g) override { each(&P::pointerShown, g); }
  void pointerHidden(Game& g) override { each(&P::pointerHidden, g); }
  void passToned(Game& g) override { each(&P::passToned, g); }
  void arrowTurned(Game& g) override { each(&P::arrowTurned, g); }
  void colorBlinked(Game& g) override { each(&P::colorBlinked, g); }
  void replayTacticBeeped(Game& g) override { each(&P::replayTacticBeeped, g); }
  void chainCompleted(Game& g) override { each(&P::chainCompleted, g); }
  void stackTwitched(Game& g) override { each(&P::stackTwitched, g); }
  void drawnCardFlown(Game& g) override { each(&P::drawnCardFlown, g); }
};

// The events take the game as const and have no calls for the draw stack, so this pair stands
// directly on the forwarding helper and not on TablePair. The helper is a private base here, as a
// class inherits privately unless told otherwise.
class GameEventsPair : public GameEvents, PresenterPair<GameEvents> {
 public:
  using P = GameEvents;
  GameEventsPair(P& first, P& second) : PresenterPair(first, second) {}
  void roundStarted(const Game& g, int round, DealVariant variant) override {
    each(&P::roundStarted, g, round, variant);
  }
  void cardPlayed(const Game& g, Player player, const Card& card, std::string_view rule) override {
    each(&P::cardPlayed, g, player, card, rule);
  }
  void cardDrawn(const Game& g, Player player, DrawReason reason, const Card& card) override {
    each(&P::cardDrawn, g, player, reason, card);
  }
  void zokCalled(const Game& g, Player player) override { each(&P::zokCalled, g, player); }
  void colorChosen(const Game& g, Player player, int color) override {
    each(&P::colorChosen, g, player, color);
  }
  void stackRefilled(const Game& g, int cards) override { each(&P::stackRefilled, g, cards); }
  void roundEnded(const Game& g, Player winner, int points) override {
    each(&P::roundEnded, g, winner, points);
  }
  void matchEnded(const Game& g, bool escaped) override { each(&P::matchEnded, g, escaped); }
};

}  // namespace zok
