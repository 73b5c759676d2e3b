# Debian's header-only {fmt} and fast_float for a build for another system
# (the browser, Windows), without the rest of the build machine's
# /usr/include, which is not for it: links to them alone in
# ARDESSA_HOST_HEADERS.
find_path(ARDESSA_FMT_INCLUDE fmt/format.h NO_CMAKE_FIND_ROOT_PATH PATHS /usr/include REQUIRED)
find_path(FAST_FLOAT_INCLUDE fast_float/fast_float.h NO_CMAKE_FIND_ROOT_PATH PATHS /usr/include REQUIRED)
set(ARDESSA_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${ARDESSA_HOST_HEADERS})
file(CREATE_LINK ${ARDESSA_FMT_INCLUDE}/fmt ${ARDESSA_HOST_HEADERS}/fmt SYMBOLIC)
file(CREATE_LINK ${FAST_FLOAT_INCLUDE}/fast_float ${ARDESSA_HOST_HEADERS}/fast_float SYMBOLIC)
