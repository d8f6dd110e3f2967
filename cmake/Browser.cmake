# SPDX-License-Identifier: MIT
# The browser build's program: marketday.js, marketday.wasm and marketday.data (the assets, the
# sounds a native build rendered and the fonts, packed at the paths the game reads them from).
# scripts/web puts them on the site.

if(NOT MD_WEB_EMOJI_FONT)
  message(FATAL_ERROR "MD_WEB_EMOJI_FONT must name the emoji font to carry (scripts/web makes it)")
endif()
set(md_andika /usr/share/fonts/truetype/andika)
set(md_web_link_options
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    # SDL 2.26 calls into the module through dynCall, which this Emscripten only keeps on request.
    -sDYNCALLS=1
    "-sEXPORTED_RUNTIME_METHODS=['dynCall','UTF8ToString','ccall']"
    "-sEXPORTED_FUNCTIONS=['_main','_md_state_dump','_md_scene_name','_md_voice_arrived']"
    -sFETCH=1
    -lidbfs.js
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/sdl-shim.js"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/voices.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/marketday/assets"
    "SHELL:--preload-file ${MD_BUILT_ASSETS_DIR}/sounds@/marketday/assets/sounds"
    "SHELL:--preload-file ${md_andika}/Andika-Regular.ttf@${md_andika}/Andika-Regular.ttf"
    "SHELL:--preload-file ${md_andika}/Andika-Bold.ttf@${md_andika}/Andika-Bold.ttf"
    "SHELL:--preload-file ${MD_WEB_EMOJI_FONT}@/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf")
target_link_options(marketday PRIVATE ${md_web_link_options})
# A changed scene or font must repack the data.
file(GLOB_RECURSE md_asset_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
set_property(TARGET marketday APPEND PROPERTY LINK_DEPENDS ${md_asset_files} ${MD_WEB_EMOJI_FONT} "${md_sounds_stamp}"
             "${CMAKE_SOURCE_DIR}/web/pre.js" "${CMAKE_SOURCE_DIR}/web/voices.js" "${CMAKE_SOURCE_DIR}/web/sdl-shim.js")
