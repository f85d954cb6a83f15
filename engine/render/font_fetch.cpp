#include "engine/render/font_fetch.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace vt {

#ifdef __EMSCRIPTEN__
// The page (tools/web/shell.html) knows which fonts it can download, and where each belongs in
// the file system; it counts the downloads that have ended.
bool requestFontFile(const std::string& path) {
  return MAIN_THREAD_EM_ASM_INT({ return Module.vtRequestFont ? Module.vtRequestFont(UTF8ToString($0)) : 0; },
                                path.c_str()) != 0;
}

int fontRequestsSettled() { return MAIN_THREAD_EM_ASM_INT({ return Module.vtFontsSettled || 0; }); }
#else
bool requestFontFile(const std::string&) { return false; }
int fontRequestsSettled() { return 0; }
#endif

}  // namespace vt
