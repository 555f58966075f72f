# SPDX-FileCopyrightText: 2026 The GBX_View developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Installing GBX_View (cmake --install; the Debian package in debian/ runs
# the same rules through debhelper).
#
# Layout below the prefix: bin/GBX_View; share/gbx-view/manual/ (the user
# manual that Help opens); share/applications/gbx-view.desktop;
# share/mime/packages/gbx-view.xml (the file type of sessions);
# share/icons/hicolor/scalable/apps/gbx-view.svg; share/man/man1/GBX_View.1.gz
# (the manual page of the command line); share/bash-completion/completions/
# GBX_View (loaded by Debian's bash-completion when GBX_View is first
# completed); share/gbx-view/examples/ (the example working folder Rock-suite
# and the example settings file, which Help > Copy the examples copies to a
# folder of the user's); share/doc/gbx-view/copyright and changelog.gz. The
# program recognises the
# share/gbx-view folder beside its bin folder as an installation and then keeps
# its settings in the user's configuration folder.

# The manual and the examples also go beside the executable of a build
# folder, so that Help finds them without installing.
# The manual shows the program's icon.
add_custom_target(manual ALL
    COMMAND ${CMAKE_COMMAND} -E copy_directory
            ${PROJECT_SOURCE_DIR}/doc/manual ${PROJECT_BINARY_DIR}/manual
    COMMAND ${CMAKE_COMMAND} -E copy
            ${PROJECT_SOURCE_DIR}/data/gbx-view.svg ${PROJECT_BINARY_DIR}/manual/
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/examples
    COMMAND ${CMAKE_COMMAND} -E copy_directory
            ${PROJECT_SOURCE_DIR}/examples/Rock-suite ${PROJECT_BINARY_DIR}/examples/Rock-suite
    COMMAND ${CMAKE_COMMAND} -E copy
            ${PROJECT_SOURCE_DIR}/examples/GBX_View.ini ${PROJECT_BINARY_DIR}/examples/
    COMMENT "Copying the user manual and the examples beside the executable")

install(TARGETS GBX_View RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY doc/manual/ DESTINATION ${CMAKE_INSTALL_DATADIR}/gbx-view/manual)
install(FILES data/gbx-view.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/gbx-view/manual)
# The example folder as committed: the averages cache a run of the program
# may have written into the source tree is not part of it.
install(DIRECTORY examples/Rock-suite DESTINATION ${CMAKE_INSTALL_DATADIR}/gbx-view/examples
    PATTERN Averages.dat EXCLUDE)
install(FILES examples/GBX_View.ini DESTINATION ${CMAKE_INSTALL_DATADIR}/gbx-view/examples)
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
