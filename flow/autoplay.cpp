#include "flow/autoplay.hpp"

#include <algorithm>

#include "flow/screen_text.hpp"
#include "game/rules.hpp"
#include "game/scoring.hpp"
#include "game/table_places.hpp"
#include "platform/cp437.hpp"
#include "platform/screen.hpp"

namespace zok {
namespace {

constexpr int kLeftButton = 1, kRightButton = 2;
constexpr std::string_view kEscapeKey = "\x1b";

// How often the screens outside a round are looked at, and how long an
// answered screen is given to go away before anything is answered again.
constexpr double kLookSeconds = 0.1;
constexpr double kAnswerGapSeconds = 1.5;
// Past the game's 30 s, so that the idle effect starts: headless the player
// comes back soon after it began, in the window it is left to be watched.
constexpr double kIdleSeconds = 30.3;
constexpr double kWatchedIdleSeconds = 3;
// Longest wait for the game to draw or pass by itself, and the longest a
// turn goes without a gesture before the player moves the pointer.
constexpr double kLongestWaitSeconds = 5;
constexpr double kTurnWithoutGestureSeconds = 40;

// With --autoplay-escape: the chance at each decision to leave the match.
constexpr double kEscapeChance = 0.006;

// The turn arrow: pointing down at the human's hand it covers the first
// point, pointing up at the computer's the second (the ring leaves both to it).
constexpr int kArrowX = 100, kArrowDownY = 262, kArrowUpY = 198;
constexpr int kArrowColour = 4;

// Where people aim at the buttons and the stack.
int middle(int a, int b) {
  return (a + b) / 2;
}

// The melody question: yellow big letters across the middle of an otherwise
// empty screen (their dark grey shadow beside them).
bool melodyQuestionShown(const Framebuffer& picture) {
  constexpr int kTop = 180, kBottom = 225, kLeft = 230, kRight = 570;
  if (pixelsOfColour(picture, kLeft, 200, kRight, 200, 14) == 0) return false;
  if (pixelsOfColour(picture, kLeft, kTop, kRight, kBottom, 14) < 200) return false;
  return onlyBlackOutside(picture, kLeft, kTop, kRight, kBottom);
}

bool arrowAtHuman(const Framebuffer& picture) {
  return picture.at(kArrowX, kArrowDownY) == kArrowColour;
}

bool arrowAtComputer(const Framebuffer& picture) {
  return picture.at(kArrowX, kArrowUpY) == kArrowColour;
}

bool dialogOpen(Host& host) {
  return host.pointer().visible() && host.pointer().range() == kColorDialogRange;
}

// Both hands hold cards, nobody has lost the match: the table is in play.
bool inRound(const GameState& s) {
  return s.turnOwner != TurnOwner::None && s.humanCount > 0 && s.compCount > 0 && !matchDecided(s);
}

// The middle of card i's visible strip.
int cardAimX(const GameState& s, int i) {
  return s.humanHandX + s.humanHandPitch * (i - 1) + std::max(1, s.humanHandPitch / 2);
}

}  // namespace

// A person's pace in the window, and the headless one: as fast as the game
// takes input (a button is still held for a few passes of the game's loop).
AutoPlayer::Pace AutoPlayer::paceFor(bool person) {
  if (person) return {0.4, 0.5, 0.35, 12, 0.12, 0.2, 0.15};
  return {0.03, 0, 0, 1, 0.06, 0.02, 0.01};
}

AutoPlayer::AutoPlayer(const AutoplayOptions& options)
    : options_(options), pace_(paceFor(options.personPace)), dice_(options.seed) {
  habits_.pressesEscape = options.pressesEscape ? kEscapeChance : 0;
}

void AutoPlayer::gameBegan(const Game& g) {
  game_ = &g;
  memory_ = {};
  melodyAnswered_ = nameTyped_ = roundSeen_ = escaping_ = false;
}

void AutoPlayer::gameOver() {
  game_ = nullptr;
}

void AutoPlayer::runDueSteps(Host& host, double now) {
  while (!steps_.empty() && steps_.front().atSeconds <= now) {
    Step step = std::move(steps_.front());
    steps_.pop_front();
    switch (step.kind) {
      case Step::Kind::Move:
        host.pointer().moveTo(step.x, step.y);
        break;
      case Step::Kind::Buttons:
        host.pointer().setButtons(step.buttons);
        break;
      case Step::Kind::Key:
        host.keys().push_back(step.key);
        break;
    }
  }
}

void AutoPlayer::noteStillness(Host& host, double now) {
  const std::uint64_t version = host.framebuffer().version;
  if (version != seenVersion_) {
    seenVersion_ = version;
    stillSince_ = now;
  }
}

void AutoPlayer::drive(Host& host) {
  const double now = host.now();
  runDueSteps(host, now);
  noteStillness(host, now);
  if (!steps_.empty() || now < busyUntil_) return;
  if (dialogOpen(host)) {
    if (settled(now)) chooseColorInDialog(host, now);
    return;
  }
  const bool look = now >= nextLookAt_;
  if (look) nextLookAt_ = now + kLookSeconds;
  if (game_ != nullptr && inRound(game_->s) && !escaping_) {
    roundSeen_ = true;
    // The prompt of an Escape ending stands over a table still in play, and
    // the high-score table follows with the round still open (when the
    // Escape was someone else's, it is not noted as the player's own).
    if (look && (answerKeyPrompt(host.framebuffer(), now) ||
                 answerHighScoreTable(host.framebuffer(), now))) {
      return;
    }
    followTable(host, now);
    return;
  }
  if (look) answerScreen(host, now);
}

void AutoPlayer::followTable(Host& host, double now) {
  const Framebuffer& picture = host.framebuffer();
  // With the pointer gone something runs: an animation, the computer's move,
  // or the idle effect, whose pieces may fly over the arrow.
  if (!host.pointer().visible()) {
    rescueFromIdleEffect(host, now);
    return;
  }
  if (arrowAtComputer(picture)) {
    // The computer moves; what was remembered of the last turn is over.
    memory_ = {};
    turnActiveSince_ = now;
    return;
  }
  if (!arrowAtHuman(picture)) return;  // the arrow is turning
  if (!game_->s.humanTurnOver && settled(now)) {
    playTurn(host, now);
  } else {
    rescueFromIdleEffect(host, now);
  }
}

void AutoPlayer::playTurn(Host& host, double now) {
  const Move move = chooseMove(game_->s, memory_, habits_, dice_);
  if (move.aim == Aim::Wait) {
    if (waitingSince_ < 0) waitingSince_ = now;
    if (now - waitingSince_ < kLongestWaitSeconds) return;
    aimAt(host, now, {Aim::Weiter, 0});
    return;
  }
  aimAt(host, now, move);
}

void AutoPlayer::aimAt(Host& host, double now, const Move& move) {
  waitingSince_ = -1;
  turnActiveSince_ = now;
  const GameState& s = game_->s;
  switch (move.aim) {
    case Aim::Card:
      click(host, now, cardAimX(s, move.card), middle(kHumanRowY, kHumanRowBottom), kLeftButton);
      break;
    case Aim::Weiter:
      clickRegion(host, now, kWeiterButtonRegion);
      break;
    case Aim::Stack:
      clickRegion(host, now, kDrawStackRegion);
      break;
    case Aim::Zok:
      clickRegion(host, now, kZokButtonRegion);
      break;
    case Aim::Escape:
      escaping_ = true;
      pressKey(now, std::string(kEscapeKey));
      break;
    case Aim::Idle:
      wiggle(host, now + kIdleSeconds +
                       (options_.personPace ? kWatchedIdleSeconds : 0.5) * (1 + dice_.unit()));
      break;
    case Aim::Wait:
      break;
  }
}

// The idle effect runs with the pointer hidden; whoever sits there and has
// not touched the mouse for a while comes back and moves it sideways, which
// ends it.
void AutoPlayer::rescueFromIdleEffect(Host& host, double now) {
  if (turnActiveSince_ < 0) turnActiveSince_ = now;
  if (now - turnActiveSince_ < kTurnWithoutGestureSeconds) return;
  turnActiveSince_ = now;
  wiggle(host, now);
}

void AutoPlayer::chooseColorInDialog(Host& host, double now) {
  const std::int16_t wanted = game_ != nullptr ? wantedColor(game_->s) : CardColor::Red;
  const int shown = host.framebuffer().at(kIndicatorX, kIndicatorY);
  const int x = host.pointer().x(), y = host.pointer().y();
  if (shown == screenColorOf(wanted)) {
    click(host, now, x, y, kRightButton);
  } else {
    click(host, now, x, y, kLeftButton);
    // The box steps once per 0.3 s while the button is down: the next click
    // comes after that.
    busyUntil_ += 0.35;
  }
}

void AutoPlayer::moveAt(double at, int x, int y) {
  Step step;
  step.atSeconds = at;
  step.kind = Step::Kind::Move;
  step.x = x;
  step.y = y;
  steps_.push_back(std::move(step));
}

void AutoPlayer::buttonsAt(double at, int buttons) {
  Step step;
  step.atSeconds = at;
  step.kind = Step::Kind::Buttons;
  step.buttons = buttons;
  steps_.push_back(std::move(step));
}

void AutoPlayer::keyAt(double at, std::string key) {
  Step step;
  step.atSeconds = at;
  step.kind = Step::Kind::Key;
  step.key = std::move(key);
  steps_.push_back(std::move(step));
}

void AutoPlayer::click(Host& host, double now, int x, int y, int buttons) {
  double t = now + pace_.thinkSeconds * (0.5 + dice_.unit());
  const int fromX = host.pointer().x(), fromY = host.pointer().y();
  for (int k = 1; k <= pace_.moveSteps; ++k) {
    const double share = static_cast<double>(k) / pace_.moveSteps;
    moveAt(t + pace_.moveSeconds * share, fromX + static_cast<int>((x - fromX) * share),
           fromY + static_cast<int>((y - fromY) * share));
  }
  t += pace_.moveSeconds + pace_.keyGapSeconds;
  buttonsAt(t, buttons);
  t += pace_.holdSeconds;
  buttonsAt(t, 0);
  busyUntil_ = t + pace_.afterSeconds;
}

void AutoPlayer::clickRegion(Host& host, double now, const TableRegion& region) {
  click(host, now, middle(region.x1, region.x2), middle(region.y1, region.y2), kLeftButton);
}

void AutoPlayer::wiggle(Host& host, double at) {
  const int x = host.pointer().x(), y = host.pointer().y();
  moveAt(at, x < 600 ? x + 12 : x - 12, y);
  const double back = at + pace_.keyGapSeconds + 0.05;
  moveAt(back, x, y);
  busyUntil_ = back + pace_.afterSeconds;
}

std::string AutoPlayer::yesKey() const {
  return options_.language == Language::English ? "y" : "j";
}

void AutoPlayer::pressKey(double now, std::string key) {
  const double at = now + pace_.thinkSeconds * (0.5 + dice_.unit());
  keyAt(at, std::move(key));
  busyUntil_ = at + pace_.afterSeconds;
}

void AutoPlayer::typeLine(double now, std::string_view text) {
  double t = now + pace_.thinkSeconds;
  for (char c : text) {
    keyAt(t, std::string(1, c));
    t += pace_.keyGapSeconds;
  }
  keyAt(t, "\r");
  busyUntil_ = t + pace_.afterSeconds;
}

// The melody question is drawn in big letters; the key is pressed while the
// title is still shown (the title does not read keys, the question takes the
// waiting one), or, if the title went by unseen, when the question's yellow
// lettering stands alone on the screen.
bool AutoPlayer::answerMelodyQuestion(const Framebuffer& picture, double now) {
  if (melodyAnswered_ || roundSeen_) return false;
  const bool title = textCellsShow(picture, 6, 34, "R I X - M O L");
  if (!title && !(settled(now) && melodyQuestionShown(picture))) return false;
  melodyAnswered_ = true;
  const bool melodies = options_.personPace || dice_.chance(0.8);
  pressKey(now, melodies ? yesKey() : "n");
  return true;
}

// "Drücke eine Taste !" as the instruction screens, the round end, the
// Escape ending and the teasing screen show it.
bool AutoPlayer::answerKeyPrompt(const Framebuffer& picture, double now) {
  const std::string_view kPrompt = tr(options_.language, "Drücke eine Taste !"_cp);
  if (now - answeredAt_ < kAnswerGapSeconds) return false;
  if (!textCellsShow(picture, 29, 30, kPrompt) && !textCellsShow(picture, 29, 31, kPrompt))
    return false;
  answeredAt_ = now;
  pressKey(now, " ");
  return true;
}

// Only Escape leaves the high-score table.
bool AutoPlayer::answerHighScoreTable(const Framebuffer& picture, double now) {
  if (now - answeredAt_ < kAnswerGapSeconds) return false;
  if (!textCellsShow(picture, 29, 22,
                     tr(options_.language, "Drücke eine Taste !   [ ESC = ENDE ]"_cp)))
    return false;
  answeredAt_ = now;
  pressKey(now, std::string(kEscapeKey));
  return true;
}

void AutoPlayer::answerScreen(Host& host, double now) {
  const Framebuffer& picture = host.framebuffer();
  if (answerMelodyQuestion(picture, now)) return;
  if (now - answeredAt_ < kAnswerGapSeconds) return;
  if (answerHighScoreTable(picture, now) || answerKeyPrompt(picture, now)) return;
  if (textCellsShow(picture, 18, 20, tr(options_.language, "Deinen Namen bitte :"))) {
    answeredAt_ = now;
    // Typed once; should the prompt still stand, Enter takes what is typed.
    if (nameTyped_) {
      pressKey(now, "\r");
    } else {
      nameTyped_ = true;
      typeLine(now, kName);
    }
  } else if (textCellsShow(
                 picture, 15, 19,
                 tr(options_.language, "Bei ANFÄNGER spiele ich mit offenen Karten"_cp))) {
    answeredAt_ = now;
    const bool beginner = dice_.chance(0.5);
    pressKey(now, beginner ? (options_.language == Language::English ? "b" : "a") : "p");
  } else if (textCellsShow(picture, 13, 30, tr(options_.language, "Neues Spiel [ J / N ]"))) {
    answeredAt_ = now;
    ++finalAnswers_;
    pressKey(now, finalAnswers_ < options_.matches ? yesKey() : "n");
  }
}

}  // namespace zok
