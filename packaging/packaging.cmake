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

# The Debian package. Its version is the program's with each hyphen turned into a tilde, which
# dpkg sorts before the plain number (a test build comes before the release), and a package
# release of 1: 1.095-gtk-test1 becomes 1.095~gtk~test1-1.
string(REPLACE "-" "~" vandrel_debian_upstream_version "${VANDREL_VERSION}")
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
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.vandrel.example/")
# dpkg-shlibdeps names the runtime packages of the libraries the executable loads (wxWidgets'
# GTK build, OpenSSL 3, the C and C++ libraries) with the least versions they need, as Debian's
# own packages do. The linker leaves out a library no code calls yet, so the audio libraries and
# zlib, which the build links for the sound and the soundpack updater, are named here as well
# (Debian 12's package names).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libportaudio2, libvorbisfile3, zlib1g, libpcre2-8-0")
include(CPack)
