# Installing as a desktop application: the program folder under /opt/velmor, launchers in
# /usr/bin, the desktop integration files under /usr/share, and the Debian package (cpack -G DEB).
# Every destination is relative to a prefix of "/", so `cmake --install B --prefix ROOT` and the
# package lay out the same tree, and the launchers (relative links) work inside any ROOT.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(CMAKE_INSTALL_PREFIX "/" CACHE PATH "Root of the installed tree" FORCE)
endif()
set(VELMOR_INSTALL_DIR opt/velmor)
# The desktop id is the project's host reversed (velmor.example.org: org.example.velmor.Editor);
# a build without an address keeps the reserved example domain, which names no site and is
# never shown, since desktops want an id of that form.
if(VELMOR_PROJECT_HOST)
  string(REGEX REPLACE "^www\\." "" host "${VELMOR_PROJECT_HOST}")
  string(REPLACE "-" "_" host "${host}")
  string(REPLACE "." ";" labels "${host}")
  list(REVERSE labels)
  list(JOIN labels "." VELMOR_APP_ID)
  if(NOT VELMOR_APP_ID MATCHES "\\.velmor$")
    string(APPEND VELMOR_APP_ID ".velmor")
  endif()
  string(APPEND VELMOR_APP_ID ".Editor")
else()
  set(VELMOR_APP_ID org.example.velmor.Editor)
endif()

# [SECTION] The program folder
install(TARGETS velmor_editor velmor_updater velmor RUNTIME DESTINATION ${VELMOR_INSTALL_DIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${VELMOR_INSTALL_DIR})
# The starter library, drawn into the build's program folder.
install(DIRECTORY ${PROGRAM_DIR}/normal ${PROGRAM_DIR}/chibi ${PROGRAM_DIR}/examples
        DESTINATION ${VELMOR_INSTALL_DIR})
install(FILES ${PROGRAM_DIR}/leer.kfr DESTINATION ${VELMOR_INSTALL_DIR})

# [SECTION] Launchers on the PATH: relative links, so the programs still find their own folder
# through the link (they take it from /proc/self/exe).
set(LAUNCHER_DIR ${CMAKE_BINARY_DIR}/launchers)
file(MAKE_DIRECTORY ${LAUNCHER_DIR})
foreach(pair "velmor-ex:Velmor.EX.exe" "velmor-updater:Velmor.Updater.exe" "velmor:velmor")
  string(REPLACE ":" ";" pair "${pair}")
  list(GET pair 0 link)
  list(GET pair 1 target)
  file(CREATE_LINK ../../${VELMOR_INSTALL_DIR}/${target} ${LAUNCHER_DIR}/${link} SYMBOLIC)
  install(FILES ${LAUNCHER_DIR}/${link} DESTINATION usr/bin)
endforeach()

# [SECTION] Desktop integration
set(PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
install(FILES ${PACKAGING_DIR}/velmor-ex.desktop DESTINATION usr/share/applications
        RENAME ${VELMOR_APP_ID}.desktop)
# The homepage and the screenshot only where the project has an address.
set(VELMOR_METAINFO_SITE "")
if(VELMOR_PROJECT_ADDRESS)
  string(CONCAT VELMOR_METAINFO_SITE
         "  <url type=\"homepage\">${VELMOR_PROJECT_ADDRESS}</url>\n"
         "  <screenshots>\n    <screenshot type=\"default\">\n"
         "      <caption>The composer with the example character hero loaded</caption>\n"
         "      <image>${VELMOR_PROJECT_ADDRESS}/docs/composer.png</image>\n"
         "    </screenshot>\n  </screenshots>\n")
endif()
configure_file(${PACKAGING_DIR}/velmor-ex.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${VELMOR_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${VELMOR_APP_ID}.metainfo.xml DESTINATION usr/share/metainfo)
install(FILES ${PACKAGING_DIR}/velmor-mime.xml DESTINATION usr/share/mime/packages
        RENAME velmor.xml)
# Manual pages are installed compressed, as Debian keeps them.
foreach(page velmor velmor-ex velmor-updater)
  set(MANUAL_GZ ${CMAKE_BINARY_DIR}/${page}.1.gz)
  add_custom_command(OUTPUT ${MANUAL_GZ}
    COMMAND sh -c "gzip -9nc \"$0\" > \"$1\"" ${PACKAGING_DIR}/${page}.1 ${MANUAL_GZ}
    DEPENDS ${PACKAGING_DIR}/${page}.1 COMMENT "Compressing the manual page ${page}" VERBATIM)
  install(FILES ${MANUAL_GZ} DESTINATION usr/share/man/man1)
  list(APPEND MANUAL_PAGES ${MANUAL_GZ})
endforeach()
install(FILES ${PACKAGING_DIR}/velmor.bash-completion DESTINATION
        usr/share/bash-completion/completions RENAME velmor)
# The icons: the about art's walking hero, drawn at build time in the usual sizes.
set(ICON_SIZES 16 32 48 64 128 256)
set(ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(ICON_FILES)
foreach(size ${ICON_SIZES})
  list(APPEND ICON_FILES ${ICON_DIR}/${size}/velmor.png)
  install(FILES ${ICON_DIR}/${size}/velmor.png
          DESTINATION usr/share/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_command(OUTPUT ${ICON_FILES}
  COMMAND velmor_about_art --icons ${ICON_DIR} ${ICON_SIZES}
  DEPENDS velmor_about_art COMMENT "Drawing the application icons")
# The files drawn or compressed for installing.
add_custom_target(velmor_desktop_files ALL DEPENDS ${ICON_FILES} ${MANUAL_PAGES})

# [SECTION] Debian package
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmor)
set(CPACK_PACKAGE_VERSION ${VELMOR_VERSION})
if(VELMOR_PROJECT_HOST)
  set(CPACK_PACKAGE_CONTACT "Velmor.EX developers <velmor@${VELMOR_PROJECT_HOST}>")
else()
  set(CPACK_PACKAGE_CONTACT "Velmor.EX developers")
endif()
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for the walking sprites of tile-based RPGs")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Velmor.EX builds walking sprites (CharSets) from layers of a resource library, "
       "recolours them and exports pictures and CharSet sheets. Velmor.Updater applies update "
       "packages; velmor is the command-line tool.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
if(VELMOR_PROJECT_ADDRESS)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${VELMOR_PROJECT_ADDRESS}")
endif()
# What the programs link, by Debian 12 package (a sanitizer build links libasan and libubsan
# besides, and is for the tests only); the Qt platform plugins draw the windows, and Qt's own
# translations give its buttons and key names the editor's language.
string(CONCAT CPACK_DEBIAN_PACKAGE_DEPENDS
       "libc6, libstdc++6, libgcc-s1, libqt6core6, libqt6gui6, libqt6widgets6, qt6-qpa-plugins, "
       "libglx0, libopengl0, libfreeimage3, libxcb1, qt6-translations-l10n, libarchive13, "
       "libgif7, zlib1g")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, hicolor-icon-theme")
include(CPack)

# [SECTION] The package as a user meets it: built from this build's programs, unpacked and run
# read-only by an ordinary user (tools/package_test.sh; needs root, skipped otherwise).
add_test(NAME package_install COMMAND ${CMAKE_SOURCE_DIR}/tools/package_test.sh ${CMAKE_BINARY_DIR})
set_tests_properties(package_install PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
