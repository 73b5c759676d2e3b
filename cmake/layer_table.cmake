# Which folders make each layer and which layers it builds on (only those
# directly below; what they build on comes with them). Read by
# cmake/layers.cmake to make the libraries and by tests/layers_check.cmake to
# check the includes. FOLDERS are whole folders under src/; FILES_OF a folder
# whose own files belong to the layer while its subfolders are other layers'.

# The service interfaces and the small helpers every layer may use: logging,
# JSON and number text, the end of the process.
set(ARDESSA_LAYER_base_FILES_OF platform)
set(ARDESSA_LAYER_base_BELOW)

# The 2D runtime: rooms, objects, timers, the draw list, the art list, what
# front ends share.
set(ARDESSA_LAYER_runtime_FOLDERS platform/runtime)
set(ARDESSA_LAYER_runtime_BELOW base)

# The recording services of tests and scripted runs.
set(ARDESSA_LAYER_headless_FOLDERS platform/headless)
set(ARDESSA_LAYER_headless_BELOW base)

# The data folder: the save file, the record of games, the writer.
set(ARDESSA_LAYER_storage_FOLDERS platform/storage)
set(ARDESSA_LAYER_storage_BELOW base)

# The catalogue of sprites, sounds and fonts.
set(ARDESSA_LAYER_assets_FOLDERS assets)
set(ARDESSA_LAYER_assets_BELOW runtime)

# GameState, money, the save file's keys, start-up.
set(ARDESSA_LAYER_state_FOLDERS state)
set(ARDESSA_LAYER_state_BELOW base)

# The rules, as plain functions over the state.
set(ARDESSA_LAYER_play_FOLDERS play)
set(ARDESSA_LAYER_play_BELOW state)

# The record of games as text: its lines read and written with nlohmann-json.
set(ARDESSA_LAYER_records_FOLDERS records)
set(ARDESSA_LAYER_records_BELOW play)

# The running game and its loop turn (a sibling of play: neither sees the other).
set(ARDESSA_LAYER_game_FOLDERS game)
set(ARDESSA_LAYER_game_BELOW state runtime assets)

# The screens' objects and the pixel places of what they draw.
set(ARDESSA_LAYER_screens_FOLDERS screens)
set(ARDESSA_LAYER_screens_BELOW game records)

# The command line and the script driver.
set(ARDESSA_LAYER_driver_FOLDERS driver)
set(ARDESSA_LAYER_driver_BELOW game headless)

# The front ends: each a loop around the turn app/ gives it, drawing and
# playing the art list app/ gives it (they know no name of the catalogue).
set(ARDESSA_LAYER_sdl_FOLDERS platform/sdl)
set(ARDESSA_LAYER_sdl_BELOW runtime storage)
set(ARDESSA_LAYER_web_FOLDERS platform/web)
set(ARDESSA_LAYER_web_BELOW runtime storage)

# The composition roots: everything may be used here. Each executable links
# its own front end (ALSO: allowed to the includes, not linked to the library).
set(ARDESSA_LAYER_app_FOLDERS app)
set(ARDESSA_LAYER_app_BELOW driver screens storage)
set(ARDESSA_LAYER_app_ALSO sdl web)

# The layers of ardessa_core, bottom up.
set(ARDESSA_CORE_LAYERS base runtime headless storage assets state play records game screens driver)
# Every layer, for the check.
set(ARDESSA_LAYERS ${ARDESSA_CORE_LAYERS} sdl web app)
# Where SDL may be included.
set(ARDESSA_SDL_LAYERS sdl app)
# Where nlohmann-json may be included (each of these links ardessa_json).
set(ARDESSA_JSON_LAYERS records)
