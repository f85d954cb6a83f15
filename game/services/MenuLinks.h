#pragma once
// The one place where the ads and the level's pages reach the menus, which sit above them in the
// build: where the next menu opens (wished for while no menu is loaded), whether the main menu
// page is up, and the rating prompt. The menu and the prompt implement these and put themselves
// here while they exist.

// The main menu.
class MenuLinks {
 public:
  // One wish each of where the next menu opens; cleared when used.
  static inline bool from_completepage = false;  // the level page
  static inline bool to_theme_page = false;      // the mode page; wins over from_completepage
  static inline MenuLinks* menu = nullptr;       // the live main menu, if any

  // The main menu page is the one shown (the own-apps banner belongs there).
  virtual bool menuPageShown() const = 0;

 protected:
  ~MenuLinks() = default;
};

// The pop-up that asks the player to rate the game.
class RatePrompt {
 public:
  static inline RatePrompt* current = nullptr;  // the live prompt, if any

  virtual void ShowRate(bool isMenu) = 0;
  virtual void CloseRatePanel() = 0;

 protected:
  ~RatePrompt() = default;
};
