# The Windows build, cross-compiled with mingw-w64 (cmake/mingw-w64.cmake;
# see scripts/windows and docs/windows.md): the same layers as the native
# build, the same SDL front end, and in place of a file whose calls are
# POSIX's its sibling X_windows.cpp (cmake/layers.cmake picks it). The
# libraries are Debian's sources cross-built into ARDESSA_WINDOWS_PREFIX; the
# forge's assets come from a native build, as for the browser.
set(ARDESSA_WINDOWS_ASSETS "${CMAKE_SOURCE_DIR}/build/assets" CACHE PATH "The forge's assets, made by a native build")
if(NOT EXISTS "${ARDESSA_WINDOWS_ASSETS}/sprites/BgTitle.png")
  message(FATAL_ERROR "No forged assets in ${ARDESSA_WINDOWS_ASSETS}: build the native target 'assets' first (scripts/windows does)")
endif()
set(ARDESSA_ASSETS_DIR ${ARDESSA_WINDOWS_ASSETS})
set(ARDESSA_WINDOWS_PREFIX "$ENV{ARDESSA_WINDOWS_PREFIX}" CACHE PATH "The cross-built libraries")

find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED sdl2 SDL2_mixer SDL2_ttf SDL2_image)
# SDL's libraries without SDL2main and -mwindows: the programs keep their own
# main (mingw's start-up calls it in a windowed program too), and only the
# game is a windowed program; the simulator and the suites are console ones.
set(ARDESSA_SDL2_LIBRARIES ${SDL2_LINK_LIBRARIES})
list(FILTER ARDESSA_SDL2_LIBRARIES EXCLUDE REGEX "SDL2main|mingw32")
add_library(ardessa_sdl2 INTERFACE)
target_include_directories(ardessa_sdl2 INTERFACE ${SDL2_INCLUDE_DIRS})
target_compile_definitions(ardessa_sdl2 INTERFACE SDL_MAIN_HANDLED)
target_link_libraries(ardessa_sdl2 INTERFACE ${ARDESSA_SDL2_LIBRARIES})

include(${CMAKE_CURRENT_LIST_DIR}/host_headers.cmake)

add_library(ardessa_third_party INTERFACE)
target_include_directories(ardessa_third_party INTERFACE ${CMAKE_BINARY_DIR}/generated)
target_include_directories(ardessa_third_party SYSTEM INTERFACE ${ARDESSA_HOST_HEADERS})
# The installed game keeps its assets beside it; Windows 7 and later; the C
# runtime's localtime_r and gmtime_r.
target_compile_definitions(ardessa_third_party INTERFACE FMT_HEADER_ONLY=1 ARDESSA_INSTALL_ASSETS="assets"
  _WIN32_WINNT=0x0601 WIN32_LEAN_AND_MEAN NOMINMAX UNICODE _UNICODE _POSIX_THREAD_SAFE_FUNCTIONS=200112L)
# The C++ runtime inside the programs; the threads' and the compiler's DLLs,
# which HarfBuzz needs too, beside them (below).
target_link_options(ardessa_third_party INTERFACE -static-libgcc -static-libstdc++)
target_link_libraries(ardessa_third_party INTERFACE bcrypt shell32)

set(ARDESSA_LAYER_OPTIONS ${ARDESSA_WARNINGS})
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)
ardessa_core_layers()
ardessa_layer(sdl)
target_link_libraries(ardessa_sdl PUBLIC ardessa_sdl2)
ardessa_layer(app EXCLUDE app/main.cpp app/run_window.cpp app/web_main.cpp)

# Every program and the DLLs it needs in one folder, as they are installed.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
file(GLOB ARDESSA_WINDOWS_DLLS ${ARDESSA_WINDOWS_PREFIX}/bin/*.dll)
foreach(dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll} OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT EXISTS "${found}")
    message(FATAL_ERROR "The compiler's ${dll} is not found")
  endif()
  list(APPEND ARDESSA_WINDOWS_DLLS ${found})
endforeach()
file(COPY ${ARDESSA_WINDOWS_DLLS} DESTINATION ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
# The assets beside them too, as installed (wine follows the link).
file(CREATE_LINK ${ARDESSA_WINDOWS_ASSETS} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/assets SYMBOLIC)

# The game's icon, made of the forge's.
enable_language(RC)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(ARDESSA_WINDOWS_ICON ${CMAKE_BINARY_DIR}/packaging/ardessa.ico)
set(ARDESSA_ICON_PNGS)
foreach(size 16 32 48 64 128 256)
  list(APPEND ARDESSA_ICON_PNGS ${ARDESSA_WINDOWS_ASSETS}/icons/ardessa-${size}.png)
endforeach()
add_custom_command(OUTPUT ${ARDESSA_WINDOWS_ICON}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/packaging/windows/make_icon.py ${ARDESSA_WINDOWS_ICON} ${ARDESSA_ICON_PNGS}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/windows/make_icon.py ${ARDESSA_ICON_PNGS}
  COMMENT "Packing the game's icon")
configure_file(packaging/windows/ardessa.rc.in ${CMAKE_BINARY_DIR}/packaging/ardessa.rc @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/packaging/ardessa.rc PROPERTIES OBJECT_DEPENDS ${ARDESSA_WINDOWS_ICON})

add_executable(ardessa src/app/main.cpp src/app/run_window.cpp ${CMAKE_BINARY_DIR}/packaging/ardessa.rc)
target_link_libraries(ardessa PRIVATE ardessa_app ardessa_sdl)
target_compile_options(ardessa PRIVATE ${ARDESSA_WARNINGS})
target_link_options(ardessa PRIVATE -mwindows)

# The simulator: every source of tools/sim/ but its main, as in the native build.
file(GLOB ARDESSA_SIM_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/sim/*.cpp)
list(REMOVE_ITEM ARDESSA_SIM_SOURCES ${CMAKE_SOURCE_DIR}/tools/sim/main.cpp)
add_library(ardessa_sim_lib STATIC ${ARDESSA_SIM_SOURCES})
target_include_directories(ardessa_sim_lib PUBLIC tools/sim)
target_link_libraries(ardessa_sim_lib PUBLIC ardessa_core)
target_compile_options(ardessa_sim_lib PRIVATE ${ARDESSA_WARNINGS})
add_executable(ardessa-sim tools/sim/main.cpp)
target_link_libraries(ardessa-sim PRIVATE ardessa_sim_lib)
target_compile_options(ardessa-sim PRIVATE ${ARDESSA_WARNINGS})

# The installed layout, the same as the build's bin/ folder:
#
#   Ardessa/ardessa.exe, ardessa-sim.exe     the game (a windowed program) and the simulator
#   Ardessa/*.dll                            SDL and its libraries, the threads' runtime
#   Ardessa/assets/...                       the forged art, sounds, music, fonts
#   Ardessa/LICENSE.txt
#
# The game finds its assets beside itself; the player's data is SDL's
# per-user folder, %APPDATA%\Ardessa\Ardessa, which the uninstaller leaves.
install(TARGETS ardessa ardessa-sim RUNTIME DESTINATION .)
install(FILES ${ARDESSA_WINDOWS_DLLS} DESTINATION .)
install(DIRECTORY ${ARDESSA_WINDOWS_ASSETS}/ DESTINATION assets)
install(FILES packaging/fonts-LICENSE DESTINATION assets/fonts RENAME LICENSE.txt)
install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)

# cpack -G NSIS (the installer) and -G ZIP (the same files, unpacked anywhere).
set(CPACK_PACKAGE_NAME Ardessa)
set(CPACK_PACKAGE_VENDOR "Ardessa Games")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Ardessa - video keno for play money")
set(CPACK_PACKAGE_FILE_NAME "Ardessa-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY Ardessa)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Ardessa)
# The Start menu's entry: the game, under its own name.
set(CPACK_PACKAGE_EXECUTABLES ardessa Ardessa)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR NSIS ZIP)
# A 64-bit installer (CPack's default stub is 32-bit) into the 64-bit
# Program Files, with the game's icon and an entry in Apps & features.
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_MUI_ICON ${ARDESSA_WINDOWS_ICON})
set(CPACK_NSIS_MUI_UNIICON ${ARDESSA_WINDOWS_ICON})
set(CPACK_NSIS_INSTALLED_ICON_NAME ardessa.exe)
set(CPACK_NSIS_DISPLAY_NAME Ardessa)
set(CPACK_NSIS_PACKAGE_NAME Ardessa)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
set(CPACK_NSIS_MUI_FINISHPAGE_RUN ardessa.exe)
set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
include(CPack)

# The suite, as far as it runs on Windows (docs/windows.md lists what it
# leaves out and why): one program, run under wine by scripts/windows.
if(ARDESSA_TESTS)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  pkg_check_modules(SODIUM REQUIRED libsodium)

  file(GLOB_RECURSE ARDESSA_WINDOWS_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*_test.cpp
       ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
  list(FILTER ARDESSA_WINDOWS_TEST_SOURCES EXCLUDE REGEX "/tests/(window|web|fuzz)/")
  include(${CMAKE_SOURCE_DIR}/tests/windows_skipped.cmake)
  set(skipped_files)
  foreach(source IN LISTS ARDESSA_WINDOWS_TEST_SOURCES)
    file(STRINGS ${source} found REGEX "^#include [<\"](${ARDESSA_WINDOWS_SKIPPED_INCLUDES})[>\"]")
    file(RELATIVE_PATH name ${CMAKE_SOURCE_DIR}/tests ${source})
    if(found OR name IN_LIST ARDESSA_WINDOWS_SKIPPED_TESTS)
      list(APPEND skipped_files ${name})
    endif()
  endforeach()
  foreach(name IN LISTS skipped_files)
    list(REMOVE_ITEM ARDESSA_WINDOWS_TEST_SOURCES ${CMAKE_SOURCE_DIR}/tests/${name})
  endforeach()
  list(JOIN skipped_files "\n" skipped_lines)
  file(WRITE ${CMAKE_BINARY_DIR}/skipped-files.txt "${skipped_lines}\n")
  add_executable(ardessa_tests ${ARDESSA_WINDOWS_TEST_SOURCES} ${CMAKE_SOURCE_DIR}/tests/reliability/monkey.cpp)
  target_include_directories(ardessa_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests ${SODIUM_INCLUDE_DIRS})
  target_link_libraries(ardessa_tests PRIVATE ardessa_app ardessa_core ardessa_sim_lib gtest gtest_main ${SODIUM_LINK_LIBRARIES}
    ardessa_json)
  # Unoptimised: the suite's gtest-heavy sources are most of the Windows
  # build's time, and the suite runs in well under a minute all the same.
  target_compile_options(ardessa_tests PRIVATE ${ARDESSA_WARNINGS} -O0)
  target_compile_definitions(ardessa_tests PRIVATE SODIUM_STATIC
    ARDESSA_BINARY="$<TARGET_FILE:ardessa>"
    ARDESSA_SIM_BINARY="$<TARGET_FILE:ardessa-sim>"
    ARDESSA_ASSETS_DIR="${ARDESSA_WINDOWS_ASSETS}"
    ARDESSA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    ARDESSA_FORGE_OUTPUTS_LIST="${ARDESSA_WINDOWS_ASSETS}/../forge_outputs.txt")
  add_dependencies(ardessa_tests ardessa ardessa-sim)
  # What scripts/windows passes to the suite as its filter.
  list(JOIN ARDESSA_WINDOWS_SKIPPED_CASES ":" skipped_cases)
  file(WRITE ${CMAKE_BINARY_DIR}/skipped-cases.txt "${skipped_cases}\n")
endif()
