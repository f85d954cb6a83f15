#pragma once
// Texts the menus put together in code (a reward message with its amount, a countdown), from the
// English catalogue content/lang/en/menus.po: the key is the msgid, the text the msgstr, with
// {0}, {1} ... as placeholders. A key that is missing reads as itself, so a gap shows, never
// crashes. Texts set in the scene files are keys ("@menus.start") translated when drawn.
#include <string>
#include <string_view>
#include <vector>

namespace MenuTexts {

// The text of "menus.KEY" (KEY without the area and without "@").
std::string text(std::string_view key);
// Replaces {0}, {1} ... by the arguments; a placeholder without an argument stays as it is.
std::string format(std::string_view pattern, const std::vector<std::string>& args);

}  // namespace MenuTexts
