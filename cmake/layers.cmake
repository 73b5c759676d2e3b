# The game's layers, each a library of its own that sees only its own headers
# and those of the layers it names below it: an include that runs the wrong
# way (a rule reaching into a screen, a front end into the game) finds no
# header and does not build. Each layer compiles against an include root of
# its own under build/layers/, made of links to its folders; linking a layer
# gives the roots of everything below it. The native build and the browser
# build make the same libraries; tests/layers_check.cmake checks the same
# table by reading the includes.
#
# The caller sets ARDESSA_LAYER_OPTIONS (compile options) and makes the targets
# ardessa_third_party (the headers every layer may use: fast_float, {fmt})
# and ardessa_json (nlohmann-json, for the layers of ARDESSA_JSON_LAYERS alone).

set(ARDESSA_LAYER_ROOTS ${CMAKE_BINARY_DIR}/layers)
include(${CMAKE_CURRENT_LIST_DIR}/layer_table.cmake)

# Links src/<path> into the layer's include root.
function(ardessa_layer_link root path)
  get_filename_component(parent ${root}/${path} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${path} ${root}/${path} SYMBOLIC)
endfunction()

# ardessa_layer(NAME): the library ardessa_NAME, from the table's entry for NAME.
# Sources listed in EXCLUDE (paths under src/) are left to the executables.
function(ardessa_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 L "" "" "EXCLUDE")
  set(root ${ARDESSA_LAYER_ROOTS}/${name})
  file(REMOVE_RECURSE ${root})
  set(sources)
  foreach(folder IN LISTS ARDESSA_LAYER_${name}_FOLDERS)
    ardessa_layer_link(${root} ${folder})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  # A folder whose own files are the layer's, its subfolders other layers'.
  foreach(folder IN LISTS ARDESSA_LAYER_${name}_FILES_OF)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.hpp ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
    foreach(f IN LISTS found)
      get_filename_component(leaf ${f} NAME)
      ardessa_layer_link(${root} ${folder}/${leaf})
    endforeach()
    list(FILTER found INCLUDE REGEX "\\.cpp$")
    list(APPEND sources ${found})
  endforeach()
  # One file per system: X_windows.cpp stands in for X.cpp in the Windows
  # build and is left out of every other.
  set(windows_sources ${sources})
  list(FILTER windows_sources INCLUDE REGEX "_windows\\.cpp$")
  foreach(f IN LISTS windows_sources)
    if(WIN32)
      string(REGEX REPLACE "_windows\\.cpp$" ".cpp" replaced ${f})
      list(REMOVE_ITEM sources ${replaced})
    else()
      list(REMOVE_ITEM sources ${f})
    endif()
  endforeach()
  foreach(x IN LISTS L_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/src/${x})
  endforeach()

  list(TRANSFORM ARDESSA_LAYER_${name}_BELOW PREPEND ardessa_ OUTPUT_VARIABLE below)
  if(sources)
    add_library(ardessa_${name} STATIC ${sources})
    target_include_directories(ardessa_${name} PUBLIC ${root})
    target_compile_options(ardessa_${name} PRIVATE ${ARDESSA_LAYER_OPTIONS})
    target_link_libraries(ardessa_${name} PUBLIC ${below} ardessa_third_party)
    if(name IN_LIST ARDESSA_JSON_LAYERS)
      target_link_libraries(ardessa_${name} PRIVATE ardessa_json)
    endif()
  else()
    add_library(ardessa_${name} INTERFACE)
    target_include_directories(ardessa_${name} INTERFACE ${root})
    target_link_libraries(ardessa_${name} INTERFACE ${below} ardessa_third_party)
  endif()
endfunction()

# The layers every front end and tool builds on, and ardessa_core, all of
# them at once (for the tests, the tools and the benchmarks).
function(ardessa_core_layers)
  foreach(layer IN LISTS ARDESSA_CORE_LAYERS)
    ardessa_layer(${layer})
  endforeach()
  add_library(ardessa_core INTERFACE)
  foreach(layer IN LISTS ARDESSA_CORE_LAYERS)
    target_link_libraries(ardessa_core INTERFACE ardessa_${layer})
  endforeach()
endfunction()

# ardessa_layer_check(NAME [SOURCES files...]): every header of the layer NAME
# compiled on its own, and the listed sources (paths under src/), against the
# layer's include root and those of the layers below it, in an object library
# of its own built with everything else. A layer the build compiles no source
# of (the header-only headless layer, the page's front end outside the
# browser build) is then held to the table by the compiler too.
function(ardessa_layer_check name)
  cmake_parse_arguments(PARSE_ARGV 1 L "" "" "SOURCES")
  set(root ${ARDESSA_LAYER_ROOTS}/${name})
  set(generated ${CMAKE_BINARY_DIR}/layer_checks/${name})
  set(sources)
  foreach(folder IN LISTS ARDESSA_LAYER_${name}_FOLDERS)
    if(NOT EXISTS ${root}/${folder})
      ardessa_layer_link(${root} ${folder})
    endif()
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/src/${folder}/*.hpp)
    foreach(h IN LISTS headers)
      string(MAKE_C_IDENTIFIER ${h} id)
      file(CONFIGURE OUTPUT ${generated}/${id}.cpp CONTENT "#include \"${h}\"\n")
      list(APPEND sources ${generated}/${id}.cpp)
    endforeach()
  endforeach()
  foreach(s IN LISTS L_SOURCES)
    list(APPEND sources ${CMAKE_SOURCE_DIR}/src/${s})
  endforeach()
  list(TRANSFORM ARDESSA_LAYER_${name}_BELOW PREPEND ardessa_ OUTPUT_VARIABLE below)
  add_library(ardessa_${name}_check OBJECT ${sources})
  target_include_directories(ardessa_${name}_check PRIVATE ${root})
  target_compile_options(ardessa_${name}_check PRIVATE ${ARDESSA_LAYER_OPTIONS})
  target_link_libraries(ardessa_${name}_check PRIVATE ${below} ardessa_third_party)
endfunction()
