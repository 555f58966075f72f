# Installing GBX_View (cmake --install) and its Debian package (cpack).
#
# Layout below the prefix: bin/GBX_View; share/gbx-view/manual/ (the user
# manual that Help opens); share/applications/gbx-view.desktop;
# share/mime/packages/gbx-view.xml (the file type of sessions);
# share/icons/hicolor/scalable/apps/gbx-view.svg; share/man/man1/GBX_View.1.gz
# (the manual page of the command line); share/bash-completion/completions/
# GBX_View (loaded by Debian's bash-completion when GBX_View is first
# completed); share/doc/gbx-view/copyright and changelog.gz. The program recognises the
# share/gbx-view folder beside its bin folder as an installation and then keeps
# its settings in the user's configuration folder.

# The manual also goes beside the executable of a build folder, so that Help
# finds it without installing.
# The manual shows the program's icon.
add_custom_target(manual ALL
    COMMAND ${CMAKE_COMMAND} -E copy_directory
            ${PROJECT_SOURCE_DIR}/doc/manual ${PROJECT_BINARY_DIR}/manual
    COMMAND ${CMAKE_COMMAND} -E copy
            ${PROJECT_SOURCE_DIR}/data/gbx-view.svg ${PROJECT_BINARY_DIR}/manual/
    COMMENT "Copying the user manual beside the executable")

install(TARGETS GBX_View RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY doc/manual/ DESTINATION ${CMAKE_INSTALL_DATADIR}/gbx-view/manual)
install(FILES data/gbx-view.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/gbx-view/manual)
install(FILES data/gbx-view.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The file type of sessions (*.gbxs), which the desktop entry's MimeType names;
# Debian's shared-mime-info reads it in when the package is installed.
install(FILES data/gbx-view-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
    RENAME gbx-view.xml)
install(FILES data/gbx-view.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The manual page with the project's version, compressed as Debian wants it
# (gzip -9n: no name or time stamp, so the package builds the same each time).
configure_file(doc/GBX_View.1.in ${PROJECT_BINARY_DIR}/GBX_View.1 @ONLY)
find_program(GZIP gzip REQUIRED)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/GBX_View.1.gz
    COMMAND ${GZIP} -9nf ${PROJECT_BINARY_DIR}/GBX_View.1 -c > ${PROJECT_BINARY_DIR}/GBX_View.1.gz
    DEPENDS ${PROJECT_BINARY_DIR}/GBX_View.1
    COMMENT "Compressing the manual page")
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/changelog.gz
    COMMAND ${GZIP} -9nf ${PROJECT_SOURCE_DIR}/data/changelog -c > ${PROJECT_BINARY_DIR}/changelog.gz
    DEPENDS ${PROJECT_SOURCE_DIR}/data/changelog
    COMMENT "Compressing the changelog")
add_custom_target(manual_page ALL
    DEPENDS ${PROJECT_BINARY_DIR}/GBX_View.1.gz ${PROJECT_BINARY_DIR}/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/GBX_View.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES data/bash-completion/GBX_View
    DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES data/copyright ${PROJECT_BINARY_DIR}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/gbx-view)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gbx-view)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "GBX_View developers")
set(CPACK_PACKAGE_CONTACT "${GBX_AUTHOR_ADDRESS}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer and manager of plot files of mineral equilibria")
# The extended description in lines of at most 80 characters, as Debian's
# control files want them (CPack indents each line).
set(CPACK_PACKAGE_DESCRIPTION "GBX_View shows the plot files of the GBX package (curves of mineral
equilibria in a pressure-temperature diagram), combines them, restyles and
filters the equilibria, charts the compositions of a working folder and draws
the averages of intersections. Its command-line modes print plot files and
averages as JSON, render charts as PNG, SVG or PDF pictures, write filtered
plot files and run the package's intersection program, without a display.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY gbx-view)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "GBX_View developers <${GBX_AUTHOR_ADDRESS}>")
# The shared libraries the executable links (Qt 6, ALGLIB, the C++ runtime)
# give the runtime dependencies through dpkg-shlibdeps; the Qt platform
# plugins (the X11 one among them) are in libqt6gui6, the TLS backend for
# https in libqt6network6, both of which the libraries already pull in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
