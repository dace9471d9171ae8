# What `cmake --install` puts where a desktop finds it, and the Debian package made of the same
# files by `cpack -G DEB`. Included by the top-level CMakeLists.txt once the executable exists.
include(GNUInstallDirs)

set(vandrel_metainfo_id example.vandrel.client)
set(vandrel_icon_sizes 16 22 24 32 48 64 128 256)

install(TARGETS vandrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/vandrel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The icons are drawn by tools/make_icons.sh and kept in the tree.
foreach(size IN LISTS vandrel_icon_sizes)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/vandrel-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME vandrel.png)
endforeach()

configure_file(${CMAKE_CURRENT_LIST_DIR}/${vandrel_metainfo_id}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${vandrel_metainfo_id}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${vandrel_metainfo_id}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page, compressed as Debian keeps them; -n leaves the time out of the gzip header, so
# two builds of one tree make the same file.
set(vandrel_man_page ${CMAKE_BINARY_DIR}/packaging/vandrel.6)
add_custom_command(OUTPUT ${vandrel_man_page}.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_LIST_DIR}/vandrel.6 ${vandrel_man_page}
  COMMAND gzip -9nf ${vandrel_man_page}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/vandrel.6 VERBATIM)
add_custom_target(vandrel_man_page ALL DEPENDS ${vandrel_man_page}.gz)
install(FILES ${vandrel_man_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vandrel)

# The Debian package. Its version is the program's with each hyphen turned into a tilde, which
# dpkg sorts before the plain number (a test build comes before the release), and a package
# release of 1: 1.095-gtk-test1 becomes 1.095~gtk~test1-1.
string(REPLACE "-" "~" vandrel_debian_upstream_version "${VANDREL_VERSION}")
set(vandrel_debian_version "${vandrel_debian_upstream_version}-1")
# Debian's changelog names the package's version and a date in the form of RFC 5322 (the release
# date at noon UTC); it is kept compressed beside the copyright file, as in every Debian package.
string(TIMESTAMP vandrel_changelog_date "%a, %d %b %Y 12:00:00 +0000" UTC)
execute_process(COMMAND date -u -d "${VANDREL_RELEASE_DATE} 12:00" "+%a, %d %b %Y %H:%M:%S +0000"
                OUTPUT_VARIABLE vandrel_release_date_rfc OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE date_failed)
if(NOT date_failed)
  set(vandrel_changelog_date "${vandrel_release_date_rfc}")
endif()
set(vandrel_changelog ${CMAKE_BINARY_DIR}/packaging/changelog.Debian)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.Debian.in ${vandrel_changelog} @ONLY)
add_custom_command(OUTPUT ${vandrel_changelog}.gz
  COMMAND gzip -9nkf ${vandrel_changelog}
  DEPENDS ${vandrel_changelog} VERBATIM)
add_custom_target(vandrel_changelog ALL DEPENDS ${vandrel_changelog}.gz)
install(FILES ${vandrel_changelog}.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/vandrel)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vandrel)
set(CPACK_PACKAGE_VERSION "${VANDREL_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Vandrel developers")
set(CPACK_PACKAGE_CONTACT "The Vandrel developers <client@vandrel.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "graphical client for the Vandrel MUD")
set(CPACK_PACKAGE_DESCRIPTION
    "Vandrel is a text adventure shared with other players over the network (a MUD). This
client connects to the game server over TLS, shows the game's coloured text with panels
for the character's state, the group, a map and the chat channels, and plays the game's
sound effects.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_VERSION "${vandrel_debian_upstream_version}")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Debian's "games" section holds packages whose programs live in /usr/games; the client is a
# network program installed in /usr/bin (its desktop entry still files it under Games).
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.vandrel.example/")
# dpkg-shlibdeps names the runtime packages of the libraries the executable loads (wxWidgets'
# GTK build, OpenSSL 3, PortAudio, libvorbisfile, zlib, the C and C++ libraries) with the least
# versions they need, as Debian's own packages do. Naming any of them here as well would list it
# twice.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Programs the client starts rather than links: web addresses open through xdg-open when the
# desktop has it, else sensible-browser.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "sensible-utils")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
