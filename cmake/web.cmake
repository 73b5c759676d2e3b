# The browser build, configured with emscripten's toolchain file (see
# scripts/web): the same layers as the native build, the page's front
# end (src/platform/web/), its composition root (src/app/web_main.cpp), and
# the site in build-web/site/: the page, the game's JavaScript and wasm, the
# forge's assets, the manifest and the service worker.

# The art, sound and fonts come from a native build's forge: it needs Cairo,
# FreeType and libsndfile, which have no place in a browser.
set(ARDESSA_WEB_ASSETS "${CMAKE_SOURCE_DIR}/build/assets" CACHE PATH "The forge's assets, made by a native build")
if(NOT EXISTS "${ARDESSA_WEB_ASSETS}/sprites/BgTitle.png")
  message(FATAL_ERROR "No forged assets in ${ARDESSA_WEB_ASSETS}: build the native target 'assets' first (scripts/web does)")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/host_headers.cmake)

# No threads in the page (they would need cross-origin isolation): the save
# writer runs inline there.
set(ARDESSA_WEB_FLAGS -fno-exceptions)
# Nor exceptions: the record's reader takes the library's errors as a
# refused line, and nothing else of it could throw.
target_compile_definitions(ardessa_json INTERFACE JSON_NOEXCEPTION)

# What every layer may include besides the game's own headers.
add_library(ardessa_third_party INTERFACE)
target_include_directories(ardessa_third_party INTERFACE ${CMAKE_BINARY_DIR}/generated)
target_include_directories(ardessa_third_party SYSTEM INTERFACE ${ARDESSA_HOST_HEADERS})
target_compile_definitions(ardessa_third_party INTERFACE FMT_HEADER_ONLY=1 ARDESSA_INSTALL_ASSETS="/assets")

# The same layers as the native build (cmake/layers.cmake), the page's front
# end, and what the composition roots share.
set(ARDESSA_LAYER_OPTIONS ${ARDESSA_WARNINGS} ${ARDESSA_WEB_FLAGS})
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)
ardessa_core_layers()
ardessa_layer(web)
ardessa_layer(app EXCLUDE app/main.cpp app/run_window.cpp app/web_main.cpp)

set(ARDESSA_SITE ${CMAKE_BINARY_DIR}/site)
add_executable(game src/app/web_main.cpp)
target_link_libraries(game PRIVATE ardessa_app ardessa_web)
target_compile_options(game PRIVATE ${ARDESSA_WARNINGS} ${ARDESSA_WEB_FLAGS})
set_target_properties(game PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${ARDESSA_SITE})
target_link_options(game PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=0 -sFILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency']")

# The site: the page and what it loads, every file listed for the service
# worker's cache under a version made from their contents.
file(GLOB ARDESSA_WEB_PAGE CONFIGURE_DEPENDS web/*)
add_custom_target(site ALL
  COMMAND python3 ${CMAKE_SOURCE_DIR}/web/make_site.py --page ${CMAKE_SOURCE_DIR}/web --assets ${ARDESSA_WEB_ASSETS}
          --fonts-licence ${CMAKE_SOURCE_DIR}/packaging/fonts-LICENSE --out ${ARDESSA_SITE}
          --screenshot ${CMAKE_SOURCE_DIR}/docs/screenshots/game-before-bet.png
  DEPENDS game ${ARDESSA_WEB_PAGE}
  COMMENT "Laying out the site in ${ARDESSA_SITE}")
