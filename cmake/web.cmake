# The browser build: included by CMakeLists.txt under emcmake (scripts/web), which passes
# EMBER_WEB_PREFIX, the folder SDL2, Bullet, Dear ImGui and stb were built into.
if(NOT EMBER_WEB_PREFIX)
  message(FATAL_ERROR "EMBER_WEB_PREFIX is not set: build the browser version with scripts/web")
endif()

# nlohmann/json and CLI11 report through exceptions; emscripten leaves them out by default.
# WebAssembly's own exceptions cost nothing until one is thrown; emscripten's JavaScript ones
# send every call that might throw through a JavaScript trampoline. Debian's emscripten cache
# holds the C++ runtime built for them (libc++-except and its kin).
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
# Coroutines that resume one another (symmetric transfer) need WebAssembly's tail calls.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)

# Ember is built for speed (-O2), compiled and linked (at the link wasm-opt then optimises the
# whole module for speed, not size): the first load has room for it (about 50 KB of brotli over
# -Oz, under 1.1 MB before the title), and a frame of the bot run costs 12-20 % less than with
# only the per-frame sources at -O2 (scripts/bench --web, first visit). With levels mixed by
# source, the linker keeps one copy of each inline function and template (glm's maths, the JSON
# and container code), often an -Oz one that stays a chain of calls inside the -O2 code. The
# libraries' levels are scripts/web's.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
add_link_options(-O2)

# What emscripten 3.1.6's C++ library lacks of C++20 (see each header).
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web_compat)

# The C library's strtod and strtof go through app/web/libc_numbers.cpp: the browser's reads
# each number in slow software floating point, and the JSON of every scene load is thousands.
add_link_options(-Wl,--wrap=strtod -Wl,--wrap=strtof)

# Header-only libraries, through the prefix's links to Debian's headers (glm comes along).
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${EMBER_WEB_PREFIX}/include)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${EMBER_WEB_PREFIX}/include)
add_library(FastFloat::fast_float INTERFACE IMPORTED)
target_include_directories(FastFloat::fast_float SYSTEM INTERFACE ${EMBER_WEB_PREFIX}/include)

# Makes `target` the page: ember.html with its .js, .wasm and the assets packed once in .data.
function(ember_web_page target)
  set(web ${CMAKE_SOURCE_DIR}/app/web)
  # SDL's audio calls these runtime helpers; CMake would mangle the "$" on a command line.
  set(funcs ${CMAKE_BINARY_DIR}/library_funcs.txt)
  file(WRITE ${funcs} "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[\"$autoResumeAudioContext\",\"$dynCall\"]\n")
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  # What the page packs of assets/ (app/web/pack_assets.py says what it leaves out).
  set(packed ${CMAKE_BINARY_DIR}/packed-assets)
  add_custom_command(OUTPUT ${packed}.stamp
    COMMAND /usr/bin/python3 ${web}/pack_assets.py ${CMAKE_SOURCE_DIR}/assets ${packed}
    COMMAND ${CMAKE_COMMAND} -E touch ${packed}.stamp
    DEPENDS ${web}/pack_assets.py ${assets}
    COMMENT "Packing the assets for the page")
  add_custom_target(${target}_assets DEPENDS ${packed}.stamp)
  add_dependencies(${target} ${target}_assets)
  set_target_properties(${target} PROPERTIES SUFFIX ".html"
                        LINK_DEPENDS "${web}/shell.html;${web}/page.js;${packed}.stamp")
  target_link_options(${target} PRIVATE
    "@${funcs}"
    "--shell-file=${web}/shell.html"
    "--pre-js=${web}/page.js"
    "--preload-file=${packed}@/assets"
    -lidbfs.js
    -sMINIFY_HTML=0
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sMIN_WEBGL_VERSION=2
    -sMAX_WEBGL_VERSION=2
    "-sEXPORTED_RUNTIME_METHODS=[\"addRunDependency\",\"removeRunDependency\"]")
endfunction()
