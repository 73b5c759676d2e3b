# The include check (tests/layers_check.cmake) against the layer table, on
# small trees of its own: each case is one file including one header, and the
# check must refuse it, naming the include, or let it pass. The cases are the
# includes the table exists to keep out (a front end reaching into the
# catalogue, the rules reaching into the runtime or a front end) beside their
# right-way neighbours.
#
#   cmake -DSOURCE_DIR=<the project> -DWORK_DIR=<a scratch folder> -P tests/layers_check_cases.cmake

cmake_minimum_required(VERSION 3.25)

# file | what it includes | refused or passes
set(cases
  "platform/sdl/sprite_store.cpp|assets/catalog.hpp|refused"
  "platform/sdl/text_painter.hpp|assets/catalog.hpp|refused"
  "platform/web/web_audio.cpp|assets/catalog.hpp|refused"
  "platform/sdl/frame_compositor.cpp|game/game.hpp|refused"
  "platform/web/page_compositor.cpp|screens/rooms.hpp|refused"
  "platform/sdl/sprite_store.cpp|platform/runtime/art.hpp|passes"
  "platform/web/page_compositor.cpp|platform/runtime/frame_art.hpp|passes"
  "platform/sdl/sdl_front_end.cpp|platform/storage/save_writer.hpp|passes"
  "app/run_window.cpp|assets/catalog.hpp|passes"
  "app/web_main.cpp|platform/web/page.hpp|passes"
  "play/autoplay.hpp|platform/runtime/input.hpp|refused"
  "play/draw.cpp|platform/runtime/frames.hpp|refused"
  "play/draw.cpp|platform/headless/headless.hpp|refused"
  "play/cards.cpp|platform/sdl/sdl_audio.hpp|refused"
  "state/game_state.hpp|platform/runtime/room.hpp|refused"
  "state/save_file.cpp|platform/web/page.hpp|refused"
  "state/save_file.cpp|platform/storage/ini_storage.hpp|refused"
  "play/draw.cpp|state/game_state.hpp|passes"
  "play/draw.cpp|platform/log.hpp|passes"
  "state/save_file.cpp|platform/services.hpp|passes")

set(failures 0)
set(n 0)
foreach(entry IN LISTS cases)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 file)
  list(GET parts 1 included)
  list(GET parts 2 want)
  math(EXPR n "${n} + 1")
  set(tree ${WORK_DIR}/case${n})
  file(REMOVE_RECURSE ${tree})
  file(COPY ${SOURCE_DIR}/cmake/layer_table.cmake DESTINATION ${tree}/cmake)
  file(WRITE ${tree}/src/${included} "#pragma once\n")
  file(WRITE ${tree}/src/${file} "#include <vector>\n\n#include \"${included}\"\n")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${SOURCE_DIR}/tests/layers_check.cmake
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE out)
  # CMake wraps its messages: the words, not the lines.
  string(REGEX REPLACE "[ \t\r\n]+" " " said "${out}")
  string(FIND "${said}" "${file} (layer" named)
  string(FIND "${said}" "includes ${included} (layer" names_include)
  if(want STREQUAL "refused")
    if(status EQUAL 0 OR named EQUAL -1 OR names_include EQUAL -1)
      message(SEND_ERROR "${file} including ${included} should be refused, naming them; the check said: ${said}")
      math(EXPR failures "${failures} + 1")
    endif()
  elseif(NOT status EQUAL 0)
    message(SEND_ERROR "${file} including ${included} should pass; the check said: ${said}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK_DIR})
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} of ${n} cases went the wrong way")
endif()
message(STATUS "the check refused and passed all ${n} cases as the table says")
