#pragma once
// The texts of the game in the languages it speaks. German is the game's own
// language and the catalog's key: every other language is a translation of
// the German text (po/<language>.po, turned into a table when building).
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace zok {

enum class Language : std::uint8_t { German, English };

// The space a translation must fit: text cells of a printed text, or pixels
// of a big-letter text drawn at scale 4 (from its start point to its last
// pixel, shadow not counted); a spoken sentence has no bound.
enum class TextRoom : std::uint8_t { Cells, Pixels, Spoken };

// One text of the catalog, both sides in code page 437.
struct CatalogEntry {
  std::string_view german;
  std::string_view english;
  TextRoom roomKind;
  int room;
};

// Every entry, in the order of the catalog file.
std::span<const CatalogEntry> catalogEntries();
// The entry of that German text, or nothing.
const CatalogEntry* catalogEntry(std::string_view german);
// The text in the language: the German text itself, or its translation. A
// German text the catalog lacks stays German (the catalog test finds it).
std::string_view tr(Language language, std::string_view german);

// "de" and "en" (the command line's and the saved setting's names).
std::optional<Language> languageNamed(std::string_view name);
std::string_view languageName(Language language);
// The language a locale setting names ("en_GB.UTF-8" is English); German
// for everything else.
Language languageOfLocale(std::string_view locale);

}  // namespace zok
