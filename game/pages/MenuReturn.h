#pragma once
// MenuScript.from_completepage: set by the pages so that the next load of "Menu" opens on the
// level selection page. The main menu owns and clears the flag; the pages only set it.
struct MenuReturn {
  static inline bool from_completepage = false;
};
