# SPDX-License-Identifier: MIT
# The libraries the game links to, found the same way by the game and by the browser build's
# library probe (web/probe/). Sets MD_FLITE_LIBRARIES.

find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(box2d REQUIRED CONFIG)
find_package(nlohmann_json REQUIRED CONFIG)
find_package(Freetype REQUIRED)
find_package(PNG REQUIRED)
# Static-only builds (the browser's) export only the -static targets; give them the usual names.
foreach(t SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${t}::${t} AND TARGET ${t}::${t}-static)
    add_library(${t}::${t} INTERFACE IMPORTED)
    target_link_libraries(${t}::${t} INTERFACE ${t}::${t}-static)
  endif()
endforeach()
# The voice that speaks the game's words: flite's US English female voice.
foreach(lib flite_cmu_us_slt flite_usenglish flite_cmulex flite)
  find_library(MD_LIB_${lib} ${lib} REQUIRED)
  list(APPEND MD_FLITE_LIBRARIES ${MD_LIB_${lib}})
endforeach()
