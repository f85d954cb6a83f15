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
# only for those languages (shell.html).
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
  set_target_properties(${target} PROPERTIES SUFFIX ".html" OUTPUT_NAME index)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/shell.html)
endfunction()
