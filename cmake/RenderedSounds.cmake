# SPDX-License-Identifier: MIT
# The music and the instrument effects are scores (art/Sounds.cpp): the build plays them through
# FluidSynth and a General MIDI sound bank into Ogg Vorbis files in its own assets folder, which the
# install puts beside the other assets. The game carries those small files, not the sound bank.

set(MD_BUILT_ASSETS_DIR "${CMAKE_BINARY_DIR}/assets")
set(md_sounds_stamp "${MD_BUILT_ASSETS_DIR}/sounds/rendered.stamp")
install(DIRECTORY "${MD_BUILT_ASSETS_DIR}/sounds" DESTINATION ${CMAKE_INSTALL_DATADIR}/marketday
        FILES_MATCHING PATTERN "*.ogg")

# A build that cannot run what it builds (the browser's) takes the sounds a native build rendered.
set(MD_SOUNDS_FROM "" CACHE PATH "The assets folder of a native build, to take its rendered sounds from")
if(MD_SOUNDS_FROM)
  if(NOT EXISTS "${MD_SOUNDS_FROM}/sounds/rendered.stamp")
    message(FATAL_ERROR "MD_SOUNDS_FROM names ${MD_SOUNDS_FROM}, which holds no rendered sounds/")
  endif()
  add_custom_command(OUTPUT "${md_sounds_stamp}"
                     COMMAND ${CMAKE_COMMAND} -E copy_directory "${MD_SOUNDS_FROM}/sounds" "${MD_BUILT_ASSETS_DIR}/sounds"
                     DEPENDS "${MD_SOUNDS_FROM}/sounds/rendered.stamp"
                     COMMENT "Taking the rendered sounds from ${MD_SOUNDS_FROM}"
                     VERBATIM)
  add_custom_target(marketday_sounds ALL DEPENDS "${md_sounds_stamp}")
  add_dependencies(marketday marketday_sounds)
  return()
endif()

find_package(PkgConfig)
if(PkgConfig_FOUND)
  pkg_check_modules(FLUIDSYNTH IMPORTED_TARGET fluidsynth)
  pkg_check_modules(VORBISENC IMPORTED_TARGET vorbisenc vorbis ogg)
endif()
find_file(MD_SOUND_BANK FluidR3Mono_GM.sf3 PATHS /usr/share/sounds/sf3 NO_DEFAULT_PATH
          DOC "The General MIDI sound bank the game's music is rendered with")
# The rendered sounds carry the bank's instruments, so each file names their makers and licence.
set(MD_SOUND_BANK_CREDIT "Instruments from the Fluid (R3) Mono GM sound bank, MIT licence: Copyright 2000-2002, 2008 Frank Wen, mono version Copyright 2014-2017 Michael Cowgill"
    CACHE STRING "The copyright and licence of the sound bank's instruments, written into every rendered sound")
if(NOT FLUIDSYNTH_FOUND OR NOT VORBISENC_FOUND OR NOT MD_SOUND_BANK)
  message(FATAL_ERROR "Market Day renders its music at build time with FluidSynth, the FluidR3Mono "
                      "General MIDI sound bank and the Vorbis encoder: install the Debian packages "
                      "libfluidsynth-dev, fluidr3mono-gm-soundfont and libvorbis-dev (scripts/setup "
                      "does), or name another copy of the bank with -DMD_SOUND_BANK=FILE.sf3")
endif()

add_executable(marketday_render_sounds tools/render_sounds.cpp)
target_link_libraries(marketday_render_sounds PRIVATE md_art PkgConfig::FLUIDSYNTH PkgConfig::VORBISENC)

add_custom_command(OUTPUT "${md_sounds_stamp}"
                   COMMAND marketday_render_sounds "${MD_SOUND_BANK}" "${MD_SOUND_BANK_CREDIT}" "${MD_BUILT_ASSETS_DIR}"
                   COMMAND ${CMAKE_COMMAND} -E touch "${md_sounds_stamp}"
                   DEPENDS marketday_render_sounds "${MD_SOUND_BANK}"
                   COMMENT "Rendering the music and the instrument sounds"
                   VERBATIM)
add_custom_target(marketday_sounds ALL DEPENDS "${md_sounds_stamp}")
add_dependencies(marketday marketday_sounds)
