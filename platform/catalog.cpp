/*
 * Finds texts by scanning a table generated at build time, using the German wording as the key,
 * and converts languages to and from their short names.
 */
#include "platform/catalog.hpp"

namespace zok {

// The table written from po/en.po when building.
extern const CatalogEntry kCatalogEntries[];
extern const std::size_t kCatalogSize;

std::span<const CatalogEntry> catalogEntries() {
  return {kCatalogEntries, kCatalogSize};
}

const CatalogEntry* catalogEntry(std::string_view german) {
  for (const CatalogEntry& entry : catalogEntries()) {
    // The match is exact, byte for byte, and the first of any duplicates wins. The pointer leads
    // into the table itself.
    if (entry.german == german) return &entry;
  }
  return nullptr;
}

std::string_view tr(Language language, std::string_view german) {
  if (language == Language::German) return german;
  const CatalogEntry* entry = catalogEntry(german);
  return entry ? entry->english : german;
}

std::optional<Language> languageNamed(std::string_view name) {
  if (name == "de") return Language::German;
  if (name == "en") return Language::English;
  return std::nullopt;
}

std::string_view languageName(Language language) {
  return language == Language::English ? "en" : "de";
}

Language languageOfLocale(std::string_view locale) {
  // The size tests come first so that locale[2] exists: "en" and "en_GB" pass, "eng" and "EN" give
  // German.
  const bool english = locale.size() >= 2 && locale.substr(0, 2) == "en" &&
                       (locale.size() == 2 || locale[2] == '_' || locale[2] == '.' ||
                        locale[2] == '@' || locale[2] == ':');
  return english ? Language::English : Language::German;
}

}  // namespace zok
