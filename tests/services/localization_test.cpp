// The localization service: the twenty languages, the remembered choice, plural forms, and
// catalogs that are broken or missing; and the shipped catalogs, which must all be complete.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "core/planted_fifo.h"
#include "core/test_support.h"
#include "engine/preferences/preference_store.h"
#include "engine/services/catalog_check.h"
#include "engine/services/localization.h"
#include "game/content/LevelContent.h"

namespace vt::test {
namespace {

// Sets the locale variables for one test and puts them back after it.
class ScopedLocale {
 public:
  // Variables that `vars` does not name are unset rather than left alone, so the locale of the
  // machine running the test cannot decide the result.
  explicit ScopedLocale(const std::map<std::string, std::string>& vars) {
    for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      const char* old = std::getenv(v);
      // The old value is copied, since the pointer from getenv may not survive the setenv below.
      // nullopt keeps "was not set" apart from "was set to an empty text", and the destructor
      // restores the two differently.
      saved_[v] = old ? std::optional<std::string>(old) : std::nullopt;
      auto it = vars.find(v);
      if (it == vars.end()) unsetenv(v);
      else setenv(v, it->second.c_str(), 1);
    }
  }
  ~ScopedLocale() {
    for (auto& [v, old] : saved_) {
      if (old) setenv(v.c_str(), old->c_str(), 1);
      else unsetenv(v.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override { dir = tempDir("vt-lang"); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // Creates the language folder first, because an ofstream does not make missing folders and would
  // fail silently.
  void write(const std::string& rel, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(dir + "/" + rel).parent_path());
    std::ofstream(dir + "/" + rel) << text;
  }
  // The English catalog that the other languages fall back to, with four terms. The entry with the
  // empty msgid is the PO header, not a term. menu.help is split over two quoted pieces that must
  // be joined to "Reach the finish", and menu.coins has a singular and a plural form.
  void writeEnglish() {
    write("en/menu.po",
          "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
          "msgid \"menu.play\"\nmsgstr \"Play\"\n\n"
          "msgid \"menu.help\"\nmsgstr \"Reach the \"\n\"finish\"\n\n"
          "msgid \"menu.got\"\nmsgstr \"You got {0} {1}!\"\n\n"
          "msgid \"menu.coins\"\nmsgid_plural \"menu.coins\"\nmsgstr[0] \"{0} coin\"\nmsgstr[1] \"{0} coins\"\n");
  }
  // Built anew with the fixture for each test, so the line counts in a test cover that test alone.
  ScopedLog log;
  std::string dir;
};

TEST_F(LocalizationTest, TheTwentyLanguagesAreTheSettingsPageNames) {
  const std::vector<Language>& all = languages();
  ASSERT_EQ(all.size(), 20u);
  EXPECT_STREQ(all[0].name, "English");
  EXPECT_STREQ(all[15].name, "Hind");
  EXPECT_STREQ(all[15].shown, "हिन्दी");
  EXPECT_STREQ(all[18].name, "Romanian");
  EXPECT_STREQ(all[19].name, "Polish");
  // The list shows each language by its own name for itself; the stored names stay as they were.
  const char* const endonyms[] = {"English", "Français", "Italiano", "Deutsch", "Español", "日本語", "العربية",
                                  "简体中文", "Bahasa Indonesia", "한국어", "Português (Brasil)", "ไทย", "Tiếng Việt",
                                  "Русский", "繁體中文", "हिन्दी", "Bahasa Melayu", "Magyar", "Română", "Polski"};
  for (size_t i = 0; i < all.size(); ++i) EXPECT_STREQ(all[i].shown, endonyms[i]) << all[i].name;
  EXPECT_EQ(findLanguage("Hindi"), nullptr);  // the package's name is "Hind", exactly
  EXPECT_EQ(findLanguage("english"), nullptr);
  for (const Language& l : all) EXPECT_EQ(l.rightToLeft, std::string(l.name) == "Arabic") << l.name;
}

TEST_F(LocalizationTest, TheSystemLocaleNamesALanguage) {
  // Territory and charset are optional, and a territory without a catalog of its own falls to the
  // nearest one: pt_PT reads as Brazilian Portuguese, de_AT as German. Chinese is split by
  // territory, so zh_HK goes with Taiwan while plain zh is Simplified. C, POSIX, an empty text and
  // languages outside the table give null.
  const std::pair<const char*, const char*> cases[] = {
      {"fr_FR.UTF-8", "French"}, {"de_AT", "German"}, {"pt_PT.UTF-8", "Portuguese (Brazil)"},
      {"pt_BR", "Portuguese (Brazil)"}, {"zh_TW.UTF-8", "Chinese (Taiwan)"}, {"zh_HK", "Chinese (Taiwan)"},
      {"zh_CN.GB2312", "Chinese (Simplified)"}, {"zh", "Chinese (Simplified)"}, {"hi_IN", "Hind"},
      {"ar_EG.UTF-8", "Arabic"}, {"sr_RS@latin", nullptr}, {"C", nullptr}, {"POSIX", nullptr},
      {"C.UTF-8", nullptr}, {"sv_SE.UTF-8", nullptr}, {"", nullptr}};
  for (auto [locale, name] : cases) {
    const Language* l = languageOfLocale(locale);
    // The null case is handled apart because a std::string cannot be compared with a null name.
    if (!name) EXPECT_EQ(l, nullptr) << locale;
    else EXPECT_TRUE(l && std::string(l->name) == name) << locale;
  }
  {
    ScopedLocale env({{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}});
    EXPECT_STREQ(systemLanguage()->name, "Japanese");  // LC_MESSAGES before LANG
  }
  {
    ScopedLocale env({{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "C"}});
    EXPECT_EQ(systemLanguage(), nullptr);  // LC_ALL decides, even for a language the game lacks
  }
}

TEST_F(LocalizationTest, TheFirstRunTakesTheSystemLanguageAndLaterRunsTheStoredOne) {
  writeEnglish();
  write("de/menu.po", "msgid \"menu.play\"\nmsgstr \"Spielen\"\n");
  write("pl/menu.po", "msgid \"menu.play\"\nmsgstr \"Graj\"\n");
  PreferenceStore prefs;
  {
    // The first run has nothing stored, so the language comes from LANG.
    ScopedLocale env(std::map<std::string, std::string>{{"LANG", "de_DE.UTF-8"}});
    Localization l;
    l.setFolder(dir);
    l.rememberIn(prefs);
    EXPECT_STREQ(l.language().name, "German");
    EXPECT_EQ(l.translate("menu.play"), "Spielen");
    // The language taken from the locale is stored at once, not only one chosen through
    // setLanguage.
    EXPECT_EQ(prefs.getString(Localization::kLanguageKey), "German");
    EXPECT_TRUE(l.setLanguage("Polish"));
    // A refused name changes nothing: the language stays Polish, and Polish is what the next run
    // finds stored.
    EXPECT_FALSE(l.setLanguage("Klingon"));
    EXPECT_STREQ(l.language().name, "Polish");
  }
  ScopedLocale env(std::map<std::string, std::string>{{"LANG", "fr_FR.UTF-8"}});
  // A second object that shares only the preferences and the folder with the first, as a new run
  // of the game would.
  Localization again;
  again.setFolder(dir);
  again.rememberIn(prefs);
  EXPECT_STREQ(again.language().name, "Polish");  // the choice, not the locale
  EXPECT_EQ(again.translate("menu.play"), "Graj");
}

TEST_F(LocalizationTest, AStoredLanguageTheGameLacksReadsAsEnglishAndIsKept) {
  writeEnglish();
  // An unknown name, a locale code in place of a name, a path, and the usual spelling of the
  // language the table calls "Hind". Names are matched exactly, so all four fall back to English.
  for (const char* stored : {"Klingon", "fr", "../../etc", "Hindi"}) {
    PreferenceStore prefs;
    prefs.setString(Localization::kLanguageKey, stored);
    Localization l;
    l.setFolder(dir);
    l.rememberIn(prefs);
    EXPECT_STREQ(l.language().name, "English") << stored;
    EXPECT_EQ(l.translate("menu.play"), "Play");
    EXPECT_EQ(prefs.getString(Localization::kLanguageKey), stored);  // nothing stored is lost
  }
  // One line for each of the four stored values; the log is shared by the rounds of the loop.
  EXPECT_EQ(log.log.count("is not one the game has; showing English"), 4u);
}

TEST_F(LocalizationTest, ABrokenEntryShowsEnglishWithOneLogLine) {
  writeEnglish();
  // Three of the four entries are unusable, each in its own way, and menu.help between them is
  // good. The reader must therefore recover after the unterminated quote instead of giving up on
  // the rest of the file.
  write("fr/menu.po",
        "msgid \"menu.play\"\nmsgstr \"Jouer\n\n"                        // unterminated
        "msgid \"menu.help\"\nmsgstr \"Atteignez l'arrivée\"\n\n"
        "msgid \"menu.got\"\nmsgstr[0] \"Vous avez {0} {1} !\"\n\n"       // msgstr[N] without a plural
        "#, fuzzy\nmsgid \"menu.coins\"\nmsgid_plural \"menu.coins\"\nmsgstr[0] \"{0} pièce\"\nmsgstr[1] \"{0} pièces\"\n");
  Localization l;
  l.setFolder(dir);
  ASSERT_TRUE(l.setLanguage("French"));
  EXPECT_EQ(l.translate("menu.play"), "Play");
  EXPECT_EQ(l.translate("menu.help"), "Atteignez l'arrivée");
  EXPECT_EQ(l.translate("menu.got", {"3", "stars"}), "You got 3 stars!");
  // The count 0 tells the two rules apart: French would take form 0 for it, English takes form 1.
  // "0 coins" shows that the plural rule follows the language of the text shown, not the language
  // chosen.
  EXPECT_EQ(l.translateCount("menu.coins", 0, {"0"}), "0 coins");  // fuzzy: English, English's rule
  EXPECT_EQ(log.log.count("catalog "), 1u);
  EXPECT_TRUE(log.log.contains("fr/menu.po:2: badly quoted text (and 1 more)"));
}

TEST_F(LocalizationTest, AMissingCatalogShowsEnglishWithOneLogLine) {
  writeEnglish();
  Localization l;
  l.setFolder(dir);
  // Choosing a language of the table succeeds even when it has no catalogs; the texts then come
  // from English.
  EXPECT_TRUE(l.setLanguage("Thai"));
  EXPECT_EQ(l.translate("menu.help"), "Reach the finish");
  // A key that English lacks too is shown as the key itself.
  EXPECT_EQ(l.translate("menu.unknown"), "menu.unknown");
  EXPECT_EQ(log.log.count("no catalogs for Thai"), 1u);
}

// A catalog name given to something that is no file: a FIFO would hang the reader, a device feed
// it without end. Each is refused unopened with one line, and its texts show in English.
TEST_F(LocalizationTest, ACatalogThatIsNoFileShowsEnglishWithOneLogLine) {
  writeEnglish();
  write("fr/menu.po", "msgid \"menu.play\"\nmsgstr \"Jouer\"\n");
  PlantedFifo fifo(dir + "/fr/pipe.po");
  ASSERT_TRUE(fifo.made());
  std::filesystem::create_symlink("/dev/null", dir + "/fr/device.po");
  std::filesystem::create_directory(dir + "/fr/folder.po");
  Localization l;
  l.setFolder(dir);
  ASSERT_TRUE(l.setLanguage("French"));
  EXPECT_EQ(l.translate("menu.play"), "Jouer");
  EXPECT_EQ(l.translate("menu.help"), "Reach the finish");
  EXPECT_FALSE(fifo.wasOpened());
  EXPECT_TRUE(log.log.contains("fr/pipe.po: cannot be read (a FIFO)"));
  EXPECT_TRUE(log.log.contains("fr/device.po: cannot be read (a device)"));
  EXPECT_TRUE(log.log.contains("fr/folder.po: cannot be read (a folder)"));
  EXPECT_EQ(log.log.count("catalog "), 3u);
}

TEST_F(LocalizationTest, CountedTextsTakeTheLanguagesPluralForm) {
  writeEnglish();
  write("ru/menu.po",
        "msgid \"menu.coins\"\nmsgid_plural \"menu.coins\"\n"
        "msgstr[0] \"{0} монета\"\nmsgstr[1] \"{0} монеты\"\nmsgstr[2] \"{0} монет\"\n");
  write("fr/menu.po", "msgid \"menu.coins\"\nmsgid_plural \"menu.coins\"\nmsgstr[0] \"{0} pièce\"\nmsgstr[1] \"{0} pièces\"\n");
  // Two forms where Romanian has three: a lost form shows English rather than a wrong word.
  write("ro/menu.po", "msgid \"menu.coins\"\nmsgid_plural \"menu.coins\"\nmsgstr[0] \"{0} monedă\"\nmsgstr[1] \"{0} monede\"\n");
  Localization l;
  l.setFolder(dir);
  const std::pair<long, const char*> russian[] = {{1, "1 монета"}, {2, "2 монеты"}, {5, "5 монет"}, {11, "11 монет"},
                                                  {21, "21 монета"}, {22, "22 монеты"}, {112, "112 монет"}};
  ASSERT_TRUE(l.setLanguage("Russian"));
  for (auto [n, text] : russian) EXPECT_EQ(l.translateCount("menu.coins", n, {std::to_string(n)}), text);
  ASSERT_TRUE(l.setLanguage("French"));
  EXPECT_EQ(l.translateCount("menu.coins", 0, {"0"}), "0 pièce");  // French counts 0 as one
  EXPECT_EQ(l.translateCount("menu.coins", 2, {"2"}), "2 pièces");
  ASSERT_TRUE(l.setLanguage("Romanian"));
  EXPECT_EQ(l.translateCount("menu.coins", 2, {"2"}), "2 coins");
  ASSERT_TRUE(l.setLanguage("English"));
  EXPECT_EQ(l.translateCount("menu.coins", 1, {"1"}), "1 coin");
  // A language with one form writes msgstr[0] alone, as its header says; the check accepts it.
  write("ja/menu.po", "msgid \"\"\nmsgstr \"\"\n\"Plural-Forms: nplurals=1; plural=0;\\n\"\n\n"
                      "msgid \"menu.coins\"\nmsgid_plural \"menu.coins\"\nmsgstr[0] \"{0} コイン\"\n");
  ASSERT_TRUE(l.setLanguage("Japanese"));
  EXPECT_EQ(l.translateCount("menu.coins", 3, {"3"}), "3 コイン");
  for (const CatalogGap& g : catalogGaps(dir, *findLanguage("Japanese")))
    EXPECT_NE(g.key, "menu.coins") << g.detail;
  // Without that header one form is a lost one: English, with the catalog's line in the log.
  write("fr/menu.po", "msgid \"menu.coins\"\nmsgid_plural \"menu.coins\"\nmsgstr[0] \"{0} pièce\"\n");
  log.log.clearMemory();
  ASSERT_TRUE(l.setLanguage("French"));
  EXPECT_EQ(l.translateCount("menu.coins", 2, {"2"}), "2 coins");
  EXPECT_TRUE(log.log.contains("fr/menu.po:3: entry without msgstr"));
  ASSERT_TRUE(l.setLanguage("English"));
  EXPECT_EQ(l.translate("menu.got", {"3", "stars", "extra"}), "You got 3 stars!");
}

TEST_F(LocalizationTest, TheCheckFindsMissingTermsAndPlaceholders) {
  writeEnglish();
  write("de/menu.po",
        "msgid \"menu.play\"\nmsgstr \"Spielen\"\n\n"
        "msgid \"menu.got\"\nmsgstr \"Du hast {0} bekommen!\"\n\n"
        "msgid \"menu.coins\"\nmsgid_plural \"menu.coins\"\nmsgstr[0] \"{0} Münze\"\nmsgstr[1] \"{0} Münzen\"\n\n"
        "msgid \"menu.old\"\nmsgstr \"Alt\"\n");
  // menu.play and menu.coins are complete. That leaves menu.got without its {1}, menu.help absent,
  // and menu.old, which English does not have, and the checks below rely on that order.
  std::vector<CatalogGap> gaps = catalogGaps(dir, *findLanguage("German"));
  ASSERT_EQ(gaps.size(), 3u);
  EXPECT_EQ(gaps[0].kind, CatalogGap::Kind::Placeholders);
  EXPECT_EQ(gaps[0].key, "menu.got");
  EXPECT_EQ(gaps[1].kind, CatalogGap::Kind::Missing);
  EXPECT_EQ(gaps[1].key, "menu.help");
  EXPECT_EQ(gaps[1].english, "Reach the finish");
  EXPECT_EQ(gaps[2].kind, CatalogGap::Kind::NotInEnglish);
  // A language without the file lacks every term.
  EXPECT_EQ(catalogGaps(dir, *findLanguage("Korean")).size(), 4u);
}

// The catalogs the game ships: every language has every English term with its placeholders, and
// gettext's own checker accepts every file.
TEST(ShippedCatalogs, EveryLanguageHasEveryTerm) {
  const std::string folder = game::contentDir() + "/lang";
  for (const Language& l : languages()) {
    // Each gap is a failure of its own and none stops the loops, so one run lists everything that
    // is still to be translated.
    for (const CatalogGap& g : catalogGaps(folder, l))
      ADD_FAILURE() << g.file << ": " << g.key << " " << g.detail << " (run tools/lang_gaps " << l.folder << ")";
  }
}

// The shipped counted texts, in languages whose counts take several forms: a form in the wrong
// slot reads as a wrong word only to a speaker, so each rule's turning points are listed here.
TEST(ShippedCatalogs, CountsTakeEachLanguagesPluralForm) {
  Localization l;
  l.setFolder(game::contentDir() + "/lang");
  struct Case {
    const char* language;
    std::vector<const char*> shown;  // for 0, 1, 2, 5, 21 and 1000 coins
  };
  const long counts[] = {0, 1, 2, 5, 21, 1000};
  const Case cases[] = {
      {"English", {"0 Coins", "1 Coin", "2 Coins", "5 Coins", "21 Coins", "1000 Coins"}},
      {"French", {"0 Pièce", "1 Pièce", "2 Pièces", "5 Pièces", "21 Pièces", "1000 Pièces"}},
      {"Russian", {"0 Монет", "1 Монета", "2 Монеты", "5 Монет", "21 Монета", "1000 Монет"}},
      {"Polish", {"0 Monet", "1 Moneta", "2 Monety", "5 Monet", "21 Monet", "1000 Monet"}},
      {"Romanian", {"0 Monede", "1 Monedă", "2 Monede", "5 Monede", "21 de Monede", "1000 de Monede"}},
      {"Arabic", {"0 عملة", "1 عملة", "2 عملتان", "5 عملات", "21 عملة", "1000 عملة"}},
      {"Japanese", {"0 コイン", "1 コイン", "2 コイン", "5 コイン", "21 コイン", "1000 コイン"}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(l.setLanguage(c.language));
    for (size_t i = 0; i < std::size(counts); ++i) {
      const std::vector<std::string> args = {std::to_string(counts[i])};
      EXPECT_EQ(l.translateCount("pages.coins", counts[i], args), c.shown[i]) << c.language << ", " << counts[i];
      // The daily reward counts its coins with the same words.
      EXPECT_EQ(l.translateCount("menus.coins", counts[i], args), c.shown[i]) << c.language << ", " << counts[i];
    }
  }
}

TEST(ShippedCatalogs, MsgfmtAcceptsEveryCatalog) {
  if (std::system("msgfmt --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "gettext's msgfmt is not installed";
  const std::string folder = game::contentDir() + "/lang";
  int files = 0;
  for (const auto& dirEntry : std::filesystem::recursive_directory_iterator(folder)) {
    if (dirEntry.path().extension() != ".po") continue;
    ++files;
    // msgfmt runs twice because a pipeline returns the status of its last command, here grep. The
    // first run only prints the complaints, without the warnings; the second is silent, and its
    // exit status is what std::system reports.
    std::string cmd = "msgfmt --check -o /dev/null '" + dirEntry.path().string() + "' 2>&1 | grep -v warning: >&2; "
                      "msgfmt --check -o /dev/null '" + dirEntry.path().string() + "' 2>/dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << dirEntry.path();
  }
  // Without this floor the test would pass on a folder that holds no catalogs at all.
  EXPECT_GE(files, 40);
}

}  // namespace
}  // namespace vt::test
