#pragma once
// The platform services the game runs on, bound to one host.
#include <string_view>

#include "platform/catalog.hpp"
#include "platform/clock.hpp"
#include "platform/draw_macro.hpp"
#include "platform/fatal.hpp"
#include "platform/files.hpp"
#include "platform/fill_memo.hpp"
#include "platform/host/host.hpp"
#include "platform/keyboard.hpp"
#include "platform/macro_replay.hpp"
#include "platform/mausmodl.hpp"
#include "platform/music_macro.hpp"
#include "platform/random.hpp"
#include "platform/recent_pictures.hpp"
#include "platform/screen.hpp"
#include "platform/sound.hpp"
#include "platform/speech.hpp"

namespace zok {

struct Platform {
  Platform(Host& h, DriveC drive)
      : host(h),
        screen(h.framebuffer()),
        clock(h),
        keyboard(h),
        random(clock),
        mouse(h, screen, language),
        files(std::move(drive)),
        sound(h),
        drawReplay(screen),
        draw(screen, &drawReplay),
        music(sound),
        speech(h, language) {
    screen.fillMemo = &fillMemo;
    screen.recentPictures = &recentPictures;
  }

  // What a program start finds, for a restart: the services live on, but
  // every setting of theirs is back at its start value (sound in the
  // foreground, the music and drawing macros' defaults, the text colour and
  // cursor, the pen at the origin, the mouse module not loaded). Sound
  // already queued goes on playing.
  void startOver() {
    // Departure: a start over silences the speaker and drops what was still
    // queued (the farewell and its melody), which would otherwise play on
    // into the new loading screen.
    sound.silence();
    sound.setBackground(false);
    music.reset();
    draw.reset();
    mouse.unload();
    screen.setUp();
    screen.pen = {};
  }

  Host& host;
  // The language of the texts; the choice of the whole run, so a restart
  // keeps it.
  Language language = Language::German;
  Screen screen;
  // The screen's speed caches (see Screen).
  FillMemo fillMemo;
  RecentPictures recentPictures;
  Clock clock;
  Keyboard keyboard;
  Random random;
  MouseService mouse;
  DriveC files;
  Sound sound;
  // The drawing macro's speed cache: strings run again.
  MacroReplay drawReplay;
  DrawMacro draw;
  MusicMacro music;
  Speech speech;
};

// The German text in the run's language (code page 437 both).
inline std::string_view tr(const Platform& p, std::string_view german) {
  return tr(p.language, german);
}

}  // namespace zok
