# The browser build, configured with emcmake (see docs/web.md). The sources are the native
# build's; this file only adds what the browser's toolchain lacks and the link settings.
if(NOT EMSCRIPTEN)
  return()
endif()

# libc++ of this toolchain spells the coroutine header <experimental/coroutine>.
# Its clang then warns that the experimental names are going away, which is this toolchain's
# business, not the game's.
target_include_directories(vt_options INTERFACE ${CMAKE_CURRENT_LIST_DIR}/include)
target_compile_options(vt_options INTERFACE -Wno-deprecated-experimental-coroutine)
# Threads everywhere: wasm objects with and without shared memory do not link together.
target_compile_options(vt_options INTERFACE -pthread)
target_link_options(vt_options INTERFACE -pthread)

# WebGL 2 is OpenGL ES 3.0; there is no library to link, only the context settings.
add_library(OpenGL::OpenGL INTERFACE IMPORTED)
set_target_properties(OpenGL::OpenGL PROPERTIES INTERFACE_LINK_OPTIONS "-sMIN_WEBGL_VERSION=2;-sMAX_WEBGL_VERSION=2")
# ImGui's SDL and OpenGL back ends come from the same Debian source package as ImGui itself.
set(VT_IMGUI_BACKENDS ${VT_WEB_DEPS}/share/imgui/backends CACHE PATH "ImGui back ends")
set(VT_IMGUI_BACKEND_INCLUDE ${VT_WEB_DEPS}/share/imgui/backends CACHE PATH "ImGui back end headers")

# The page: the game's content is packed at /content, where a browser build reads it (see
# engine/core/content_dir.cpp), with the fonts of
# every script but Chinese, Japanese and Korean (1.4 MB); that 20 MB face is fetched by the page
# only for those languages (shell.html), and only their names in the language list are packed.
function(vt_web_package target)
  target_sources(${target} PRIVATE ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/no_processes.c)
  set(_noto /usr/share/fonts/truetype/noto)
  set(_icons /usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf)
  set(_fonts)
  foreach(_face NotoSans NotoSansArabic NotoSansThai NotoSansDevanagari)
    list(APPEND _fonts "SHELL:--preload-file ${_noto}/${_face}-Bold.ttf@${_noto}/${_face}-Bold.ttf")
  endforeach()
  target_link_options(${target} PRIVATE
    -sFETCH=1 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=256MB -sPTHREAD_POOL_SIZE=10
    -sMINIFY_HTML=0 -sEXPORTED_RUNTIME_METHODS=FS,IDBFS -lidbfs.js -sFORCE_FILESYSTEM=1
    # This emscripten's socket library names two libc functions it does not pull in itself.
    -sEXPORTED_FUNCTIONS=_main,_htons,_ntohs
    # JavaScript helpers SDL's browser code calls, which emscripten's own SDL port links itself:
    # one resumes the page's audio at the player's first touch, click or key.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_FUNCTION_LIST_DIR}/sdl-library-functions.txt
    "SHELL:--shell-file ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/shell.html"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
    ${_fonts} "SHELL:--preload-file ${_icons}@${_icons}")
  # The language list's names in Chinese, Japanese and Korean, cut from the big face (6 kB).
  set(_names_font ${CMAKE_BINARY_DIR}/fonts/NotoSansCJK-LanguageNames.otf)
  add_custom_command(OUTPUT ${_names_font}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fonts
    COMMAND python3 ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/language_names_font.py
            ${CMAKE_SOURCE_DIR}/engine/services/languages.cpp /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc
            ${_names_font}
    DEPENDS ${CMAKE_SOURCE_DIR}/engine/services/languages.cpp ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/language_names_font.py
    VERBATIM)
  add_custom_target(${target}_language_names DEPENDS ${_names_font})
  add_dependencies(${target} ${target}_language_names)
  target_link_options(${target} PRIVATE
    "SHELL:--preload-file ${_names_font}@/usr/share/fonts/opentype/noto/NotoSansCJK-LanguageNames.otf")
  set_target_properties(${target} PROPERTIES SUFFIX ".html" OUTPUT_NAME index)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${_names_font})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/shell.html)
endfunction()
