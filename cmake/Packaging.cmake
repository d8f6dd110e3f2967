# SPDX-License-Identifier: MIT
# Install rules and the Debian package: the program to bin/, its assets to share/marketday/, a
# desktop entry and the software centres' metainfo, icons painted by the game itself, a man page
# and the package's documents.

set(MD_ICON_SIZES 48 64 128 256)
set(MD_ICON_DIR "${CMAKE_BINARY_DIR}/icons")
add_executable(marketday_icon tools/make_icon.cpp)
target_link_libraries(marketday_icon PRIVATE md_art)
set(md_icons)
foreach(size IN LISTS MD_ICON_SIZES)
  list(APPEND md_icons "${MD_ICON_DIR}/${size}x${size}/marketday.png")
endforeach()
add_custom_command(OUTPUT ${md_icons}
                   COMMAND marketday_icon "${MD_ICON_DIR}" ${MD_ICON_SIZES}
                   DEPENDS marketday_icon
                   COMMENT "Painting the desktop icon")
add_custom_target(marketday_icons ALL DEPENDS ${md_icons})

set(md_docdir ${CMAKE_INSTALL_DATADIR}/doc/marketday)
# The desktop entry and the metainfo are named by the game's AppStream id.
set(MD_APP_ID com.marketday.kids)
install(TARGETS marketday RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The installed program carries no .comment section (the compilers' version notes), as Debian's
# own packages do not; a package strips the rest.
if(CMAKE_OBJCOPY)
  install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                                        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/marketday\"
                                COMMAND_ERROR_IS_FATAL ANY)")
endif()
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/marketday)
install(FILES packaging/${MD_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/${MD_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS MD_ICON_SIZES)
  install(FILES "${MD_ICON_DIR}/${size}x${size}/marketday.png"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The man page is made from --help and packaging/marketday.h2m (its files and environment); without
# help2man the install simply has none.
find_program(HELP2MAN help2man)
find_program(GZIP gzip)
if(HELP2MAN AND GZIP)
  set(md_man "${CMAKE_BINARY_DIR}/marketday.6.gz")
  add_custom_command(OUTPUT "${md_man}"
                     COMMAND "${HELP2MAN}" --no-info --section=6 --source=marketday
                             "--name=a supermarket of mini-games for children"
                             "--include=${CMAKE_SOURCE_DIR}/packaging/marketday.h2m" $<TARGET_FILE:marketday>
                             -o "${CMAKE_BINARY_DIR}/marketday.6"
                     COMMAND "${GZIP}" -n -9 -f "${CMAKE_BINARY_DIR}/marketday.6"
                     DEPENDS marketday packaging/marketday.h2m
                     COMMENT "Writing the man page")
  add_custom_target(marketday_man ALL DEPENDS "${md_man}")
  install(FILES "${md_man}" DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()

if(GZIP)
  set(md_changelog "${CMAKE_BINARY_DIR}/changelog.gz")
  add_custom_command(OUTPUT "${md_changelog}"
                     COMMAND "${GZIP}" -n -9 -c "${CMAKE_SOURCE_DIR}/packaging/changelog" > "${md_changelog}"
                     DEPENDS packaging/changelog)
  add_custom_target(marketday_changelog ALL DEPENDS "${md_changelog}")
  install(FILES "${md_changelog}" DESTINATION ${md_docdir})
endif()
install(FILES packaging/copyright DESTINATION ${md_docdir})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME marketday)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The project owns no mail domain: the maintainers are a team on Debian's package tracker, whose
# team address forwards to every member.
set(CPACK_PACKAGE_CONTACT "Market Day maintainers <team+marketday@tracker.debian.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "supermarket of mini-games for children")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Market Day is a game for children of three to eight: a supermarket with a
carousel of short games (shopping and paying at the till, slicing fruit while
avoiding bombs, and more), a daily reward, win screens with stars, friendly
sounds, and music played on a marimba, a glockenspiel and strings. It plays
with a mouse or a touch screen.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Debian's "games" section is for programs in /usr/games; this one installs to bin/ like any program.
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries come from dpkg-shlibdeps; the fonts, the browser opener and the network
# library (opened at the first web request) are read, run or opened at run time, so they are
# named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-color-emoji, fonts-sil-andika, xdg-utils, libcurl4")
set(CPACK_STRIP_FILES ON)
include(CPack)
