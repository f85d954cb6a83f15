# The modules of engine/ and game/, one folder and one library each, in layers: a module may use
# (include and link) only the modules it names with USES and what they use in turn. The build
# holds every module to that (docs/layers.md):
#   - at configure time, a module that comes to use itself through others (a cycle) is an error;
#   - at build time, an #include of a module the includer may not use fails the build, and so
#     does a docs/layers.md table that says otherwise than the build scripts;
#   - each module is linked whole, with only what it may use, into a program of its own
#     (<module>_links), so a call into a module above it fails to link even when no header says so.

# vt_module(<target> [RECURSE] [USES <module or library>...]): a library of every source in the
# calling folder (and below it, with RECURSE); folders own their sources, so adding a file never
# means editing another folder's build script. USES names what it may use; other libraries
# (Bullet, SDL, ...) can be linked with target_link_libraries as before.
function(vt_module name)
  cmake_parse_arguments(PARSE_ARGV 1 _m "RECURSE" "" "USES")
  set(_dir ${CMAKE_CURRENT_SOURCE_DIR})
  if(_m_RECURSE)
    file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${_dir}/*.cpp)
  else()
    file(GLOB _src CONFIGURE_DEPENDS ${_dir}/*.cpp)
  endif()
  add_library(${name} STATIC ${_src})
  target_link_libraries(${name} PUBLIC vt_options ${_m_USES})
  vt_declare_module(${name} ${_dir} ${_m_USES})
endfunction()

# A module this configuration does not build (the window's, in a windowless build).
function(vt_leave_out_module name)
  set_property(GLOBAL APPEND PROPERTY VT_MODULES_LEFT_OUT ${name})
endfunction()

# Records a library made some other way as the module of a folder.
function(vt_declare_module name dir)
  file(RELATIVE_PATH _folder ${CMAKE_SOURCE_DIR} ${dir})
  set_property(GLOBAL APPEND PROPERTY VT_MODULES ${name})
  set_property(GLOBAL PROPERTY VT_MODULE_FOLDER_${name} ${_folder})
  set_property(GLOBAL PROPERTY VT_MODULE_USES_${name} ${ARGN})
endfunction()

# Every module a module may use: what it names, and what those may use, depth first; a module
# met again on its own path is a cycle.
function(_vt_module_closure name path out)
  get_property(_uses GLOBAL PROPERTY VT_MODULE_USES_${name})
  get_property(_modules GLOBAL PROPERTY VT_MODULES)
  set(_all)
  foreach(_u ${_uses})
    if(NOT _u IN_LIST _modules)
      continue()  # a third-party library
    endif()
    if(_u IN_LIST path)
      string(REPLACE ";" " -> " _cycle "${path};${_u}")
      message(FATAL_ERROR "modules in a cycle: ${_cycle} (see docs/layers.md)")
    endif()
    _vt_module_closure(${_u} "${path};${_u}" _below)
    list(APPEND _all ${_u} ${_below})
  endforeach()
  list(REMOVE_DUPLICATES _all)
  set(${out} ${_all} PARENT_SCOPE)
endfunction()

function(vt_check_layers)
  get_property(_modules GLOBAL PROPERTY VT_MODULES)
  get_property(_left_out GLOBAL PROPERTY VT_MODULES_LEFT_OUT)
  set(_table "")
  foreach(_m ${_left_out})
    string(APPEND _table "${_m}|-||\n")  # a module this build leaves out, shown in the docs all the same
  endforeach()
  foreach(_m ${_modules})
    _vt_module_closure(${_m} ${_m} _may)
    get_property(_folder GLOBAL PROPERTY VT_MODULE_FOLDER_${_m})
    get_property(_uses GLOBAL PROPERTY VT_MODULE_USES_${_m})
    set(_direct)
    foreach(_u ${_uses})
      if(_u IN_LIST _modules)
        list(APPEND _direct ${_u})
      endif()
    endforeach()
    string(REPLACE ";" "," _may "${_may}")
    string(REPLACE ";" "," _direct "${_direct}")
    string(APPEND _table "${_m}|${_folder}|${_direct}|${_may}\n")
  endforeach()
  set(_table_file ${CMAKE_BINARY_DIR}/layers.txt)
  file(WRITE ${_table_file}.new "${_table}")
  file(COPY_FILE ${_table_file}.new ${_table_file} ONLY_IF_DIFFERENT)

  # The include check: over every source and header of engine/ and game/.
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/*.h ${CMAKE_SOURCE_DIR}/engine/*.cpp
       ${CMAKE_SOURCE_DIR}/game/*.h ${CMAKE_SOURCE_DIR}/game/*.cpp)
  set(_stamp ${CMAKE_BINARY_DIR}/layers.checked)
  add_custom_command(OUTPUT ${_stamp}
    COMMAND ${CMAKE_COMMAND} -DTABLE=${_table_file} -DROOT=${CMAKE_SOURCE_DIR} -DSTAMP=${_stamp}
            -P ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake
    DEPENDS ${_sources} ${_table_file} ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake ${CMAKE_SOURCE_DIR}/docs/layers.md
    COMMENT "Checking the layers of engine/ and game/ (docs/layers.md)"
    VERBATIM)
  add_custom_target(vt_layers ALL DEPENDS ${_stamp})

  # The link check. Not for the fuzzing build (its coverage hooks come with the fuzz targets only)
  # nor the browser's (the same sources, checked natively).
  if(VT_FUZZ OR EMSCRIPTEN)
    return()
  endif()
  foreach(_m ${_modules})
    add_executable(${_m}_links ${CMAKE_SOURCE_DIR}/cmake/links_main.cpp)
    target_link_libraries(${_m}_links PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${_m}>")
    set_target_properties(${_m}_links PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/layers)
  endforeach()
endfunction()
