// Lists what each language's catalogs lack against English, as PO entries ready to translate:
//
//   lang_gaps [--content DIR] [LANGUAGE...]
//
// LANGUAGE is a name of the settings page ("French") or a catalog folder ("fr"); none means all
// twenty. DIR defaults to the game's content folder. The missing entries print under the file
// they belong in, with the English text as a translator comment; paste them there and fill in
// msgstr. Placeholder and plural-form mismatches print as comments. Exits 1 when anything is
// missing or wrong, so scripts can run it as a check.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/services/catalog_check.h"
#include "game/content/LevelContent.h"

namespace {

std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

}  // namespace

int main(int argc, char** argv) {
  std::string content = game::contentDir();
  std::vector<const vt::Language*> wanted;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--content") == 0 && i + 1 < argc) {
      content = argv[++i];
      continue;
    }
    const vt::Language* found = vt::findLanguage(argv[i]);
    for (const vt::Language& l : vt::languages())
      if (!found && std::strcmp(l.folder, argv[i]) == 0) found = &l;
    if (!found) {
      std::fprintf(stderr, "lang_gaps: \"%s\" is not one of the game's languages\n", argv[i]);
      return 2;
    }
    wanted.push_back(found);
  }
  if (wanted.empty())
    for (const vt::Language& l : vt::languages()) wanted.push_back(&l);

  const std::string folder = content + "/lang";
  int total = 0;
  for (const vt::Language* language : wanted) {
    std::string file;
    for (const vt::CatalogGap& g : vt::catalogGaps(folder, *language)) {
      ++total;
      if (g.file != file) {
        file = g.file;
        std::printf("\n# ---- %s (%s)\n", file.c_str(), language->name);
      }
      switch (g.kind) {
        case vt::CatalogGap::Kind::Missing:
          std::printf("\n#. English: %s\nmsgid %s\nmsgstr \"\"\n", quoted(g.english).c_str(), quoted(g.key).c_str());
          break;
        case vt::CatalogGap::Kind::Placeholders:
          std::printf("\n# placeholders differ in %s: %s\n", g.key.c_str(), g.detail.c_str());
          break;
        case vt::CatalogGap::Kind::PluralForms:
          std::printf("\n# plural forms wrong in %s: %s\n", g.key.c_str(), g.detail.c_str());
          break;
        case vt::CatalogGap::Kind::Broken:
          std::printf("\n# broken catalog: %s\n", g.detail.c_str());
          break;
        case vt::CatalogGap::Kind::NotInEnglish:
          std::printf("\n# not in English any more: %s\n", g.key.c_str());
          break;
      }
    }
  }
  std::fprintf(stderr, "lang_gaps: %d problem%s\n", total, total == 1 ? "" : "s");
  return total == 0 ? 0 : 1;
}
